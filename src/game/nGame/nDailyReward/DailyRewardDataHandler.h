#pragma once
// The daily reward's rules: four rewarded-ad gifts a day, taken in order (the
// count goes back to 0 with the daily reset), and a free 50-coin gift once an
// hour. Each payout writes its grant and its count in one batch, so a kill
// never pays a gift twice or loses one. The shop also asks it whether its own
// free coins are ready.
#include <functional>
#include <optional>
#include <string>

#include "game/etc/DateTime.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"

namespace KRV::DailyReward {

class DailyRewardDataHandler : public nGame::nData::DataHandler {
public:
    static constexpr int AD_GIFT_COUNT = 4;
    static constexpr int FREE_GIFT_COINS = 50;
    static constexpr int FREE_GIFT_WAIT = 3600;
    static constexpr int UNLIMITED_LIVES_SLOT = 2;
    static constexpr const char* FREE_GIFT_PLACEMENT = "free_coin_daily_reward";

    // Credits coins (the coin counter's flight, which credits at once), inside the payout's batch.
    using CreditCoins = std::function<void(int coins, const std::string& placement)>;

    // Not for buyers; otherwise from the active profile's daily-reward level.
    bool IsUnlock() const;
    // Ad gifts taken today, 0..4 (any other saved value reads 0, logged once).
    static int Count();
    // Seconds from now to `dateTime` (0 for empty text, unreadable reads as now), halves to even.
    static int CountTime(const std::optional<std::string>& dateTime);
    // Seconds until the free gift; 0 or less when ready.
    static int NextTimeReward();
    // The free gift's saved instant is not later than now (empty, unreadable or more than
    // an hour ahead counts as now).
    static bool IsFreeDailyRewardReady();
    // The shop's free coins can be claimed (the same test on its own instant).
    static bool IsFreeCoinReady();
    // Gifts left to take now: the free one when ready, and the ad gifts left today.
    static int Remained();

    // Ad gift slot `id`: its reward and its coin-flight placement ("" for none).
    static std::optional<nGame::nConfig::RewardDefinition> SlotReward(int id);
    static std::string SlotPlacement(int id);
    static std::string VideoPlacement(int id) { return "daily_reward_" + std::to_string(id); }

    // Pays ad gift `id` once its video paid out: only the next slot in order pays; false otherwise.
    static bool PayAdGift(int id, const CreditCoins& credit);
    // Takes the free gift when ready: coins, next instant and the shop's counter in one batch.
    static bool TakeFreeGift(const CreditCoins& credit);

private:
    static void Credit(const CreditCoins& credit, int coins, const std::string& placement);
};

}  // namespace KRV::DailyReward
