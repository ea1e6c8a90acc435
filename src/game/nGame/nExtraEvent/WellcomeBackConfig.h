#pragma once
// The welcome-back gift's rules: the gift tables (data/WellcomeBack.json, the
// normal one and the card-collection one, checked at load), the days a player
// was away, and the chosen gift kept in the saved state until it is collected,
// so a kill between the choice and the claim neither loses nor doubles it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/nGame/nConfig/RewardDefinition.h"

namespace KRV::ExtraEvent::WellcomeBack {

using nGame::nConfig::RewardDefinition;

struct WellcomeBackConfig {
    int from = 0;  // days away, both bounds inclusive
    int to = 0;
    std::vector<RewardDefinition> rewards;  // in display order
    bool operator==(const WellcomeBackConfig&) const = default;
};

struct WellcomeBackTable {
    static constexpr const char* ASSET_KEY = "data/WellcomeBack.json";
    // The reward popup lays out at most this many gifts.
    static constexpr size_t MAX_GIFTS = 9;

    std::vector<WellcomeBackConfig> configs, configsColection;

    // The checked tables of a JSON text; nullopt with the reason in `error`.
    static std::optional<WellcomeBackTable> FromJsonText(std::string_view text, std::string* error);
    // The shipped tables; empty ones (no gift ever) with one logged line when they are bad.
    static WellcomeBackTable Load();
};

// The first entry covering `dayOffset`, or null.
const WellcomeBackConfig* TryGetConfig(const std::vector<WellcomeBackConfig>& configs, int dayOffset);

// Whole UTC days from the date of `lastActive` to the date of `now`; an empty or unreadable
// text counts as today (0). Negative for a date ahead of now.
int DaysAway(const std::optional<std::string>& lastActive, etc::DateTime now);

// The chosen gift, saved until collected.
struct WellcomeBackGift {
    static constexpr const char* PENDING_KEY = "WellcomeBackPending";
    static constexpr const char* PLACEMENT = "welcome_back";

    int days = 0;
    std::vector<RewardDefinition> rewards;

    // The saved one; none when nothing is pending (a damaged record reads as none, logged).
    static std::optional<WellcomeBackGift> Pending();
    void Save() const;
    // Grants the gift, clears the record and stamps LastActiveTime with now, in one batch.
    bool Claim() const;
};

}  // namespace KRV::ExtraEvent::WellcomeBack
