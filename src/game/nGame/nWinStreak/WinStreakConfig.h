#pragma once
// The win streak's milestones, event days and saved state: a data handler driven by UserDataManager. Its steps and
// rules come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::Winstreak {

class WinStreakConfig : public nGame::nData::DataHandler {};

}  // namespace KRV::Winstreak
