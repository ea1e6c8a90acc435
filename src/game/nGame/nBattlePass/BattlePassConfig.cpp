/*
 * Turns the JSON text of the battle pass into a BattlePassTable, or refuses it whole with a
 * reason. FromJsonText checks the size, parses, reads the plain numbers and both milestone lists,
 * then tests the rules on the duration and the list lengths. Reader carries the caller's error
 * pointer through these steps, so a failed check records its reason and returns false in one
 * expression, and the half-filled table is dropped.
 */
#include "game/nGame/nBattlePass/BattlePassConfig.h"

#include "engine/Json.h"

namespace KRV::BattlePass {

namespace {

using engine::Json;

// Bigger than any table we would ship; a larger file is not ours.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

struct Reader {
    std::string* error;
    bool Fail(const std::string& why) {
        if (error) *error = why;
        return false;
    }
    // An absent member keeps `out`; a present one of another type fails.
    template <typename T>
    bool Get(const Json& j, const char* name, T& out, const std::string& where) {
        auto it = j.find(name);
        if (it == j.end()) return true;
        auto v = engine::JsonAs<T>(*it);
        if (!v) return Fail(where + " has a bad " + name);
        out = std::move(*v);
        return true;
    }
    bool Milestone(const Json& row, BattlePassConfig& m, const std::string& where) {
        if (!row.is_object()) return Fail(where + " is not an object");
        std::string chest = "NONE";
        if (!Get(row, "id", m.id, where) || !Get(row, "require", m.require, where) ||
            !Get(row, "freeRewards", m.freeRewards, where) || !Get(row, "goldRewards", m.goldRewards, where) ||
            !Get(row, "chestType", chest, where))
            return false;
        auto type = nGame::nConfig::ParseTypeChest(chest);
        if (!type) return Fail(where + " has a bad chestType");
        m.chestType = *type;
        // AddPoint subtracts this from the progress for each milestone it passes: 0 would open the
        // milestone for nothing, and a negative value would add progress.
        if (m.require < 1) return Fail(where + " has a require below 1");
        return true;
    }
    bool List(const Json& j, const char* name, std::vector<BattlePassConfig>& out) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_array()) return Fail(std::string("no list ") + name);
        if (it->empty() || it->size() > BattlePassTable::MAX_MILESTONES)
            return Fail(std::string(name) + " holds " + std::to_string(it->size()) + " milestones, not 1 to 31");
        for (size_t i = 0; i < it->size(); ++i) {
            BattlePassConfig m;
            if (!Milestone((*it)[i], m, std::string(name) + "[" + std::to_string(i) + "]")) return false;
            // Rows keep their file order because the position, not the id, is the milestone number
            // that the saved unlock and the claim flags refer to.
            out.push_back(std::move(m));
        }
        return true;
    }
};

}  // namespace

std::optional<BattlePassTable> BattlePassTable::FromJsonText(std::string_view text, std::string* error) {
    Reader r{error};
    if (text.size() > MAX_TABLE_BYTES) {
        r.Fail("too large");
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, "data/BattlePass.json", error);
    if (!json || !json->is_object()) {
        if (json) r.Fail("not a JSON object");
        return std::nullopt;
    }
    const Json& j = *json;
    BattlePassTable t;
    if (!r.Get(j, "levelUnlock", t.levelUnlock, "the table") ||
        !r.Get(j, "levelPreview", t.levelPreview, "the table") || !r.Get(j, "duration", t.duration, "the table") ||
        !r.Get(j, "IDBundleGold", t.IDBundleGold, "the table") ||
        !r.Get(j, "IDBundleUltimate", t.IDBundleUltimate, "the table") ||
        !r.List(j, "battlePassConfigs", t.battlePassConfigs) ||
        !r.List(j, "battlePassConfigsCollection", t.battlePassConfigsCollection))
        return std::nullopt;
    // With 0 days a season would end the moment it starts, and TryReset would begin a new one each
    // time it ran.
    if (t.duration < 1) {
        r.Fail("a duration below 1 day");
        return std::nullopt;
    }
    // The saved unlock is a position in whichever list is in use, so equal lengths keep it valid
    // when the card collection starts or stops.
    if (t.battlePassConfigs.size() != t.battlePassConfigsCollection.size()) {
        r.Fail("the two lists differ in length");
        return std::nullopt;
    }
    return t;
}

}  // namespace KRV::BattlePass
