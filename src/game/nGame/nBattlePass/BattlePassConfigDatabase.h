#pragma once
// The battle pass's periods, milestones and saved state: a data handler driven by UserDataManager. Its steps and rules
// come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::BattlePass {

class BattlePassConfigDatabase : public nGame::nData::DataHandler {};

}  // namespace KRV::BattlePass
