#pragma once
// The records the remote settings carry as JSON: monetization profiles, revive
// prices, the level order, promo codes and the blended-country rule. Member
// names are the field names; a missing member keeps the record's default.
#include <optional>
#include <string>
#include <vector>

#include "game/etc/JsonRecord.h"

namespace nGame::nRemoteConfig {

// Remote numbers are clamped where they are read: level numbers to a million
// (past any a player reaches), counts, prices and seconds to a billion, so the
// game's sums and table lookups on them never overflow.
inline constexpr int LEVEL_MAX = 1'000'000;
inline constexpr int COUNT_MAX = 1'000'000'000;

// One monetization profile. The defaults are the built-in profile, used while no
// profile list can be read.
struct MonetData {
    int id = 1;  // 3 is handled like a blended user
    int inter_lv = 8;
    int inter_cd = 30;
    int banner_level = 1;
    int reward_heart_lv = 1, reward_heart_daily = 9999;
    int reward_endgame_lv = 5, reward_endgame_daily = 9999;
    int reward_booster_lv = 5, reward_booster_daily = 9999;
    int reward_coinshop_lv = 5, reward_coinshop_daily = 9999;
    int reward_revive_lv = 5, reward_revive_daily = 9999;
    int reward_ingamebooster_lv = 5, reward_ingamebooster_daily = 9999;
    int reward_dlstep_lv = 9;
    int day_active = 3;
    bool operator==(const MonetData&) const = default;
};

// Coin prices of a revive by lose reason; the defaults are the built-in prices.
struct ReviveRemote {
    int id = 0;
    int base_revive_full_slots = 400;
    int base_revive_ice = 250;
    int base_revive_shutter = 250;
    int base_revive_bomb = 250;
    int revive_increase = 0;
    bool operator==(const ReviveRemote&) const = default;
};

// One entry of the level order; entry n - 1 describes shown level n.
struct LevelData {
    int order = 0;
    int id_level = 0;  // the level template to load for this position
    int hard = 0;      // 1 marks a hard level
    bool operator==(const LevelData&) const = default;
};

// One promo code; the redemption takes the entry at position id - 1.
struct GiftcodeData {
    int id = 0;
    std::string giftcode;
    int drill = 0, hammer = 0, extrabox = 0, magnet = 0, coin = 0;
    int remove_ads = 0;
    int heart_time = 0;  // seconds of unlimited lives
    bool operator==(const GiftcodeData&) const = default;
};

struct BlendedUserCountry {
    bool isActive = true;
    int session = 2;                                    // from this session count on, the level condition applies too
    int leastLevel = 9;                                 // minimum saved PlayingLevel once it applies
    std::optional<std::vector<std::string>> countries;  // none or empty: every country
    bool operator==(const BlendedUserCountry&) const = default;
};

inline void to_json(etc::RecordJson& j, const MonetData& m) {
    j = {{"id", m.id},
         {"inter_lv", m.inter_lv},
         {"inter_cd", m.inter_cd},
         {"banner_level", m.banner_level},
         {"reward_heart_lv", m.reward_heart_lv},
         {"reward_heart_daily", m.reward_heart_daily},
         {"reward_endgame_lv", m.reward_endgame_lv},
         {"reward_endgame_daily", m.reward_endgame_daily},
         {"reward_booster_lv", m.reward_booster_lv},
         {"reward_booster_daily", m.reward_booster_daily},
         {"reward_coinshop_lv", m.reward_coinshop_lv},
         {"reward_coinshop_daily", m.reward_coinshop_daily},
         {"reward_revive_lv", m.reward_revive_lv},
         {"reward_revive_daily", m.reward_revive_daily},
         {"reward_ingamebooster_lv", m.reward_ingamebooster_lv},
         {"reward_ingamebooster_daily", m.reward_ingamebooster_daily},
         {"reward_dlstep_lv", m.reward_dlstep_lv},
         {"day_active", m.day_active}};
}
inline void from_json(const etc::RecordJson& j, MonetData& m) {
    etc::ReadMember(j, "id", m.id, 0, COUNT_MAX);
    etc::ReadMember(j, "inter_lv", m.inter_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "inter_cd", m.inter_cd, 0, COUNT_MAX);
    etc::ReadMember(j, "banner_level", m.banner_level, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_heart_lv", m.reward_heart_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_heart_daily", m.reward_heart_daily, 0, COUNT_MAX);
    etc::ReadMember(j, "reward_endgame_lv", m.reward_endgame_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_endgame_daily", m.reward_endgame_daily, 0, COUNT_MAX);
    etc::ReadMember(j, "reward_booster_lv", m.reward_booster_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_booster_daily", m.reward_booster_daily, 0, COUNT_MAX);
    etc::ReadMember(j, "reward_coinshop_lv", m.reward_coinshop_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_coinshop_daily", m.reward_coinshop_daily, 0, COUNT_MAX);
    etc::ReadMember(j, "reward_revive_lv", m.reward_revive_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_revive_daily", m.reward_revive_daily, 0, COUNT_MAX);
    etc::ReadMember(j, "reward_ingamebooster_lv", m.reward_ingamebooster_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "reward_ingamebooster_daily", m.reward_ingamebooster_daily, 0, COUNT_MAX);
    etc::ReadMember(j, "reward_dlstep_lv", m.reward_dlstep_lv, 0, LEVEL_MAX);
    etc::ReadMember(j, "day_active", m.day_active, 0, COUNT_MAX);
}

inline void to_json(etc::RecordJson& j, const ReviveRemote& r) {
    j = {{"id", r.id},
         {"base_revive_full_slots", r.base_revive_full_slots},
         {"base_revive_ice", r.base_revive_ice},
         {"base_revive_shutter", r.base_revive_shutter},
         {"base_revive_bomb", r.base_revive_bomb},
         {"revive_increase", r.revive_increase}};
}
inline void from_json(const etc::RecordJson& j, ReviveRemote& r) {
    etc::ReadMember(j, "id", r.id, 0, COUNT_MAX);
    etc::ReadMember(j, "base_revive_full_slots", r.base_revive_full_slots, 0, COUNT_MAX);
    etc::ReadMember(j, "base_revive_ice", r.base_revive_ice, 0, COUNT_MAX);
    etc::ReadMember(j, "base_revive_shutter", r.base_revive_shutter, 0, COUNT_MAX);
    etc::ReadMember(j, "base_revive_bomb", r.base_revive_bomb, 0, COUNT_MAX);
    etc::ReadMember(j, "revive_increase", r.revive_increase, 0, COUNT_MAX);
}

inline void to_json(etc::RecordJson& j, const LevelData& l) {
    j = {{"order", l.order}, {"id_level", l.id_level}, {"hard", l.hard}};
}
inline void from_json(const etc::RecordJson& j, LevelData& l) {
    etc::ReadMember(j, "order", l.order, 0, LEVEL_MAX);
    etc::ReadMember(j, "id_level", l.id_level, 0, LEVEL_MAX);
    etc::ReadMember(j, "hard", l.hard, 0, LEVEL_MAX);
}

inline void to_json(etc::RecordJson& j, const GiftcodeData& g) {
    j = {{"id", g.id},         {"giftcode", g.giftcode},     {"drill", g.drill},
         {"hammer", g.hammer}, {"extrabox", g.extrabox},     {"magnet", g.magnet},
         {"coin", g.coin},     {"remove_ads", g.remove_ads}, {"heart_time", g.heart_time}};
}
inline void from_json(const etc::RecordJson& j, GiftcodeData& g) {
    etc::ReadMember(j, "id", g.id, 0, COUNT_MAX);
    etc::ReadMember(j, "giftcode", g.giftcode);
    etc::ReadMember(j, "drill", g.drill, 0, COUNT_MAX);
    etc::ReadMember(j, "hammer", g.hammer, 0, COUNT_MAX);
    etc::ReadMember(j, "extrabox", g.extrabox, 0, COUNT_MAX);
    etc::ReadMember(j, "magnet", g.magnet, 0, COUNT_MAX);
    etc::ReadMember(j, "coin", g.coin, 0, COUNT_MAX);
    etc::ReadMember(j, "remove_ads", g.remove_ads, 0, COUNT_MAX);
    etc::ReadMember(j, "heart_time", g.heart_time, 0, COUNT_MAX);
}

inline void to_json(etc::RecordJson& j, const BlendedUserCountry& b) {
    j = {{"isActive", b.isActive}, {"session", b.session}, {"leastLevel", b.leastLevel}};
    if (b.countries)
        j["countries"] = *b.countries;
    else
        j["countries"] = nullptr;
}
inline void from_json(const etc::RecordJson& j, BlendedUserCountry& b) {
    etc::ReadMember(j, "isActive", b.isActive);
    etc::ReadMember(j, "session", b.session);
    etc::ReadMember(j, "leastLevel", b.leastLevel);
    if (auto it = j.find("countries"); it != j.end() && !it->is_null())
        b.countries = it->get<std::vector<std::string>>();
}

}  // namespace nGame::nRemoteConfig
