// The reward grant: the one place that credits rewards to the saved state.
#include <limits>

#include "game/Constant.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace nGame::nData {
namespace {
using nConfig::TypeReward;
using nGameEvent::EventDispatcher;

// Counts grow without a cap, but an int that would overflow stops at its limit
// rather than wrap to a negative balance.
int AddSaturated(int a, int b) {
    // Added in 64 bits, where two ints cannot overflow, and clamped afterwards: 2147483647 + 1
    // stays at 2147483647. The lower limit matters when a negative value is added.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// Saves the new count before reporting it. The record carries the amount granted, even if the
// count stopped at its limit.
void GrantBooster(PlayerPrefsValue<int>& count, const char* boosterName, int value, const std::string& placement,
                  int price) {
    count.SetValue(AddSaturated(count.Value(), value));
    Analytics::AppEventTracker::PushEvent_Booster(true, boosterName, placement, value, price);
}
}  // namespace

// Credits the rewards one by one, so a type listed twice is granted twice and an empty list does
// nothing. Nothing is rolled back: an unsupported entry is logged and the rest are still granted.
void PersistentData::CollectRewards(std::span<const nConfig::RewardDefinition> rewards, const std::string& placement,
                                    int price) {
    for (const nConfig::RewardDefinition& reward : rewards) {
        const int value = reward.value;
        switch (reward.type) {
            case TypeReward::coin: {
                // The balance is saved first, so whatever handles the event or refreshes the
                // button already reads the new amount.
                Coin().SetValue(AddSaturated(Coin().Value(), value));
                nGameEvent::EventMissionProgress e;
                e.missionType = KRV::MissionType::EarnCoin;
                e.value = value;
                EventDispatcher::Raise(e);
                Analytics::AppEventTracker::PushEvent_Coin(true, value, placement);
                // The coin button is refreshed only when an instance exists; the grant itself does
                // not depend on it.
                if (auto* coinButton = nUI::nButtonCoin::CoinController::gInstance()) coinButton->UpdateCoinAmount();
                break;
            }
            case TypeReward::drill:
                GrantBooster(CountBoosterDrill(), "Drill", value, placement, price);
                break;
            case TypeReward::hammer:
                GrantBooster(CountBoosterHammer(), "Hammer", value, placement, price);
                break;
            // The toolbox reward is saved and reported as the ExtraBox booster.
            case TypeReward::toolbox:
                GrantBooster(CountBoosterExtraBox(), "ExtraBox", value, placement, price);
                break;
            case TypeReward::magnet:
                GrantBooster(CountBoosterMagnet(), "Magnet", value, placement, price);
                break;
            case TypeReward::heart_unlimited: {
                // Full lives up to the cap, 8 while the paid battle pass is owned.
                Live().SetValue(LiveMax().Value());
                etc::DateTime now = etc::DateTimeText::UtcNow();
                // Time still running is extended, not replaced: with 10 minutes left, a value of
                // 1800 seconds ends 40 minutes from now. An end that was never set reads as the
                // present instant.
                etc::DateTime start = GetTime(LiveUnlimitedEnd().Value());
                // Without this, an end already past would swallow part of the grant: one that ran
                // out an hour ago plus 30 minutes would still lie in the past.
                if (start < now) start = now;
                LiveUnlimitedEnd().SetValue(TimeText(start + std::chrono::seconds{value}));
                EventDispatcher::Raise(nGameEvent::EventGetHeartUnlimited{});
                break;
            }
            case TypeReward::card_pack_1:
            case TypeReward::card_pack_2:
            case TypeReward::card_pack_3:
            case TypeReward::card_pack_4:
            case TypeReward::card_pack_5: {
                // The card collection queues the packs; nothing is saved here.
                nGameEvent::EventCollectRewardCardPack e;
                // All five pack types share this branch, so the event carries the type to tell
                // them apart.
                e.reward = reward.type;
                e.value = value;
                e.placement = placement;
                EventDispatcher::Raise(e);
                break;
            }
            default:
                // Only logged, so one unknown type does not cost the player the rewards after it.
                GameLog::LogError("Reward Not Supported");
                break;
        }
    }
}

}  // namespace nGame::nData
