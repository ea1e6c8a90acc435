#pragma once
// The lucky wheel's wheels, milestones and saved state: a data handler driven by UserDataManager. Its steps and rules
// come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::ExtraEvent::LuckyWheel {

class LuckyWheelConfig : public nGame::nData::DataHandler {};

}  // namespace KRV::ExtraEvent::LuckyWheel
