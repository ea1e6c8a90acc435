#include "game/nGame/nTournament/TournamentConfig.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::Tournament {

bool TournamentConfig::IsUnlock() const {
    return nGame::nData::PersistentData::PlayingLevel().Value() >=
           nGame::nRemoteConfig::RemoteConfigControl::tournament_active - 1;
}

}  // namespace KRV::Tournament
