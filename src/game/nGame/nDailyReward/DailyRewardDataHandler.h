#pragma once
// The daily reward's days and saved state: a data handler driven by UserDataManager. Its steps and rules come
// with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::DailyReward {

class DailyRewardDataHandler : public nGame::nData::DataHandler {
public:
    // Unlocks at the active profile's daily-reward level.
    bool IsUnlock() const;
    // The shop's free coins can be claimed: the saved next instant is not later
    // than now (an empty or unreadable one counts as now).
    static bool IsFreeCoinReady();
};

}  // namespace KRV::DailyReward
