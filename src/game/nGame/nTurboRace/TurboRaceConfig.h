#pragma once
// The turbo race's schedule, bots, rewards and saved state: a data handler driven by UserDataManager. Its steps and
// rules come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::TurboRace {

class TurboRaceConfig : public nGame::nData::DataHandler {};

}  // namespace KRV::TurboRace
