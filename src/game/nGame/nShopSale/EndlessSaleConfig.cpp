/*
 * Builds the endless sale's chain from JSON and refuses it whole when any part is wrong. Packs are
 * found by their position in the chain, so leaving one out would shift all that follow. Load
 * collects the catalogue ids and passes them with the text to FromJsonText, which checks the
 * header values and has ReadPack check each pack. The reason for a refusal travels back through
 * the error string, and Load logs it.
 */
#include "game/nGame/nShopSale/EndlessSaleConfig.h"

#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/nGame/nShop/StoreConfigDatabase.h"

namespace KRV::Sale {

namespace {
constexpr size_t MAX_CONFIG_BYTES = 256 * 1024;
constexpr size_t MAX_PACKS = 200;

// The type is tested before the value, so 2.5 and "3" are refused. Reading 64 bits matters:
// 4294967297 cut to 32 bits would pass as 1.
bool IsWeekday(const engine::Json& j) {
    return j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 6;
}

// The constant false lets a check report and leave in one statement. Callers that pass no error
// string just lose the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Fills pack while checking, so after a false return it may be half filled and must be dropped.
bool ReadPack(const engine::Json& j, size_t index, const std::set<int>& catalogueIds, EndlessSalePack& pack,
              std::string* error) {
    const std::string where = "pack " + std::to_string(index);
    if (!j.is_object()) return Fail(error, where + " is not an object");
    const auto id = j.find("storeId");
    if (id != j.end() && !id->is_number_integer()) return Fail(error, where + ": storeId is not a number");
    // A missing storeId counts as 0, the free pack, and skips the catalogue lookup below.
    pack.storeId = id == j.end() ? 0 : id->get<int>();
    if (pack.storeId != 0 && !catalogueIds.contains(pack.storeId))
        return Fail(error, where + ": catalogue id " + std::to_string(pack.storeId) + " does not exist");
    const auto rewards = j.find("rewards");
    if (rewards == j.end() || !rewards->is_array() || rewards->empty()) return Fail(error, where + " has no rewards");
    for (const engine::Json& r : *rewards) {
        // A missing key reads as a null value and fails the integer test just like a wrong type,
        // so the conversion below sees both fields as integers.
        if (!r.is_object() || !r.value("type", engine::Json()).is_number_integer() ||
            !r.value("value", engine::Json()).is_number_integer())
            return Fail(error, where + ": a reward needs an integer type and value");
        pack.rewards.push_back(r.get<nGame::nConfig::RewardDefinition>());
    }
    return true;
}
}  // namespace

std::optional<EndlessSaleConfig> EndlessSaleConfig::FromJsonText(std::string_view text, std::string_view source,
                                                                 const std::set<int>& catalogueIds,
                                                                 std::string* error) {
    if (text.size() > MAX_CONFIG_BYTES) {
        Fail(error, "too large");
        return std::nullopt;
    }
    std::optional<engine::Json> json = engine::ParseJson(text, source, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Fail(error, "not an object");
        return std::nullopt;
    }
    // The weekly walk stops only on real weekdays, so anything else is refused here.
    if (!IsWeekday(json->value("startDay", engine::Json())) || !IsWeekday(json->value("endDay", engine::Json()))) {
        Fail(error, "startDay and endDay must be weekdays 0 to 6");
        return std::nullopt;
    }
    EndlessSaleConfig config;
    config.startDay = (*json)["startDay"].get<int>();
    config.endDay = (*json)["endDay"].get<int>();
    // The level is optional: without the key the struct's default of 20 stays, but a value of the
    // wrong type still refuses the chain.
    if (const auto unlock = json->find("levelUnlock"); unlock != json->end()) {
        if (!unlock->is_number_integer()) {
            Fail(error, "levelUnlock is not a number");
            return std::nullopt;
        }
        config.levelUnlock = unlock->get<int>();
    }
    const auto packs = json->find("packs");
    // An empty list passes, as does one of exactly 200 packs.
    if (packs == json->end() || !packs->is_array() || packs->size() > MAX_PACKS) {
        Fail(error, "packs must be a list of at most " + std::to_string(MAX_PACKS));
        return std::nullopt;
    }
    for (size_t i = 0; i < packs->size(); ++i) {
        EndlessSalePack pack;
        if (!ReadPack((*packs)[i], i, catalogueIds, pack, error)) return std::nullopt;
        config.packs.push_back(std::move(pack));
    }
    return config;
}

EndlessSaleConfig EndlessSaleConfig::Load() {
    std::set<int> ids;
    // The loop binds to a data member of the temporary database, which keeps the whole object
    // alive until the loop ends. A reference returned by a method such as Config() would not do
    // that.
    for (const nGame::nShop::StoreConfig& entry : nGame::nShop::StoreConfigDatabase::Load().totalConfig)
        ids.insert(entry.id);
    // This text is what gets logged when the asset cannot be loaded, since FromJsonText then never
    // runs to replace it.
    std::string error = "cannot be read";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<EndlessSaleConfig> config = text ? FromJsonText(*text, ASSET_KEY, ids, &error) : std::nullopt;
    if (!config) {
        GameLog::LogError(std::string("EndlessSaleConfig: ") + ASSET_KEY + " " + error + "; the endless sale is off");
        return EndlessSaleConfig{.packs = {}};
    }
    return *config;
}

}  // namespace KRV::Sale
