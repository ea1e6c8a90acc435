/*
 * Checks a loaded level as a whole and appends a problem for each broken rule, carrying on after
 * the first. Validate gathers the screws of bars and groups into one flat list and indexes it by
 * id; the passes over ropes, locks, wires, chains and box balance all work from that list. Checks
 * of groups against bars come last and run for special levels only. The geometry helpers place a
 * bar as it stands at level start, so both position checks share one containment test.
 */
#include "game/nGame/nLevel/LevelValidator.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/physics/PolygonGeometry.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nLevel/FallLine.h"

namespace nGame::nLevel {

using engine::Vector2;

std::string ScrewBoxData::ScrewColor() const {
    return nData::ColorName(screwId);
}

namespace {

// %g keeps six significant digits and drops trailing zeros, so -7.50 reads as -7.5. The longest
// such text fits the buffer easily.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Idx(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Spells the path as the level file nests it: BarPath(0, 2) gives "layers[0].bars[2]".
std::string BarPath(size_t layer, size_t bar) {
    return Idx(Idx("layers", layer) + ".bars", bar);
}

// A screw wherever it sits in the file; the field path that names it is
// spelled out only for a problem.
struct ScrewAt {
    // Points into the level handed to Validate, so a ScrewAt must not outlive it.
    const ScrewDef* def;
    size_t layer, bar, index;  // layer == NO_LAYER: index of a screw of group `bar`
    static constexpr size_t NO_LAYER = static_cast<size_t>(-1);
    std::string Path() const {
        if (layer == NO_LAYER) return Idx(Idx("groups", bar) + ".screws", index);
        return Idx(BarPath(layer, bar) + ".screws", index);
    }
};

// Positive degrees turn counter-clockwise: (1, 0) turned by 90 becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The pose a bar gets at level start: rectangle bars lie between their ends.
void BarPose(const BarDef& bar, Vector2& position, float& rotation, Vector2& scale) {
    if (!bar.isRectShape) {
        position = bar.position;
        rotation = bar.rotation;
        scale = bar.scale;
        return;
    }
    // Ends at (3, 0) and (1, 0) give position (2, 0) and rotation 0. Swapping them gives 180
    // degrees, which covers the same rectangle. Ends that coincide have no direction, so they get
    // rotation 0.
    position = (bar.pointA + bar.pointB) / 2;
    Vector2 d = bar.pointA - bar.pointB;
    rotation = d.Magnitude() < 1e-15f ? 0.0f : std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    // A rectangle's size comes from its ends and padding in DrawnSize, so the bar's own scale is
    // not applied.
    scale = {1, 1};
}

}  // namespace

// Size along the bar's own axes, before scale. A rectangle with ends 2 apart, xPadding 0.5 and
// yPadding 0.4 measures 2.5 by 0.4. A missing catalogue shape gives zero size.
Vector2 LevelValidator::DrawnSize(const BarDef& bar, const BarShape* shape) {
    if (bar.isRectShape) return {Vector2::Distance(bar.pointA, bar.pointB) + bar.xPadding, bar.yPadding};
    return shape ? Vector2{shape->bounds.width, shape->bounds.height} : Vector2{};
}

// Brings the world point into the bar's own space by undoing the pose in reverse: move, then turn,
// then scale. The test there needs no rotated geometry, and a point exactly on the box edge counts
// as inside.
bool LevelValidator::BarContains(const BarDef& bar, const BarShape* shape, Vector2 world) {
    Vector2 position, scale;
    float rotation;
    BarPose(bar, position, rotation, scale);
    Vector2 local = Rotate(world - position, -rotation);
    // A bar squashed flat on either axis covers no area, and the division below would blow up.
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    local = {local.x / scale.x, local.y / scale.y};
    // Such a bar is tested against the shape's real outline; the others use the bounding box
    // below.
    if (bar.isUpdateCollider) return shape && shape->Contains(local);
    Vector2 size = DrawnSize(bar, shape);
    // A catalogue shape's bounds need not be centred on its origin, so their centre is the
    // reference. A rectangle is centred on its pose already.
    Vector2 centre = shape && !bar.isRectShape ? shape->bounds.Center() : Vector2{};
    return std::fabs(local.x - centre.x) <= size.x / 2 && std::fabs(local.y - centre.y) <= size.y / 2;
}

// Only appends to `out`: entries already there stay, and no new ones means the level passed.
void LevelValidator::Validate(const LevelDef& level, const std::string& file, const BarShapeCatalogue& shapes,
                              LevelProblems& out) {
    auto add = [&](const std::string& field, std::string message) { out.push_back({file, field, std::move(message)}); };

    // Every screw, in level order, with where it sits.
    std::vector<ScrewAt> screws;
    for (size_t li = 0; li < level.layers.size(); ++li) {
        const LayerDef& layer = level.layers[li];
        for (size_t bi = 0; bi < layer.bars.size(); ++bi) {
            const BarDef& bar = layer.bars[bi];
            // A bar there would leave the board on the first physics step.
            Vector2 pose, scale;
            float rotation;
            BarPose(bar, pose, rotation, scale);
            if (pose.y <= FallLine::For(level.isSpecial))
                add(BarPath(li, bi) + ".position", "the bar starts at y " + Num(pose.y) +
                                                       ", at or below the fall line y " +
                                                       Num(FallLine::For(level.isSpecial)));
            const BarShape* shape = nullptr;
            if (!bar.isRectShape) {
                shape = shapes.Find(bar.shape);
                if (!shape) add(BarPath(li, bi) + ".shape", "unknown shape '" + bar.shape + "'");
            }
            for (size_t si = 0; si < bar.screws.size(); ++si) {
                const ScrewDef& s = bar.screws[si];
                // Pushed before the position check, because that check takes its path from
                // screws.back().
                screws.push_back({&s, li, bi, si});
                // With an unknown shape there is nothing to test against. The shape is reported
                // once instead of once more for each screw on the bar.
                if ((shape || bar.isRectShape) && !BarContains(bar, shape, s.position))
                    add(screws.back().Path() + ".position", "the screw lies outside its bar");
            }
        }
    }
    // Group screws follow all bar screws, so an id shared between the two kinds is reported on the
    // group's screw. They join the id, reference and balance checks even when the level is not
    // special.
    for (size_t gi = 0; gi < level.groups.size(); ++gi)
        for (size_t si = 0; si < level.groups[gi].screws.size(); ++si)
            screws.push_back({&level.groups[gi].screws[si], ScrewAt::NO_LAYER, gi, si});

    // Ids.
    std::unordered_map<int, size_t> byId;
    for (size_t i = 0; i < screws.size(); ++i) {
        // emplace keeps the first holder. With ids 5, 7, 5 the third screw is reported against the
        // first, and later references to 5 resolve to the first.
        auto [it, fresh] = byId.emplace(screws[i].def->id, i);
        if (!fresh)
            add(screws[i].Path() + ".id",
                "id " + std::to_string(screws[i].def->id) + " is already used by " + screws[it->second].Path());
    }
    // The returned pointer leads into `screws`, so that vector must not grow from here on.
    auto find = [&](int id) -> const ScrewAt* {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : &screws[it->second];
    };
    // A reference must name another, existing screw.
    auto target = [&](const ScrewAt& from, const std::string& field, int id) -> const ScrewAt* {
        // 0 means the field names no screw, which is no problem.
        if (id == 0) return nullptr;
        if (id == from.def->id) {
            add(from.Path() + "." + field, "refers to the screw itself");
            return nullptr;
        }
        const ScrewAt* t = find(id);
        if (!t) add(from.Path() + "." + field, "no screw has id " + std::to_string(id));
        return t;
    };

    // These run backwards, from the named screw to those naming it, so a screw claimed twice shows
    // as a list longer than one.
    std::map<int, std::vector<int>> ropeNamedBy, keyNamedBy, swapNamedBy, chainedBy;
    std::map<int, std::vector<int>> waitsFor;  // a screw that cannot leave before these have
    for (const ScrewAt& s : screws) {
        const ScrewDef& d = *s.def;
        int blockers = int(d.isIce) + int(d.isShutter) + int(d.isBomb);
        if (blockers > 1) add(s.Path(), "a screw carries at most one of isIce, isShutter and isBomb");

        if (const ScrewAt* t = target(s, "linkScrew", d.linkScrew)) {
            ropeNamedBy[t->def->id].push_back(d.id);
            // Both ends may name each other, unlike a wire: 1 to 2 and 2 to 1 is one rope. 1 to 2
            // with 2 to 3 is reported on screw 1.
            if (t->def->linkScrew != 0 && t->def->linkScrew != d.id)
                add(s.Path() + ".linkScrew", "screw " + std::to_string(t->def->id) + " is tied to screw " +
                                                 std::to_string(t->def->linkScrew) + " already");
        }
        if (const ScrewAt* t = target(s, "keyScrew", d.keyScrew)) {
            keyNamedBy[t->def->id].push_back(d.id);
            // The locked screw waits for the one that carries its key.
            waitsFor[d.id].push_back(t->def->id);
        }
        if (const ScrewAt* t = target(s, "swapScrew", d.swapScrew)) {
            swapNamedBy[t->def->id].push_back(d.id);
            if (t->def->swapScrew == d.id)
                add(s.Path() + ".swapScrew", "the wire is authored on both screws; name the partner on one side only");
            else if (t->def->swapScrew != 0)
                add(s.Path() + ".swapScrew", "screw " + std::to_string(t->def->id) + " has a wire of its own");
        }
        std::set<int> seen;
        for (size_t k = 0; k < d.chainScrews.size(); ++k) {
            std::string field = Idx("chainScrews", k);
            int id = d.chainScrews[k];
            if (!seen.insert(id).second) {
                add(s.Path() + "." + field, "screw " + std::to_string(id) + " is chained twice");
                // Skipping the repeat also keeps the master out of chainedBy twice, which would
                // wrongly report the screw as chained to more than one master.
                continue;
            }
            if (const ScrewAt* t = target(s, field, id)) {
                chainedBy[t->def->id].push_back(d.id);
                // The master waits for each screw chained to it, so chains and locks feed the same
                // search for circles.
                waitsFor[d.id].push_back(t->def->id);
            }
        }
    }
    for (auto& [id, from] : ropeNamedBy)
        if (from.size() > 1) add(find(id)->Path(), "tied by rope to more than one screw");
    // A rope pair leaves in one move: neither end may wait on a lock or on chains.
    for (const ScrewAt& s : screws) {
        const ScrewDef& d = *s.def;
        // Self-references and unknown ids were reported above and are passed over here.
        const ScrewAt* t = d.linkScrew != d.id ? find(d.linkScrew) : nullptr;
        if (!t) continue;
        // The partner may not name the rope itself, so both ends are checked from the side that
        // does.
        for (const ScrewAt* end : {&s, t}) {
            if (end->def->keyScrew != 0) add(end->Path(), "a roped screw cannot be locked");
            if (!end->def->chainScrews.empty()) add(end->Path(), "a roped screw cannot be a chain master");
        }
    }
    // The wire trades colours only; the shapes must match or the boxes no longer balance.
    for (const ScrewAt& s : screws) {
        const ScrewDef& d = *s.def;
        const ScrewAt* t = d.swapScrew != d.id ? find(d.swapScrew) : nullptr;
        if (t && t->def->shape != d.shape) add(s.Path() + ".swapScrew", "wired screws must have the same shape");
    }
    for (auto& [id, from] : keyNamedBy)
        if (from.size() > 1) add(find(id)->Path(), "carries the key of more than one lock");
    for (auto& [id, from] : swapNamedBy)
        if (from.size() > 1) add(find(id)->Path(), "wired to more than one screw");
    for (auto& [id, from] : chainedBy)
        if (from.size() > 1) add(find(id)->Path(), "chained to more than one master");

    // Chains and locks whose screws wait for each other can never leave. An
    // explicit stack: a long chain of locks must not run the stack out.
    std::map<int, int> state;  // 0 unseen, 1 on the path, 2 done
    for (const ScrewAt& s : screws) {
        if (state[s.def->id] != 0) continue;
        bool cycle = false;
        // Each entry is a screw id and the index of its next edge to follow, which is what a
        // recursive search would keep in its frame.
        std::vector<std::pair<int, size_t>> stack{{s.def->id, 0}};
        state[s.def->id] = 1;
        while (!stack.empty() && !cycle) {
            auto& [id, next] = stack.back();
            const std::vector<int>& edges = waitsFor[id];
            if (next == edges.size()) {
                state[id] = 2;
                stack.pop_back();
                continue;
            }
            // The index must advance before the push below: push_back may move the stack's storage
            // and leave `id` and `next` dangling.
            int to = edges[next++];
            // Meeting a screw still on the path closes a circle. If 1 waits for 2, 2 for 3 and 3
            // for 1, the path is 1, 2, 3 when the edge back to 1 is found. A screw in state 2 is
            // merely shared and needs no second visit.
            if (state[to] == 1)
                cycle = true;
            else if (state[to] == 0) {
                state[to] = 1;
                stack.push_back({to, 0});
            }
        }
        // After a circle the path is still on the stack. Marking it done keeps its other screws
        // from reporting the same circle again.
        for (auto& [id, next] : stack)
            state[id] = 2;
        if (cycle) add(s.Path(), "its chains or locks wait on each other in a circle, so none of them can ever leave");
    }

    // Screws and box slots balance per colour and shape.
    std::map<std::pair<int, int>, int> screwCount, slotCount;
    for (const ScrewAt& s : screws)
        ++screwCount[{s.def->color, s.def->shape}];
    for (const ScrewBoxData& box : level.boxes)
        for (int shape : box.shapes)
            ++slotCount[{box.screwId, shape}];
    // The union of both sides, so a pair found only among screws or only among slots is compared
    // too; operator[] supplies 0 for the missing side. Three screws with no slot then read as 3
    // against 0.
    std::set<std::pair<int, int>> keys;
    for (auto& [k, n] : screwCount)
        keys.insert(k);
    for (auto& [k, n] : slotCount)
        keys.insert(k);
    for (const auto& k : keys) {
        int a = screwCount[k], b = slotCount[k];
        if (a != b)
            add("boxes", std::string(nData::ColorName(k.first)) + " " + nData::ScrewShapeName(k.second) + ": " +
                             std::to_string(a) + " screws but " + std::to_string(b) + " box slots");
    }

    if (level.isTimeCounterLevel && level.timeLimit < 1)
        add("timeLimit", "a timed level needs a time limit of 1 s or more");

    if (!level.isSpecial) return;

    // Special levels: groups pin the bars that carry their id.
    std::map<int, size_t> groupIndex;
    for (size_t gi = 0; gi < level.groups.size(); ++gi)
        if (!groupIndex.emplace(level.groups[gi].groupID, gi).second)
            add(Idx("groups", gi) + ".groupID",
                "group " + std::to_string(level.groups[gi].groupID) + " is listed twice");
    if (level.groups.empty()) add("groups", "a special level needs at least one group");
    std::map<int, int> barsOfGroup;
    for (size_t li = 0; li < level.layers.size(); ++li)
        for (size_t bi = 0; bi < level.layers[li].bars.size(); ++bi) {
            const BarDef& bar = level.layers[li].bars[bi];
            for (size_t k = 0; k < bar.groupIds.size(); ++k) {
                if (!groupIndex.count(bar.groupIds[k]))
                    add(Idx(Idx(Idx("layers", li) + ".bars", bi) + ".groupIds", k),
                        "no group has id " + std::to_string(bar.groupIds[k]));
                // Unknown ids are counted as well, but only ids of listed groups are looked up,
                // and only zero or not matters.
                ++barsOfGroup[bar.groupIds[k]];
            }
        }
    for (size_t gi = 0; gi < level.groups.size(); ++gi) {
        const LevelGroupDef& group = level.groups[gi];
        if (!barsOfGroup[group.groupID]) add(Idx("groups", gi), "no bar belongs to this group");
        for (size_t si = 0; si < group.screws.size(); ++si) {
            const ScrewDef& s = group.screws[si];
            // One bar is enough, on any layer the screw reaches.
            bool pins = false;
            for (const LayerDef& layer : level.layers)
                for (const BarDef& bar : layer.bars) {
                    bool inGroup = false;
                    for (int id : bar.groupIds)
                        inGroup |= id == group.groupID;
                    // A screw reaches its own layer and those below: with layer 3 it can pin bars
                    // of layerOrder 3 or 1, but not 4.
                    if (!inGroup || s.layer < layer.layerOrder) continue;
                    const BarShape* shape = bar.isRectShape ? nullptr : shapes.Find(bar.shape);
                    if ((shape || bar.isRectShape) && BarContains(bar, shape, s.position)) pins = true;
                }
            if (!pins)
                add(Idx(Idx("groups", gi) + ".screws", si) + ".position",
                    "the screw lies on no bar of its group at its layer or below, so it pins nothing");
        }
    }
}

}  // namespace nGame::nLevel
