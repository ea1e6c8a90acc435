#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::ScrewCollection {

bool ScrewCollectionConfigDatabase::IsUnlock() const {
    return nGame::nRemoteConfig::RemoteConfigControl::screw_collector_active != 0;
}

}  // namespace KRV::ScrewCollection
