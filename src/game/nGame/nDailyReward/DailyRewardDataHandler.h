#pragma once
// The daily reward's days and saved state: a data handler driven by UserDataManager. Its steps and rules come
// with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::DailyReward {

class DailyRewardDataHandler : public nGame::nData::DataHandler {
public:
    // Unlocks at the active profile's daily-reward level.
    bool IsUnlock() const;
};

}  // namespace KRV::DailyReward
