#pragma once
// The ice quest's run state and rules: a data handler driven by UserDataManager. Its steps and rules come
// with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::IceQuest {

class IceQuestConfig : public nGame::nData::DataHandler {};

}  // namespace KRV::IceQuest
