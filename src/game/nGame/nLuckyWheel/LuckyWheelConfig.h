#pragma once
// The lucky wheel's rules: the wheels (from data/LuckyWheel.json, checked at
// load), the current milestone of the remote list, the wins counted towards
// it, the weighted draw on the wheel's own rule stream, and the two ways a
// slot is won. A normal spin is settled at the press: one write batch draws,
// grants and moves to the next milestone, so a kill before the wheel stops
// neither loses nor re-rolls the prize; the wheel and the reward popup only
// show it. A super spin is a store product: the super wheel is fixed at the
// press and the delivery draws, grants and marks the first super spin done in
// the store's batch.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nLuckyWheel/LuckyWheelRemoteConfig.h"

namespace nGame::nShop {
struct StoreConfig;
}

namespace KRV::ExtraEvent::LuckyWheel {

using nGame::nConfig::RewardDefinition;

struct LuckyWheelRewardConfig {
    RewardDefinition reward;
    float rewardRate = 0;  // relative weight of the slot
};

struct WheelConfig {
    static constexpr int SLOT_COUNT = 8;
    int id = 0;
    std::vector<LuckyWheelRewardConfig> rewards;  // in wheel order

    // A slot drawn by weight from `random`, and its position; the last slot when the
    // draw reaches the total (or every weight is 0). Null for a wheel with no slots.
    const LuckyWheelRewardConfig* GetRandomReward(int& id, engine::RandomStream& random) const;
};

// Where the wheel stops for a slot: eight slots of 45 degrees, slot 0 centred at 22.5.
inline float StopAngle(int slot) {
    return static_cast<float>(slot) * 45.0f + 22.5f;
}

// The authored wheels.
struct LuckyWheelTable {
    std::vector<WheelConfig> wheels, wheelsCollection;
    int storeId = 0;  // catalogue id of the super-spin pack

    // The checked table of a JSON text: eight slots per wheel, weights >= 0 summing above 0, the
    // same ids in both lists; nullopt with the reason in `error`.
    static std::optional<LuckyWheelTable> FromJsonText(std::string_view text, std::string* error);
};

// A slot won and granted.
struct WheelPrize {
    int slot = 0;
    RewardDefinition reward;
    int wheelId = 0;
    int superWheelId = -1;  // the super wheel the spun milestone offers
};

class LuckyWheelConfig : public nGame::nData::DataHandler, public LuckyWheelTable {
public:
    static constexpr const char* ASSET_KEY = "data/LuckyWheel.json";
    static constexpr const char* RULE_STREAM = "lucky_wheel";
    static constexpr const char* PLACEMENT = "lucky_wheel";
    // The store grant kind of a super spin is this followed by the super wheel's id.
    static constexpr const char* GRANT_SUPER_SPIN = "lucky_wheel_super:";

    // Shows a delivered super spin (the popup's wheel, when one is live); run after the store's batch.
    static inline std::function<void(const WheelPrize&)> onSuperSpinDelivered;

    int levelNeed = 0;
    int superWheelId = 3;

    // Loads the wheels, registers the super-spin grants and the notification provider.
    void OnLoad() override;
    // Puts a table in force (nullopt locks the wheel).
    void SetTable(std::optional<LuckyWheelTable> table);
    bool HasTable() const { return hasTable; }

    static const LuckyWheelRemoteConfig& RemoteConfig();
    const std::vector<WheelConfig>& Wheels() const;
    const WheelConfig* FindWheel(int id) const;

    // The current wheel (cached until RefeshConfig), setting levelNeed and superWheelId.
    const WheelConfig* TryGetWheelConfig();
    const WheelConfig* GetWheelConfig() { return TryGetWheelConfig(); }
    void RefeshConfig();
    int LevelNeed();
    // The remote switch, a good table and a usable milestone list (logged once when not).
    bool IsUnlock() const;
    bool IsSpinable();
    const WheelConfig* SuperWheel() const { return FindWheel(superWheelId); }
    const nGame::nShop::StoreConfig* StoreConfig() const;
    std::string LocalizePrice() const;

    // Saved progress and milestone, a negative one read as 0.
    static int Progress();
    static int Milestone();
    // One win counted (while unlocked).
    void AddWin();
    // The next milestone becomes current and progress starts again.
    void OnSpin();
    // The normal spin, settled in one batch: drawn, granted, OnSpin. Nothing when not spinnable.
    std::optional<WheelPrize> SpinNormal();
    // A super spin's delivery on wheel `wheelId`: slot 0 until the first one is made, then drawn.
    // Runs inside the store's batch; only saved state changes.
    std::optional<WheelPrize> DeliverSuperSpin(int wheelId);
    // Asks the store for the super spin on wheel `wheelId`; false when refused.
    bool BuySuperSpin(int wheelId);

    std::optional<etc::DateTime> CheckNotiReward();
    engine::RandomStream& Random() const;

private:
    bool MilestonesUsable() const;
    void RegisterGrants();

    bool hasTable = false;
    const WheelConfig* wheelConfig = nullptr;
    mutable bool loggedLock = false;
};

}  // namespace KRV::ExtraEvent::LuckyWheel
