#include "validate/Validate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelValidator.h"
#include "solver/BoardModel.h"

namespace studio {

using nGame::nLevel::BarDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::LevelProblem;

namespace {

// A screw whose centre lies this close to the edge of the cover circle of a
// higher bar is neither clearly hidden nor clearly free: the bar settling a
// hair differently decides whether it can be tapped.
constexpr float HALF_HIDDEN_MARGIN = 0.05f;
// Two screws closer than this are drawn on top of each other.
constexpr float SAME_SPOT = 0.05f;
// The wood painter draws at most this many holes per bar (its numbered hole slots).
constexpr int MAX_DRAWN_HOLES = 63;
// The hammer's tutorial breaks a bar of the top-most layer from 10 down to 0.
constexpr int HAMMER_TUTORIAL_TOP_LAYER = 10;

// The board's room on screen. The game's camera has orthographic size 15 for
// screens up to 13:6 (height to width) and 18 beyond; the narrowest view is at
// 13:6 exactly, 15 / (13/6) = 6.92 units either side of the centre. The board
// stays below the holding row (y 4.5, a slot about a unit high) and so below
// the boxes and the top bar above it, and above the bottom of the view with
// room for a bar to swing down before it falls out.
constexpr float BOARD_HALF_WIDTH = 15.0f / (13.0f / 6.0f);
constexpr float BOARD_TOP = 4.5f - 0.6f;
constexpr float BOARD_BOTTOM = -15.0f + 0.6f;

std::string Idx(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

struct ScrewPath {
    std::string path;
    const nGame::nLevel::ScrewDef* def;
    const BarDef* bar;
};

std::vector<ScrewPath> ScrewPaths(const LevelDef& level) {
    std::vector<ScrewPath> out;
    for (size_t li = 0; li < level.layers.size(); ++li)
        for (size_t bi = 0; bi < level.layers[li].bars.size(); ++bi) {
            const BarDef& bar = level.layers[li].bars[bi];
            for (size_t si = 0; si < bar.screws.size(); ++si)
                out.push_back({Idx(Idx(Idx("layers", li) + ".bars", bi) + ".screws", si), &bar.screws[si], &bar});
        }
    for (size_t gi = 0; gi < level.groups.size(); ++gi)
        for (size_t si = 0; si < level.groups[gi].screws.size(); ++si)
            out.push_back({Idx(Idx("groups", gi) + ".screws", si), &level.groups[gi].screws[si], nullptr});
    return out;
}

// The corners of the bar as drawn in its authored pose.
std::vector<engine::Vector2> DrawnCorners(const BarDef& bar, const nGame::nLevel::BarShape* shape) {
    engine::Vector2 size = nGame::nLevel::LevelValidator::DrawnSize(bar, shape);
    engine::Vector2 centre = shape && !bar.isRectShape ? shape->bounds.Center() : engine::Vector2{};
    engine::Vector2 scale = bar.isRectShape ? engine::Vector2{1, 1} : bar.scale;
    engine::Vector2 position = bar.position;
    float angle = bar.rotation * 3.14159265f / 180.0f;
    if (bar.isRectShape) {
        position = (bar.pointA + bar.pointB) / 2;
        engine::Vector2 d = bar.pointA - bar.pointB;
        angle = d.Magnitude() < 1e-15f ? 0.0f : std::atan2(d.y, d.x);
    }
    std::vector<engine::Vector2> out;
    float c = std::cos(angle), s = std::sin(angle);
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            engine::Vector2 local{(centre.x + sx * size.x) * scale.x, (centre.y + sy * size.y) * scale.y};
            out.push_back({position.x + local.x * c - local.y * s, position.y + local.x * s + local.y * c});
        }
    return out;
}

}  // namespace

std::vector<LevelProblem> Validate(const LevelDef& level, int levelNumber) {
    std::vector<LevelProblem> out;
    const auto& shapes = nGame::nLevel::BarShapeCatalogue::Default();
    nGame::nLevel::LevelValidator::Validate(level, "", shapes, out);
    const bool loaderRefuses = !out.empty();
    auto add = [&](const std::string& field, std::string message) { out.push_back({"", field, std::move(message)}); };

    std::vector<ScrewPath> paths = ScrewPaths(level);
    std::vector<std::string> barPaths;  // in the board model's order
    for (size_t li = 0; li < level.layers.size(); ++li)
        for (size_t bi = 0; bi < level.layers[li].bars.size(); ++bi) {
            const BarDef& bar = level.layers[li].bars[bi];
            std::string path = Idx(Idx("layers", li) + ".bars", bi);
            barPaths.push_back(path);
            if (bar.screws.size() > static_cast<size_t>(MAX_DRAWN_HOLES))
                add(path + ".screws", std::to_string(bar.screws.size()) + " holes, but the wood draws at most " +
                                          std::to_string(MAX_DRAWN_HOLES));
            const auto* shape = bar.isRectShape ? nullptr : shapes.Find(bar.shape);
            if (!bar.isRectShape && !shape) continue;
            for (engine::Vector2 p : DrawnCorners(bar, shape))
                if (std::fabs(p.x) > BOARD_HALF_WIDTH || p.y > BOARD_TOP || p.y < BOARD_BOTTOM) {
                    char room[96];
                    std::snprintf(room, sizeof room, "x within %.2f of the centre, y from %.1f to %.1f",
                                  BOARD_HALF_WIDTH, BOARD_BOTTOM, BOARD_TOP);
                    add(path, std::string("the bar reaches outside the board's room on screen (") + room + ")");
                    break;
                }
        }

    if (levelNumber > 0) {
        const auto* hammer = nGame::nConfig::GameAllConfig::Instance().GetBooster(nGame::nConfig::TypeBooster::Hammer);
        if (hammer && hammer->levelUnlock == levelNumber) {
            bool target = false;
            for (const auto& layer : level.layers)
                target |= !layer.bars.empty() && layer.layerOrder >= 0 && layer.layerOrder <= HAMMER_TUTORIAL_TOP_LAYER;
            if (!target)
                add("layers", "the hammer unlocks on this level and its lesson breaks a bar on layer 0 to " +
                                  std::to_string(HAMMER_TUTORIAL_TOP_LAYER) + ", but there is none");
        }
    }

    // The geometric checks need the board model; a level the loader refuses stops here.
    if (loaderRefuses) return out;
    BoardModel model;
    std::string why;
    if (!model.Build(level, shapes, &why)) {
        add("", why);
        return out;
    }
    ScrewBits all;
    for (size_t i = 0; i < model.screws.size(); ++i)
        all.Set(static_cast<int>(i));
    std::vector<uint8_t> poses(model.bars.size());
    model.Poses(all, poses.data());

    // A special level's holes are its group screws on each bar.
    if (level.isSpecial)
        for (size_t b = 0; b < model.bars.size(); ++b)
            if (model.bars[b].pins.size() > static_cast<size_t>(MAX_DRAWN_HOLES))
                add(barPaths[b], std::to_string(model.bars[b].pins.size()) + " holes, but the wood draws at most " +
                                     std::to_string(MAX_DRAWN_HOLES));

    // A bar left on a pin straight below its centre of mass balances there instead of swinging down.
    for (size_t b = 0; b < model.bars.size(); ++b) {
        const ModelBar& bar = model.bars[b];
        if (!bar.hasMass) continue;
        b2Vec2 centre = b2Mul(bar.poses[0], bar.localCentre);
        for (int pin : bar.pins) {
            b2Vec2 v = centre - model.screws[size_t(pin)].position;
            if (BoardModel::BalancesAbove(v))
                add(paths[size_t(pin)].path,
                    "left alone on this screw its bar stands balanced above it and topples at no telling when");
        }
    }

    for (size_t i = 0; i < model.screws.size(); ++i) {
        const ModelScrew& s = model.screws[i];
        const std::string& path = paths[i].path;
        for (int t : model.stealers[i])
            add(path + ".position",
                "a tap at its centre picks screw " + std::to_string(model.screws[size_t(t)].id) + " on a higher layer");
        for (size_t j = 0; j < i; ++j)
            if ((model.screws[j].position - s.position).Length() < SAME_SPOT)
                add(path + ".position", "lies on screw " + std::to_string(model.screws[j].id));
        // Every pose a higher bar can rest in: as authored while two pins hold it, hanging below each pin.
        uint32_t mask = nGame::LayerMaskManager::GetBlockLayer(s.layer);
        for (size_t b = 0; b < model.bars.size(); ++b) {
            const ModelBar& bar = model.bars[b];
            int physicsLayer = nGame::LayerMaskManager::BAR0_LAYER + bar.layer;
            if (physicsLayer < 0 || physicsLayer > 31 || !(mask & (1u << physicsLayer))) continue;
            size_t first = bar.pins.size() >= 2 ? 0 : 1;
            for (size_t p = first; p < bar.poses.size(); ++p) {
                float d = model.Distance(int(i), int(b), int(p));
                if (std::fabs(d - BoardModel::BLOCK_RADIUS) >= HALF_HIDDEN_MARGIN) continue;
                char gap[16];
                std::snprintf(gap, sizeof gap, "%.2f", d);
                add(path + ".position",
                    "half hidden by a bar on layer " + std::to_string(bar.layer) +
                        (p == 0 ? std::string(" as authored")
                                : " hanging from screw " + std::to_string(model.screws[size_t(bar.pins[p - 1])].id)) +
                        ": its edge passes " + gap + " from the centre");
                break;
            }
        }
    }

    if (levelNumber == 1 && !model.screws.empty()) {
        const ModelScrew& first = model.screws[0];
        const auto& def = *paths[0].def;
        const std::string& path = paths[0].path;
        if (model.Covered(0, poses.data())) add(path, "level 1's first screw must not be covered");
        if (!model.HitPicks(0, all)) add(path, "level 1's first screw must be the one a tap on it picks");
        bool blockers = def.isIce || def.isShutter || def.isBomb || def.keyScrew != 0 || !def.chainScrews.empty() ||
                        def.linkScrew != 0 || first.rope >= 0 || def.swapScrew != 0 || first.chainMaster >= 0 ||
                        std::any_of(model.screws.begin(), model.screws.end(),
                                    [](const ModelScrew& m) { return m.swapPartner == 0; });
        if (blockers) add(path, "level 1's first screw must carry no blocker");
    }
    return out;
}

}  // namespace studio
