/*
 * Reads a collection's JSON table into a CollectionConfig and refuses the whole table on its first
 * error. The small readers return false after writing the reason, and that false travels up
 * through the nested lists to FromJson, which then returns nothing. Checks that span several lists
 * follow once all rows are read, and Init runs last. LoadCollectionIndex puts each table named by
 * the index through the same checks and keeps the entries that pass.
 */
#include "game/nGame/nCollection/CollectionConfig.h"

#include <utility>

#include "engine/Json.h"
#include "game/GameLog.h"

namespace KRV::Collection {

namespace {

using engine::Json;

// Bigger than any collection we would ship; a larger file is not ours.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// Returns false so that a reader can report and leave in one statement; a null `error` just drops
// the text.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Member `name` as T when present; false on another type.
template <typename T>
bool Member(const Json& j, const char* name, T& out, std::string* error, const std::string& where) {
    auto it = j.find(name);
    // An absent member leaves the struct's default in place, so a card without a tier is a 1-star
    // card.
    if (it == j.end()) return true;
    auto v = engine::JsonAs<T>(*it);
    if (!v) return Fail(error, where + " has a bad " + name);
    out = *v;
    return true;
}

// A list of objects, each read by `read`; a missing member reads as an empty list.
template <typename Row, typename Read>
bool Rows(const Json& j, const char* name, std::vector<Row>& out, std::string* error, const std::string& where,
          Read read) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(error, where + "." + name + " is not a list");
    for (size_t i = 0; i < it->size(); ++i) {
        // The path grows with the nesting, so an error names its exact place, for example
        // "table.sets[2].cards[0]".
        const std::string at = where + "." + name + "[" + std::to_string(i) + "]";
        if (!(*it)[i].is_object()) return Fail(error, at + " is not an object");
        Row row;
        // The nested reader has already written the reason, so it is passed up unchanged.
        if (!read((*it)[i], row, at)) return false;
        out.push_back(std::move(row));
    }
    return true;
}

bool Rewards(const Json& j, const char* name, std::vector<RewardDefinition>& out, std::string* error,
             const std::string& where) {
    return Rows(j, name, out, error, where, [&](const Json& row, RewardDefinition& r, const std::string& at) {
        auto v = engine::JsonAs<RewardDefinition>(row);
        if (!v) return Fail(error, at + " is not a reward");
        r = *v;
        return true;
    });
}

}  // namespace

int CollectionSetConfig::GetRandomCardByTier(int tier, engine::RandomStream& random) const {
    std::vector<int> matching;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].tier == tier) matching.push_back(static_cast<int>(i));
    // Leaves before the draw, as Range would have no index to give for an empty list.
    if (matching.empty()) return -1;
    return matching[random.Range(0, static_cast<int>(matching.size()))];
}

void CollectionConfig::Init() {
    // Starting from 0 lets Init run again on the same config without doubling the count.
    CardCount = 0;
    for (const CollectionSetConfig& set : sets)
        CardCount += static_cast<int>(set.cards.size());
}

