/*
 * Decides which daily gifts can be taken and pays them, with no state here but a log-once flag:
 * the answers come from saved values, the remote config and the UTC clock at the time of the call.
 * A payout first checks its rule, then opens a write batch, grants, moves the count or the next
 * free instant on, and returns what Commit reports. Callers should treat false as nothing to show.
 */
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/PlayerPrefs.h"
#include "game/GameLog.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::DailyReward {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;

namespace {

// The saved instant of the free gift, nullopt for now. One further ahead than its wait was not
// written by us (a clock set back, a damaged value): it must not lock the gift away.
std::optional<etc::DateTime> FreeGiftAt() {
    const auto text = PersistentData::NextFreeDailyRewardTime().Value();
    if (!text || text->empty()) return std::nullopt;
    auto at = etc::DateTimeText::Parse(*text);
    const etc::DateTime now = etc::DateTimeText::UtcNow();
    // An instant exactly 3600 seconds ahead is still honoured; one 3700 seconds ahead is dropped
    // and the gift reads as ready.
    if (!at || etc::DateTimeText::SecondsBetween(now, *at) > DailyRewardDataHandler::FREE_GIFT_WAIT)
        return std::nullopt;
    return at;
}

}  // namespace

bool DailyRewardDataHandler::IsUnlock() const {
    if (PersistentData::IsPurchaseIAP().Value()) return false;
    // The configured level is lowered by one before the comparison: with 10 configured, a saved
    // level of 9 already unlocks.
    return PersistentData::PlayingLevel().Value() >=
           nGame::nRemoteConfig::RemoteConfigControl::monetData.reward_dlstep_lv - 1;
}

int DailyRewardDataHandler::Count() {
    const int c = PersistentData::CountDailyReward().Value();
    // 4 is valid and means every ad gift is taken; it names no slot, so PayAdGift then refuses
    // every id.
    if (c >= 0 && c <= AD_GIFT_COUNT) return c;
    static bool logged = false;
    if (!logged) GameLog::LogWarning("DailyReward: saved count " + std::to_string(c) + " is outside 0..4; read as 0");
    logged = true;
    return 0;
}

int DailyRewardDataHandler::CountTime(const std::optional<std::string>& dateTime) {
    if (!dateTime || dateTime->empty()) return 0;
    const etc::DateTime now = etc::DateTimeText::UtcNow();
    // Unreadable text falls back to the same `now` that is subtracted, so the result is exactly 0
    // and not a small difference between two clock reads.
    const etc::DateTime at = etc::DateTimeText::Parse(*dateTime).value_or(now);
    return static_cast<int>(std::nearbyint(etc::DateTimeText::SecondsBetween(now, at)));
}

int DailyRewardDataHandler::NextTimeReward() {
    auto at = FreeGiftAt();
    if (!at) return 0;
    // Rounding can give 0 while a fraction of a second is left, so use IsFreeDailyRewardReady to
    // decide and this number only for display.
    return static_cast<int>(std::nearbyint(etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), *at)));
}

bool DailyRewardDataHandler::IsFreeDailyRewardReady() {
    auto at = FreeGiftAt();
    return !at || *at <= etc::DateTimeText::UtcNow();
}

bool DailyRewardDataHandler::IsFreeCoinReady() {
    etc::Text next = PersistentData::NextFreeCoinTime().Value();
    // Empty or unreadable counts as now: ready, without comparing two reads of a clock that moves.
    std::optional<etc::DateTime> at = next ? etc::DateTimeText::Parse(*next) : std::nullopt;
    return !at || *at <= etc::DateTimeText::UtcNow();
}

int DailyRewardDataHandler::Remained() {
    // With the free gift ready and one ad gift taken this is 1 + 4 - 1 = 4.
    return (IsFreeDailyRewardReady() ? 1 : 0) + AD_GIFT_COUNT - Count();
}

std::optional<RewardDefinition> DailyRewardDataHandler::SlotReward(int id) {
    switch (id) {
        case 0:
            return RewardDefinition{TypeReward::coin, 150};
        case 1:
            return RewardDefinition{TypeReward::coin, 200};
        case 2:
            // For this type the value is a time in seconds, so 900 is 15 minutes; for coins it is
            // the amount.
            return RewardDefinition{TypeReward::heart_unlimited, 900};
        case 3:
            return RewardDefinition{TypeReward::coin, 250};
        default:
            return std::nullopt;
    }
}

std::string DailyRewardDataHandler::SlotPlacement(int id) {
    // Slot 0 gives "get_daily_reward_1"; the lives slot pays no coins and so has no coin
    // placement.
    return id == UNLIMITED_LIVES_SLOT || !SlotReward(id) ? "" : "get_daily_reward_" + std::to_string(id + 1);
}

// An empty callback is allowed: the coins are then collected straight into the saved data.
void DailyRewardDataHandler::Credit(const CreditCoins& credit, int coins, const std::string& placement) {
    if (credit)
        credit(coins, placement);
    else
        PersistentData::CollectRewards(std::vector<RewardDefinition>{{TypeReward::coin, coins}}, placement, 0);
}

bool DailyRewardDataHandler::PayAdGift(int id, const CreditCoins& credit) {
    // Only the next slot pays: a late or repeated payout finds its slot already taken.
    const int c = Count();
    const auto reward = SlotReward(id);
    if (!reward || id != c) return false;
    engine::PlayerPrefs::WriteBatch batch;
    if (reward->type == TypeReward::coin) {
        Credit(credit, reward->value, SlotPlacement(id));
    } else {
        const etc::DateTime now = etc::DateTimeText::UtcNow();
        // Time still running is extended, not replaced: with 600 seconds left, the new end is 1500
        // seconds from now. An end already past counts from now.
        const etc::DateTime from = std::max(PersistentData::GetTime(PersistentData::LiveUnlimitedEnd().Value()), now);
        PersistentData::LiveUnlimitedEnd().SetValue(
            PersistentData::TimeText(from + std::chrono::seconds(reward->value)));
        if (PersistentData::Live().Value() <= 0) PersistentData::Live().SetValue(1);
    }
    // The count moves inside the same batch as the grant, and it is what makes a second call with
    // this id fail the check above.
    PersistentData::CountDailyReward().SetValue(c + 1);
    return batch.Commit();
}

bool DailyRewardDataHandler::TakeFreeGift(const CreditCoins& credit) {
    if (!IsFreeDailyRewardReady()) return false;
    engine::PlayerPrefs::WriteBatch batch;
    Credit(credit, FREE_GIFT_COINS, FREE_GIFT_PLACEMENT);
    // The new instant closes the gift for the next hour, so a repeated tap is refused by the check
    // at the top.
    PersistentData::NextFreeDailyRewardTime().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(FREE_GIFT_WAIT)));
    PersistentData::CountRewardCoinShopDaily().SetValue(PersistentData::CountRewardCoinShopDaily().Value() + 1);
    return batch.Commit();
}

}  // namespace KRV::DailyReward
