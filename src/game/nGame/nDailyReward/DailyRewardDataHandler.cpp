#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::DailyReward {

bool DailyRewardDataHandler::IsUnlock() const {
    return nGame::nData::PersistentData::PlayingLevel().Value() >=
           nGame::nRemoteConfig::RemoteConfigControl::monetData.reward_dlstep_lv - 1;
}

bool DailyRewardDataHandler::IsFreeCoinReady() {
    using nGame::nData::PersistentData;
    etc::Text next = PersistentData::NextFreeCoinTime().Value();
    return PersistentData::GetTime(next) <= etc::DateTimeText::UtcNow();
}

}  // namespace KRV::DailyReward
