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
    // Empty or unreadable counts as now: ready, without comparing two reads of a clock that moves.
    std::optional<etc::DateTime> at = next ? etc::DateTimeText::Parse(*next) : std::nullopt;
    return !at || *at <= etc::DateTimeText::UtcNow();
}

}  // namespace KRV::DailyReward
