#pragma once
// The tournament's rules, schedule, bots and saved state: a data handler driven by UserDataManager. Its steps and rules
// come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::Tournament {

class TournamentConfig : public nGame::nData::DataHandler {
public:
    // The tournament opens at the shown level `tournament_active`.
    bool IsUnlock() const;
};

}  // namespace KRV::Tournament