std::optional<CollectionConfig> CollectionConfig::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    CollectionConfig c;
    bool ok =
        Rows(j, "sets", c.sets, error, "table", [&](const Json& row, CollectionSetConfig& s, const std::string& at) {
            if (!Member(row, "name", s.name, error, at) || !Member(row, "sprite", s.sprite, error, at) ||
                !Member(row, "ribbon", s.ribbon, error, at) || !Member(row, "frame", s.frame, error, at) ||
                !Member(row, "closeBtn", s.closeBtn, error, at))
                return false;
            bool cardsOk = Rows(row, "cards", s.cards, error, at,
                                [&](const Json& card, CollectionCardConfig& cc, const std::string& where) {
                                    if (!Member(card, "tier", cc.tier, error, where) ||
                                        !Member(card, "name", cc.name, error, where) ||
                                        !Member(card, "icon", cc.icon, error, where))
                                        return false;
                                    // The card pool has caps for 0..5 only; a card of another tier
                                    // would never enter it.
                                    if (cc.tier < 0 || cc.tier > 5)
                                        return Fail(error, where + " has a tier outside 0..5");
                                    return true;
                                });
            if (!cardsOk) return false;
            // An empty set would count as complete with no card collected, and a random card could
            // not be picked from it.
            if (s.cards.empty()) return Fail(error, at + " has no cards");
            return true;
        });
    // The `ok &&` skips the later lists after a failure, so the first error text is the one
    // reported.
    ok = ok && Rows(j, "rewards", c.rewards, error, "table",
                    [&](const Json& row, CollectionSetRewardConfig& r, const std::string& at) {
                        return Rewards(row, "setsReward", r.setsReward, error, at) &&
                               Rewards(row, "grandReward", r.grandReward, error, at);
                    });
    ok = ok && Rows(j, "starChests", c.starChests, error, "table",
                    [&](const Json& row, CollectionStarChest& s, const std::string& at) {
                        if (!Member(row, "starRequire", s.starRequire, error, at) ||
                            !Member(row, "chest", s.chest, error, at) || !Rewards(row, "rewards", s.rewards, error, at))
                            return false;
                        // starRequire defaults to 0, so a chest that leaves the member out is
                        // refused here too.
                        if (s.starRequire <= 0) return Fail(error, at + " asks for no stars");
                        return true;
                    });
    if (!ok) return std::nullopt;
    if (c.sets.empty()) {
        Fail(error, "no sets");
        return std::nullopt;
    }
    // The reward lookups index this list by the current cycle, so at least one row has to exist.
    if (c.rewards.empty()) {
        Fail(error, "no reward row");
        return std::nullopt;
    }
    // Each cycle must have a reward for each set; rows longer than the set list pass.
    for (size_t i = 0; i < c.rewards.size(); ++i)
        if (c.rewards[i].setsReward.size() < c.sets.size()) {
            Fail(error, "reward row " + std::to_string(i) + " pays fewer sets than there are");
            return std::nullopt;
        }
    c.Init();
    return c;
}

std::optional<CollectionConfig> CollectionConfig::FromJsonText(std::string_view text, std::string* error) {
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > MAX_TABLE_BYTES) {
        Fail(error, "too large");
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, "collection table", error);
    if (!json) return std::nullopt;
    return FromJson(*json, error);
}

std::vector<CollectionReference> LoadCollectionIndex(const std::string& key) {
    std::vector<CollectionReference> out;
    std::string error;
    auto index = engine::LoadJson(key, &error);
    if (!index || !index->is_object()) {
        // An empty result means no collection id can be found later, which is what keeps the
        // collection off.
        GameLog::LogError("Collection index unreadable, the collection is off: " + key);
        return out;
    }
    auto list = index->find("collections");
    if (list == index->end() || !list->is_array()) {
        GameLog::LogError("Collection index has no list, the collection is off");
        return out;
    }
    for (const Json& row : *list) {
        CollectionReference ref;
        // row.end() stands for "missing", so a row that is not an object fails the next test
        // before either iterator is read.
        const auto id = row.is_object() ? row.find("id") : row.end();
        const auto config = row.is_object() ? row.find("config") : row.end();
        if (id == row.end() || config == row.end() || !id->is_number_integer() || !config->is_string() ||
            !std::in_range<int>(id->get<int64_t>())) {
            GameLog::LogError("Collection index entry unreadable");
            continue;
        }
        ref.id = static_cast<int>(id->get<int64_t>());
        ref.config = config->get<std::string>();
        auto table = engine::LoadJson(ref.config, &error);
        std::string why;
        // The parsed config is dropped after the check; the entry keeps only the id and the
        // table's key.
        if (!table || !CollectionConfig::FromJson(*table, &why)) {
            // `error` holds the reason when the file could not be loaded, `why` when its content
            // was refused.
            GameLog::LogError("Collection " + std::to_string(ref.id) + " is off: " + (table ? why : error));
            continue;
        }
        out.push_back(std::move(ref));
    }
    return out;
}

}  // namespace KRV::Collection
