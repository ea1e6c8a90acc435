#pragma once
// The named bar shapes of assets/data/bar-shapes.json: each an outline for
// drawing (an outer loop, then any holes) and convex parts of at most eight
// vertices for the physics, all in the bar's local space. Levels name their
// shapes; rectangle bars need no entry.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace nGame::nLevel {

using Polygon = std::vector<engine::Vector2>;

struct BarShape {
    std::string name;
    std::vector<Polygon> outline;  // outline[0] is the outer loop, the rest are holes
    std::vector<Polygon> parts;    // convex, counter-clockwise, 3 to 8 vertices each
    engine::Rect bounds;           // of the outer loop: the drawn size and centre
    bool Contains(engine::Vector2 local) const;
};

class BarShapeCatalogue {
public:
    inline static const std::string ASSET_KEY = "data/bar-shapes.json";
    inline static constexpr int FORMAT_VERSION = 1;

    // The game's catalogue, loaded once from the asset folder; empty (with a
    // logged error) when the asset is missing or broken.
    static const BarShapeCatalogue& Default();
    // Parses catalogue text; every problem goes to `problems` and yields nullopt.
    static std::optional<BarShapeCatalogue> Parse(std::string_view text, std::string_view source,
                                                  std::vector<std::string>* problems);

    const BarShape* Find(const std::string& name) const;
    const std::map<std::string, BarShape>& Shapes() const { return shapes; }
    void Add(BarShape shape);

private:
    std::map<std::string, BarShape> shapes;
};

}  // namespace nGame::nLevel
