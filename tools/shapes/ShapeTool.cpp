/*
 * Recomputes or verifies the convex parts stored with the shapes of a catalogue file. RunShapes
 * picks the mode: Parts edits the JSON tree directly, passing each outline through ReadLoops,
 * DecomposeOutline and Points, and writes the tree back once every shape has succeeded. Check goes
 * through the game's own catalogue parser instead and compares areas, without writing. Both load
 * the whole text with ReadFile, and both return 2 for a file that cannot be read and 1 for bad
 * content.
 */
#include "shapes/ShapeTool.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Json.h"
#include "engine/physics/PolygonGeometry.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "shapes/ConvexDecomposition.h"

namespace studio {

using engine::Json;

namespace {

const char* USAGE =
    "usage: level-studio shapes parts FILE   recompute every shape's convex parts from its outline, in place\n"
    "       level-studio shapes check FILE   check every shape's parts against its outline\n";

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Four decimals keep the file readable and stable from run to run.
Json Points(const Polygon& p) {
    Json out = Json::array();
    for (auto v : p)
        out.push_back({std::round(v.x * 1e4) / 1e4, std::round(v.y * 1e4) / 1e4});
    return out;
}

// Turns JSON loops into polygons without reporting errors: a vertex that is not a pair of numbers
// is dropped, and a loop that is not an array still adds an empty polygon. That keeps later loops
// at their index, so a hole cannot move up and become the outer loop.
std::vector<Polygon> ReadLoops(const Json& loops) {
    std::vector<Polygon> out;
    if (!loops.is_array()) return out;
    for (const Json& loop : loops) {
        Polygon p;
        if (loop.is_array())
            for (const Json& v : loop)
                if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                    p.push_back({v[0].get<float>(), v[1].get<float>()});
        out.push_back(std::move(p));
    }
    return out;
}

int Parts(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) {
        std::cerr << "shapes: cannot read " << path << "\n";
        return 2;
    }
    auto root = engine::ParseJson(*text, path);
    if (!root || !root->is_object() || !(*root)["shapes"].is_array()) {
        std::cerr << "shapes: " << path << " is not a shape catalogue\n";
        return 1;
    }
    int failed = 0;
    for (Json& shape : (*root)["shapes"]) {
        std::string name = engine::JsonGet<std::string>(shape, "name", "?");
        std::string why;
        auto parts = DecomposeOutline(ReadLoops(shape["outline"]), &why);
        // A failed shape does not stop the walk, so one run reports them all; the count then
        // blocks the write below.
        if (!parts) {
            std::cout << "shape: " << name << " FAILED " << why << "\n";
            ++failed;
            continue;
        }
        Json list = Json::array();
        for (const Polygon& p : *parts)
            list.push_back(Points(p));
        shape["parts"] = list;
        std::cout << "shape: " << name << " parts=" << parts->size() << "\n";
    }
    if (failed) {
        std::cout << "shapes: failed=" << failed << " (file left unchanged)\n";
        return 1;
    }
    // Opening truncates the file, so this waits until every shape has its parts; the whole content
    // is in `root` by now.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::DumpJson(*root, 1) << "\n";
    std::cout << "shapes: written " << path << "\n";
    return out ? 0 : 1;
}

int Check(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) {
        std::cerr << "shapes: cannot read " << path << "\n";
        return 2;
    }
    std::vector<std::string> problems;
    auto catalogue = nGame::nLevel::BarShapeCatalogue::Parse(*text, path, &problems);
    for (const auto& p : problems)
        std::cout << "problem: " << p << "\n";
    if (!catalogue) return 1;
    int failed = 0;
    for (const auto& [name, shape] : catalogue->Shapes()) {
        // Part areas are summed with their sign, so parts of opposite winding cancel rather than
        // add up.
        float area = 0;
        for (const auto& part : shape.parts)
            area += engine::PolygonGeometry::SignedArea(part);
        float want = OutlineArea(shape.outline);
        // The tolerance is relative, with a floor for small outlines: an area of 50 may differ by
        // 0.05, an area of 0.2 by 0.001.
        bool ok = std::fabs(area - want) <= 1e-3f * std::max(1.0f, want);
        std::cout << "shape: " << name << (ok ? " ok" : " FAILED parts do not cover the outline")
                  << " parts=" << shape.parts.size() << "\n";
        failed += !ok;
    }
    std::cout << "shapes: checked=" << catalogue->Shapes().size() << " failed=" << failed << "\n";
    return failed ? 1 : 0;
}

}  // namespace

int RunShapes(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    if (args.size() != 2 || (args[0] != "parts" && args[0] != "check")) {
        std::cerr << USAGE;
        return 2;
    }
    return args[0] == "parts" ? Parts(args[1]) : Check(args[1]);
}

}  // namespace studio
