#pragma once
// The card collection's schedule, cards and saved state: a data handler driven by UserDataManager. Its steps and rules
// come with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::Collection {

class CollectionDataHandler : public nGame::nData::DataHandler {
public:
    // The card collection is not running in this build: the events pay their plain rewards.
    static bool IsActive() { return false; }
};

}  // namespace KRV::Collection
