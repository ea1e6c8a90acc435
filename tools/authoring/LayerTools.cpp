/*
 * Edits a level's layers in place: appends numbered ones, recolours and reorders them, spreads
 * their contents over a grid and sets bar thickness. The calls that can refuse finish their checks
 * before the first write, so a refusal leaves the level as it was. The grid step looks up layer
 * orders to place group screws, so renumbering the layers beforehand changes which offset those
 * screws get.
 */
#include "authoring/LayerTools.h"

#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nLevel/LevelBuilder.h"

namespace studio::authoring {

namespace {

constexpr int MAX_LAYER_ORDER = 23;
constexpr int MAX_BAR_COLOR = 63;
constexpr size_t MAX_LAYERS = 64;
constexpr int FIRST_ORDER = 21;
constexpr int MAP_COLUMNS = 7;
constexpr float MAP_SPACING = 2.5f;
constexpr float THICK = 0.5f;
constexpr float THIN = 0.05f;

}  // namespace

Outcome GenerateLayer(LevelDef& level, int layerCount) {
    if (layerCount < 0) return Outcome::Fail("a count cannot be negative: " + std::to_string(layerCount));
    if (layerCount > MAX_LAYER_ORDER + 1)
        return Outcome::Fail("at most " + std::to_string(MAX_LAYER_ORDER + 1) + " layers: their orders run 0 to " +
                             std::to_string(MAX_LAYER_ORDER));
    // `layerCount` is known not to be negative here, so adding it to the unsigned size cannot wrap
    // round.
    if (level.layers.size() + layerCount > MAX_LAYERS)
        return Outcome::Fail("a level holds at most " + std::to_string(MAX_LAYERS) + " layers; it has " +
                             std::to_string(level.layers.size()));
    for (int i = 0; i < layerCount; ++i) {
        nGame::nLevel::LayerDef layer;
        layer.layerOrder = i;
        layer.barColor = i;
        level.layers.push_back(std::move(layer));
    }
    return {};
}

Outcome SetColorForAllLayer(LevelDef& level, int barColor) {
    if (barColor < 0 || barColor > MAX_BAR_COLOR)
        return Outcome::Fail("bar colour " + std::to_string(barColor) + " out of range (0 to " +
                             std::to_string(MAX_BAR_COLOR) + ")");
    // Exactly 22 layers still fit: the last one gets 21 - 21 = 0.
    if (level.layers.size() > FIRST_ORDER + 1)
        return Outcome::Fail(std::to_string(level.layers.size()) + " layers: the orders 21, 20, ... reach -1 after " +
                             std::to_string(FIRST_ORDER + 1) + " layers, and no layer can have order -1");
    int order = FIRST_ORDER;
    for (auto& layer : level.layers) {
        layer.barColor = barColor;
        layer.layerOrder = order--;
    }
    return {};
}

Outcome SetRandomColor(LevelDef& level, engine::RandomStream& rng) {
    for (auto& layer : level.layers)
        layer.barColor = rng.Range(0, nGame::nData::COLOR_TYPE_COUNT);
    return {};
}

Outcome SetMapSquare(LevelDef& level) {
    // Both divisions are done on integers before the cast. Layer 9 has column 9 mod 7 = 2 and row
    // 9 div 7 = 1, so its offset is (5, -2.5).
    auto offsetOf = [](size_t i) {
        return engine::Vector2{static_cast<float>(i % MAP_COLUMNS) * MAP_SPACING,
                               -static_cast<float>(i / MAP_COLUMNS) * MAP_SPACING};
    };
    for (size_t i = 0; i < level.layers.size(); ++i) {
        engine::Vector2 offset = offsetOf(i);
        for (auto& bar : level.layers[i].bars) {
            bar.pointA = bar.pointA + offset;
            bar.pointB = bar.pointB + offset;
            bar.position = bar.position + offset;
            for (auto& s : bar.screws)
                s.position = s.position + offset;
        }
    }
    // A special level's screws live in groups; each goes with the first layer of its order.
    for (auto& group : level.groups)
        for (auto& s : group.screws)
            for (size_t i = 0; i < level.layers.size(); ++i)
                if (level.layers[i].layerOrder == s.layer) {
                    s.position = s.position + offsetOf(i);
                    // Layers can share an order, for instance after GenerateLayer ran twice.
                    // Without the break such a screw would be moved once for every match.
                    break;
                }
    return {};
}

Outcome RunThickness(LevelDef& level) {
    for (auto& layer : level.layers)
        for (auto& bar : layer.bars) {
            // A rectangle bar is judged by the builder's own sprite for such bars, so whatever its
            // `shape` text holds plays no part.
            const std::string& sprite = bar.isRectShape ? nGame::nLevel::LevelBuilder::RECT_BAR_SPRITE : bar.shape;
            bar.thickness = sprite.find("ui_Shape_2") != std::string::npos ? THICK : THIN;
        }
    return {};
}

}  // namespace studio::authoring
