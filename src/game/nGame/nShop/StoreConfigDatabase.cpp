/*
 * Turns the catalogue's JSON text into two product lists and picks the one the shop reads. Load
 * fetches the asset and hands it to FromJsonText, which limits and parses the text and has
 * ReadList check the rows of each list. Failures stay as small as they can: a bad row costs that
 * row, a missing list is left empty, and text that is too large or no JSON object yields no
 * catalogue.
 */
#include "game/nGame/nShop/StoreConfigDatabase.h"

#include <set>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace nGame::nShop {

namespace {

// Bigger than any catalogue we would ship; a larger file is not ours.
constexpr size_t MAX_CATALOGUE_BYTES = 1 << 20;

// Uniqueness is checked within one list: both sets start empty on each call, so the same id may
// stand in the normal and the sale list.
std::vector<StoreConfig> ReadList(const engine::Json& json, const char* name, std::string_view source) {
    std::vector<StoreConfig> out;
    auto list = json.find(name);
    if (list == json.end() || !list->is_array()) {
        GameLog::LogError(std::string("StoreConfigDatabase: ") + std::string(source) + " has no list " + name);
        return out;
    }
    std::set<int> ids;
    std::set<std::string> storeIds;
    for (const engine::Json& row : *list) {
        if (!row.is_object()) continue;
        StoreConfig c;
        c.name = engine::JsonGet(row, "name", "");
        c.id = engine::JsonGet<int>(row, "id", 0);
        c.store_id = engine::JsonGet(row, "store_id", "");
        c.content = engine::JsonGet<std::vector<std::string>>(row, "content", {});
        c.count = engine::JsonGet<std::vector<int>>(row, "count", {});
        c.price = engine::JsonGet(row, "price", "");
        c.ProductType = engine::JsonGet(row, "ProductType", "Consumable");
        const std::string where = std::string(name) + " id " + std::to_string(c.id) + " (" + c.store_id + ")";
        // The first test that fails names the problem. Extra counts are accepted: content {"coin"}
        // passes with count {100, 5} but not with {}, so every content position of a kept row has
        // a count.
        std::string problem;
        if (c.store_id.empty())
            problem = "has no store id";
        else if (ids.count(c.id))
            problem = "repeats its id";
        else if (storeIds.count(c.store_id))
            problem = "repeats its store id";
        else if (c.count.size() < c.content.size())
            problem = "has fewer counts than contents";
        else if (c.store_id.find("coin_pack") != std::string::npos &&
                 (c.content.empty() || c.content.front() != StoreConfig::COIN_KEY))
            problem = "is a coin pack that does not start with coins";
        if (!problem.empty()) {
            GameLog::LogError("StoreConfigDatabase: " + where + " " + problem + "; skipped");
            continue;
        }
        // Ids are noted once a row has passed, so a rejected row does not block a later good row
        // with the same id.
        ids.insert(c.id);
        storeIds.insert(c.store_id);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

// The reference points into this database and must not outlive it. A caller that keeps it stays on
// the list chosen at that moment.
const std::vector<StoreConfig>& StoreConfigDatabase::Config() const {
    return nRemoteConfig::RemoteConfigControl::ABTestingPrice == 1 ? saleConfig : totalConfig;
}

std::optional<StoreConfigDatabase> StoreConfigDatabase::FromJsonText(std::string_view text, std::string_view source) {
    if (text.size() > MAX_CATALOGUE_BYTES) {
        GameLog::LogError("StoreConfigDatabase: " + std::string(source) + " is too large");
        return std::nullopt;
    }
    std::optional<engine::Json> json = engine::ParseJson(text, source);
    if (!json || !json->is_object()) return std::nullopt;
    StoreConfigDatabase db;
    db.totalConfig = ReadList(*json, "totalConfig", source);
    db.saleConfig = ReadList(*json, "saleConfig", source);
    return db;
}

StoreConfigDatabase StoreConfigDatabase::Load() {
    auto text = engine::Resources::LoadText(ASSET_KEY);
    // A missing asset and refused text both end as an empty optional, so one branch handles them.
    std::optional<StoreConfigDatabase> db = text ? FromJsonText(*text, ASSET_KEY) : std::nullopt;
    if (!db) {
        GameLog::LogError(std::string("StoreConfigDatabase: cannot read ") + ASSET_KEY + "; the shop sells nothing");
        return {};
    }
    return *db;
}

}  // namespace nGame::nShop
