/*
 * Turns a JSON text into a ScrewCollectionTable or refuses it as a whole. FromJsonText parses the
 * text and hands each of the two chains to ReadChain, which stops at the first bad row. One reason
 * string passes through every step, and the caller receives it only on failure.
 */
#include "game/nGame/nScrewCollection/ScrewCollectionConfig.h"

#include "engine/Json.h"

namespace KRV::ScrewCollection {

namespace {

using engine::Json;

constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// A chain of exactly 25 rows: {"id", "require" >= 1, "typeReward" (a reward type name), "rewardCount" >= 0}.
bool ReadChain(const Json& j, const char* name, std::vector<ScrewCollectionConfig>& out, std::string& why) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array()) {
        why = std::string("no list ") + name;
        return false;
    }
    // Equal lengths keep a milestone index valid in both chains, which matters because
    // ScrewCollectionConfigs() can switch chains while the saved index stays.
    if (it->size() != ScrewCollectionTable::MILESTONES) {
        why = std::string(name) + " holds " + std::to_string(it->size()) + " milestones, not 25";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& row = (*it)[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        auto require = engine::JsonAs<int>(row.is_object() && row.contains("require") ? row["require"] : Json());
        auto count = engine::JsonAs<int>(row.is_object() && row.contains("rewardCount") ? row["rewardCount"] : Json());
        auto type = row.is_object() && row.contains("typeReward") && row["typeReward"].is_string()
                        ? nGame::nConfig::ParseTypeReward(row["typeReward"].get<std::string>())
                        : std::nullopt;
        if (!require || *require < 1 || !count || *count < 0 || !type) {
            why = where + " needs a require of 1 or more, a known typeReward and a rewardCount of 0 or more";
            return false;
        }
        // The row's position is the default id, so a fifth row without one gets 4. Ids are not
        // checked for duplicates or order.
        out.push_back({engine::JsonGet(row, "id", static_cast<int>(i)), *require, *type, *count});
    }
    return true;
}

}  // namespace

std::optional<ScrewCollectionTable> ScrewCollectionTable::FromJsonText(std::string_view text, std::string* error) {
    std::string why;
    auto json =
        text.size() > MAX_TABLE_BYTES ? std::nullopt : engine::ParseJson(text, "data/ScrewCollection.json", &why);
    // The parser is skipped for such a text, so no reason has been set yet.
    if (text.size() > MAX_TABLE_BYTES) why = "too large";
    ScrewCollectionTable t;
    // Stops at the first failure, so a bad first chain leaves its own reason in why and the second
    // is not read.
    const bool ok = json && json->is_object() &&
                    ReadChain(*json, "screwCollectionConfigs", t.screwCollectionConfigs, why) &&
                    ReadChain(*json, "screwCollectionConfigsCollection", t.screwCollectionConfigsCollection, why);
    if (json && !json->is_object()) why = "not a JSON object";
    if (!ok) {
        if (error) *error = why;
        return std::nullopt;
    }
    return t;
}

}  // namespace KRV::ScrewCollection
