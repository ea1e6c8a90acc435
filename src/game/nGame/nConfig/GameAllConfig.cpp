/*
 * Loads the game-wide configuration from JSON and answers lookups on it. Instance reads the asset
 * on first use through FromJsonText and keeps the result in the holder that Current returns;
 * SetInstance replaces it. Lookups scan the tables in file order, so the order of records in the
 * asset matters. Many return pointers into those tables, which stay valid only as long as the
 * instance and its vectors are unchanged.
 */
#include "game/nGame/nConfig/GameAllConfig.h"

#include <memory>

#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/nGame/nData/PersistentData.h"

namespace nGame::nConfig {
namespace {
using Json = nlohmann::json;

// Created on the first call, so it is ready even when used during static initialisation. Replacing
// the held object destroys the old one, along with what earlier references and pointers from it
// referred to.
std::unique_ptr<GameAllConfig>& Current() {
    static std::unique_ptr<GameAllConfig> c;
    return c;
}

// A missing member or one of another type gives empty text, never an exception.
std::string Text(const Json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}
// A number written with a fraction, such as 5.0, is not an integer to the parser and gives the
// default.
int Int(const Json& j, const char* name, int def) {
    auto it = j.find(name);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : def;
}
bool Bool(const Json& j, const char* name, bool def) {
    auto it = j.find(name);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

// Returns false and leaves `out` alone when the name is unknown. A missing member reads as empty
// text, which no table holds, so it is reported the same way.
template <typename E>
bool Enum(const Json& j, const char* name, std::optional<E> (*parse)(std::string_view), E& out, const char* where) {
    std::string text = Text(j, name);
    auto v = parse(text);
    if (!v) {
        GameLog::LogError(std::string("GameAllConfig: ") + where + " has an unknown " + name + " '" + text + "'");
        return false;
    }
    out = *v;
    return true;
}

const Json& Array(const Json& root, const char* name) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json empty = Json::array();
    auto it = root.find(name);
    return it != root.end() && it->is_array() ? *it : empty;
}
}  // namespace

std::optional<GameAllConfig> GameAllConfig::FromJsonText(const std::string& text) {
    // The false argument makes a syntax error return a discarded value instead of throwing.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    GameAllConfig c;
    for (const auto& j : Array(root, "boosters")) {
        BoosterConfig b;
        // A bad type or group drops just this record; the rest of the table is still read.
        if (!Enum(j, "type", &ParseTypeBooster, b.type, "a booster")) continue;
        if (!Enum(j, "group", &ParseBoosterGroup, b.group, "a booster")) continue;
        b.name = Text(j, "name");
        b.description = Text(j, "description");
        b.icon = Text(j, "icon");
        b.iconBig = Text(j, "iconBig");
        b.levelUnlock = Int(j, "levelUnlock", 0);
        b.cost = Int(j, "cost", 0);
        b.isAvailable = Bool(j, "isAvailable", true);
        c.boosters.push_back(std::move(b));
    }
    for (const auto& j : Array(root, "rewards")) {
        RewardConfig r;
        if (!Enum(j, "typeReward", &ParseTypeReward, r.typeReward, "a reward")) continue;
        r.icon = Text(j, "icon");
        r.iconBig = Text(j, "iconBig");
        r.isBooster = Bool(j, "isBooster", false);
        // The booster name is required only of rewards marked as boosters; others keep the
        // default.
        if (r.isBooster && !Enum(j, "booster", &ParseTypeBooster, r.booster, "a reward")) continue;
        c.rewards.push_back(std::move(r));
    }
    for (const auto& j : Array(root, "chestConfigs")) {
        ChestConfig ch;
        if (!Enum(j, "typeChest", &ParseTypeChest, ch.typeChest, "a chest")) continue;
        ch.chestOpen = Text(j, "chestOpen");
        ch.chestClose = Text(j, "chestClose");
        ch.chestPrefab = Text(j, "chestPrefab");
        c.chestConfigs.push_back(std::move(ch));
    }
    for (const auto& j : Array(root, "featureConfigs")) {
        FeatureConfig f;
        if (!Enum(j, "feature", &ParseTypeFeature, f.feature, "a feature")) continue;
        f.levelUnlock = Int(j, "levelUnlock", 0);
        f.txtName = Text(j, "txtName");
        f.spriteSmall = Text(j, "spriteSmall");
        f.spriteBig = Text(j, "spriteBig");
        c.featureConfigs.push_back(std::move(f));
    }
    return c;
}

const GameAllConfig& GameAllConfig::Instance() {
    if (!Current()) {
        auto text = engine::Resources::LoadText(ASSET_KEY);
        std::optional<GameAllConfig> config = text ? FromJsonText(*text) : std::nullopt;
        if (!config) {
            GameLog::LogError(std::string("GameAllConfig: cannot read ") + ASSET_KEY);
            // The empty configuration is stored like a good one, so the load is not tried again on
            // later calls.
            config = GameAllConfig{};
        }
        Current() = std::make_unique<GameAllConfig>(std::move(*config));
    }
    return *Current();
}

void GameAllConfig::SetInstance(GameAllConfig config) {
    Current() = std::make_unique<GameAllConfig>(std::move(config));
}

const BoosterConfig* GameAllConfig::GetBooster(TypeBooster booster) const {
    for (const auto& b : boosters)
        if (b.type == booster) return &b;
    return nullptr;
}

// Returns copies, unlike GetBooster, which also finds boosters that are not available.
std::vector<BoosterConfig> GameAllConfig::GetBoosters(BoosterGroup group) const {
    std::vector<BoosterConfig> out;
    for (const auto& b : boosters)
        if (b.isAvailable && (group == BoosterGroup::All || b.group == group)) out.push_back(b);
    return out;
}

// A record in the table wins. Otherwise toolbox, for example, becomes ExtraBox and borrows that
// booster's icons; if the booster has no record either, the result is empty.
std::optional<RewardConfig> GameAllConfig::GetReward(TypeReward type) const {
    for (const auto& r : rewards)
        if (r.typeReward == type) return r;
    std::optional<TypeBooster> booster;
    switch (type) {
        case TypeReward::drill:
            booster = TypeBooster::Drill;
            break;
        case TypeReward::hammer:
            booster = TypeBooster::Hammer;
            break;
        case TypeReward::toolbox:
            booster = TypeBooster::ExtraBox;
            break;
        case TypeReward::magnet:
            booster = TypeBooster::Magnet;
            break;
        default:
            return std::nullopt;
    }
    const BoosterConfig* b = GetBooster(*booster);
    if (!b) return std::nullopt;
    RewardConfig made;
    made.typeReward = type;
    made.isBooster = true;
    made.booster = *booster;
    made.icon = b->icon;
    made.iconBig = b->iconBig;
    return made;
}

const ChestConfig* GameAllConfig::GetChestConfig(TypeChest chest) const {
    for (const auto& c : chestConfigs)
        if (c.typeChest == chest) return &c;
    return nullptr;
}

const FeatureConfig* GameAllConfig::GetFeatureConfig(TypeFeature feature) const {
    for (const auto& f : featureConfigs)
        if (f.feature == feature) return &f;
    GameLog::LogError("No config for feature: " + ToString(feature));
    return nullptr;
}

bool GameAllConfig::IsFeatureUnlock(TypeFeature& feature) const {
    return IsFeatureUnlockAt(nData::PersistentData::PlayingLevel().Value(), feature);
}

// Tests for the exact level, not for having passed it: a feature with levelUnlock 10 matches at 10
// but not at 11. Since Screw is also a real feature, callers must go by the return value.
bool GameAllConfig::IsFeatureUnlockAt(int playingLevel, TypeFeature& feature) const {
    for (const auto& f : featureConfigs) {
        if (f.levelUnlock == playingLevel) {
            feature = f.feature;
            return true;
        }
    }
    feature = TypeFeature::Screw;
    return false;
}

const FeatureConfig* GameAllConfig::GetNextFeature(int& progress, int& max) const {
    return GetNextFeatureAt(nData::PersistentData::PlayingLevel().Value(), progress, max);
}

// Relies on the table being sorted by levelUnlock. With unlocks at 5 and 12, level 8 picks the
// second: progress is 8 - 5 = 3 and max is 12 - 5 = 7. At level 12 it is still picked, with 7 of
// 7.
const FeatureConfig* GameAllConfig::GetNextFeatureAt(int playingLevel, int& progress, int& max) const {
    for (size_t i = 0; i < featureConfigs.size(); ++i) {
        const FeatureConfig& f = featureConfigs[i];
        if (f.levelUnlock >= playingLevel) {
            int prev = i == 0 ? 0 : featureConfigs[i - 1].levelUnlock;
            progress = playingLevel - prev;
            max = f.levelUnlock - prev;
            return &f;
        }
    }
    progress = 0;
    // One rather than zero, so that progress / max remains a valid division.
    max = 1;
    return nullptr;
}

// Level 4 matches a booster whose levelUnlock is 5. Availability is not checked, and the first
// match in the table wins.
bool GameAllConfig::IsHavingUnlockBooster(int level, const BoosterConfig*& booster) const {
    for (const auto& b : boosters) {
        if (b.levelUnlock == level + 1) {
            booster = &b;
            return true;
        }
    }
    booster = nullptr;
    return false;
}

}  // namespace nGame::nConfig
