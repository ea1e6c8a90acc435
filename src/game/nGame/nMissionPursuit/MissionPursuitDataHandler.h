#pragma once
// Mission pursuit's missions, chests and saved state: a data handler driven by UserDataManager. Its steps and rules
// come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::MissionPursuit {

class MissionPursuitDataHandler : public nGame::nData::DataHandler {};

}  // namespace KRV::MissionPursuit
