/*
 * Rounds the positions stored in a level file to a grid. RunGridSnap parses the command line,
 * reads the level, passes it to GridSnapLevel and writes it back, to the same file or to the one
 * named by --out. GridSnapLevel edits the level in place, visiting bars, their screws and the
 * screws in groups, while the Snap helper counts the points that moved.
 */
#include "snap/GridSnapLevel.h"

#include <iostream>
#include <string>
#include <vector>

#include "authoring/AuthoringCommand.h"
#include "lib/qvm/Snapping.h"

namespace studio {

namespace {
void Snap(engine::Vector2& p, float grid, GridSnapResult& r) {
    const engine::Vector2 to{lib::qvm::GridSnap::Snap(p.x, grid), lib::qvm::GridSnap::Snap(p.y, grid)};
    // A point counts once even when both coordinates change.
    if (to != p) ++r.moved;
    p = to;
}
}  // namespace

GridSnapResult GridSnapLevel(nGame::nLevel::LevelDef& level, float grid) {
    GridSnapResult r;
    // Written this way so that NaN is turned away along with zero and negative steps.
    if (!(grid > 0)) return r;
    for (auto& layer : level.layers)
        for (auto& bar : layer.bars) {
            // A rectangle is snapped by its two ends separately, so its length can change: on a
            // grid of 1, ends at 0.4 and 2.6 go to 0 and 3.
            if (bar.isRectShape) {
                Snap(bar.pointA, grid, r);
                Snap(bar.pointB, grid, r);
            } else {
                Snap(bar.position, grid, r);
            }
            for (auto& screw : bar.screws)
                Snap(screw.position, grid, r);
        }
    for (auto& group : level.groups)
        for (auto& screw : group.screws)
            Snap(screw.position, grid, r);
    return r;
}

int RunGridSnap(const std::vector<std::string>& args) {
    const char* usage =
        "usage: level-studio grid-snap SIZE FILE [--out FILE]\n"
        "  every screw, shape bar and rectangle end point of the level to the nearest multiple\n"
        "  of SIZE (halves to even); the file changes in place unless --out names another\n";
    std::vector<std::string> positional;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << usage;
            return 0;
        }
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "grid-snap: unknown option '" << args[i] << "'\n" << usage;
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << usage;
        return 2;
    }
    float grid = 0;
    size_t used = 0;
    try {
        grid = std::stof(positional[0], &used);
    } catch (...) {
        used = 0;
    }
    // stof stops at the first character it cannot use, so `0.5x` gives used = 3 against a size of
    // 4 and is refused. An empty SIZE makes both 0, but grid is then still 0 and fails the next
    // test.
    if (used != positional[0].size() || !(grid > 0) || grid > 1000) {
        std::cerr << "grid-snap: SIZE is a grid step above 0 and at most 1000, got '" << positional[0] << "'\n";
        return 2;
    }
    auto level = ReadLevelFile(positional[1]);
    if (!level) return 2;
    const GridSnapResult r = GridSnapLevel(*level, grid);
    std::cout << "moved: " << r.moved << "\n";
    return WriteLevelFile("grid-snap", out.empty() ? positional[1] : out, *level) ? 0 : 1;
}

}  // namespace studio
