#pragma once
// The screw collection's milestones and saved state: a data handler driven by UserDataManager. Its steps and rules come
// with the feature; until then it is the handler the framework holds.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::ScrewCollection {

class ScrewCollectionConfigDatabase : public nGame::nData::DataHandler {
public:
    // On while the remote switch is not 0.
    bool IsUnlock() const;
};

}  // namespace KRV::ScrewCollection
