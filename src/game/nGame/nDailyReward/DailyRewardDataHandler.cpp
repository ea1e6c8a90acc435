#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::DailyReward {

bool DailyRewardDataHandler::IsUnlock() const {
    return nGame::nData::PersistentData::PlayingLevel().Value() >=
           nGame::nRemoteConfig::RemoteConfigControl::monetData.reward_dlstep_lv - 1;
}

}  // namespace KRV::DailyReward
