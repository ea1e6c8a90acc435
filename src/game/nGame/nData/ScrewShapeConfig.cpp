/*
 * Reads the screw shape records from a JSON array the first time they are asked for and keeps them
 * in one static list. Lookups scan that list from the front and return pointers into it, or null
 * when no record matches.
 */
#include "game/nGame/nData/ScrewShapeConfig.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace nGame::nData {

std::optional<std::vector<ScrewShapeConfig>>& ScrewShapeConfig::Loaded() {
    static std::optional<std::vector<ScrewShapeConfig>> all;
    return all;
}

void ScrewShapeConfig::Init() {
    // A failed load also stores an empty list, so the error is logged once and the asset is not
    // read again.
    if (Loaded()) return;
    std::vector<ScrewShapeConfig> out;
    if (auto json = engine::LoadJson(RESOURCE_PATH); json && json->is_array()) {
        for (const engine::Json& j : *json) {
            ScrewShapeConfig c;
            c.type = static_cast<eScrewShape>(engine::JsonGet<int>(j, "type", -1));
            c.sprite = engine::JsonGet(j, "sprite", "");
            out.push_back(std::move(c));
        }
    } else {
        engine::Log::Error("ScrewShapeConfig: no shape records at '{}'", RESOURCE_PATH);
    }
    Loaded() = std::move(out);
}

const std::vector<ScrewShapeConfig>& ScrewShapeConfig::All() {
    Init();
    return *Loaded();
}

const ScrewShapeConfig* ScrewShapeConfig::GetConfig(int type) {
    for (const ScrewShapeConfig& c : All())
        if (static_cast<int>(c.type) == type) return &c;
    return nullptr;
}

}  // namespace nGame::nData
