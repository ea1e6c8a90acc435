/*
 * Loads the colour records from the JSON asset on first use and serves lookups from memory
 * afterwards. All goes through Init, so GetConfig works whether or not Init was called earlier.
 */
#include "game/nGame/nData/GameColorConfig.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace nGame::nData {

using engine::Json;

namespace {
engine::Color ReadColor(const Json& j, const char* key) {
    engine::Color c;
    std::string text = engine::JsonGet<std::string>(j, key, "");
    if (!engine::Color::TryParseHtml(text.c_str(), c))
        engine::Log::Error("GameColorConfig: '{}' is not a colour: '{}'", key, text);
    return c;
}
}  // namespace

// The optional tells "not loaded yet" apart from "loaded but empty".
std::optional<std::vector<GameColorConfig>>& GameColorConfig::Loaded() {
    static std::optional<std::vector<GameColorConfig>> all;
    return all;
}

void GameColorConfig::Init() {
    if (Loaded()) return;
    std::vector<GameColorConfig> out;
    if (auto json = engine::LoadJson(RESOURCE_PATH); json && json->is_array()) {
        for (const Json& j : *json) {
            GameColorConfig c;
            // A record without a type gets -1, which matches no eColorType value, so a lookup by a
            // real colour passes over it.
            c.type = static_cast<eColorType>(engine::JsonGet<int>(j, "type", -1));
            c.colorScrew = ReadColor(j, "colorScrew");
            c.colorPanel = ReadColor(j, "colorPanel");
            c.screw = engine::JsonGet(j, "screw", "");
            c.boxTop = engine::JsonGet(j, "boxTop", "");
            c.boxBottom = engine::JsonGet(j, "boxBottom", "");
            c.bomb = engine::JsonGet(j, "bomb", "");
            out.push_back(std::move(c));
        }
    } else {
        engine::Log::Error("GameColorConfig: no colour records at '{}'", RESOURCE_PATH);
    }
    // Stored even when loading failed: the list is then empty, lookups give nullptr, and the asset
    // is not tried again on every call.
    Loaded() = std::move(out);
}

const std::vector<GameColorConfig>& GameColorConfig::All() {
    Init();
    return *Loaded();
}

const GameColorConfig* GameColorConfig::GetConfig(int type) {
    // The returned pointer stays usable because the list is not changed once Init has filled it.
    for (const GameColorConfig& c : All())
        if (static_cast<int>(c.type) == type) return &c;
    return nullptr;
}

}  // namespace nGame::nData
