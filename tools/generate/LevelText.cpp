#include "generate/LevelText.h"

#include <fstream>

#include "engine/Json.h"

namespace studio {

// Placeholder until the studio's level writer lands.
bool WriteLevelFile(const nGame::nLevel::LevelDef& level, const std::string& path, std::string& problem) {
    using engine::Json;
    Json root = {{"version", 1}, {"slotCount", level.slotCount}};
    Json boxes = Json::array();
    for (auto& b : level.boxes)
        boxes.push_back({{"color", b.screwId}, {"shapes", b.shapes}});
    root["boxes"] = boxes;
    Json layers = Json::array();
    for (auto& l : level.layers) {
        Json bars = Json::array();
        for (auto& b : l.bars) {
            Json bar;
            if (b.isRectShape) {
                bar["pointA"] = {b.pointA.x, b.pointA.y};
                bar["pointB"] = {b.pointB.x, b.pointB.y};
                bar["xPadding"] = b.xPadding;
                bar["yPadding"] = b.yPadding;
            } else {
                bar["shape"] = b.shape;
                bar["position"] = {b.position.x, b.position.y};
                bar["rotation"] = b.rotation;
            }
            Json screws = Json::array();
            for (auto& s : b.screws)
                screws.push_back(
                    {{"id", s.id}, {"position", {s.position.x, s.position.y}}, {"color", s.color}, {"shape", s.shape}});
            bar["screws"] = screws;
            bars.push_back(bar);
        }
        layers.push_back({{"layerOrder", l.layerOrder}, {"barColor", l.barColor}, {"bars", bars}});
    }
    root["layers"] = layers;
    std::ofstream out(path);
    out << engine::DumpJson(root, 2) << "\n";
    if (!out) {
        problem = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace studio
