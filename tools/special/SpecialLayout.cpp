#include "special/SpecialLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "authoring/AuthoringLevel.h"
#include "game/nGame/nLevel/LevelValidator.h"

namespace studio::special {

using engine::Vector2;
using nGame::nLevel::BarDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::LevelGroupDef;
using nGame::nLevel::ScrewDef;

namespace {

constexpr float PI = 3.14159265f;
// Where the figures sit: the middle of the board's room below the holding row.
constexpr float CENTRE_Y = -4.5f;
// Screws closer than this are hard to tell apart under a finger (a screw is a unit wide).
constexpr float MIN_SCREW_GAP = 1.3f;
// Meeting points closer than this are one spot (a bar's end on another bar's end).
constexpr float SAME_SPOT = 0.35f;
// A screw keeps this far from the edge of a bar it does not lie on, so no wood
// edge runs under half its head.
constexpr float EDGE_CLEARANCE = 0.5f;
// Share of meeting points whose screw pins every bar there; the others sit
// deeper, under the top bar, and wait for it to go.
constexpr float TOP_SHARE = 0.5f;
constexpr size_t MIN_SCREWS = 9;
constexpr size_t MAX_SCREWS = 33;

Vector2 Round(Vector2 p) {
    return {std::round(p.x * 100.0f) / 100.0f, std::round(p.y * 100.0f) / 100.0f};
}

Vector2 Polar(float radius, float degrees, Vector2 centre = {0, CENTRE_Y}) {
    float r = degrees * PI / 180.0f;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

FigureBar Bar(Vector2 a, Vector2 b, int layer, std::vector<int> groups) {
    return FigureBar{a, b, layer, std::move(groups)};
}

// A wheel: spokes through the hub on layers of their own, a rim of short bars
// joining their ends on the top layer. The hub screw holds every spoke.
std::vector<FigureBar> Wheel(engine::RandomStream& rng) {
    std::vector<FigureBar> out;
    const int spokes = 5;
    const float radius = rng.Range(4.0f, 4.6f);
    // Five spokes and a rim of ten: none of them stands upright (a bar straight
    // up on one screw would balance there).
    const float turn = rng.Range(-5.0f, 5.0f);
    for (int i = 0; i < spokes; ++i) {
        float a = turn + i * 180.0f / spokes;
        out.push_back(Bar(Polar(radius, a), Polar(radius, a + 180), i, {1}));
    }
    for (int i = 0; i < 2 * spokes; ++i) {
        float a = turn + i * 180.0f / spokes;
        out.push_back(Bar(Polar(radius, a), Polar(radius, a + 180.0f / spokes), spokes, {1}));
    }
    return out;
}

// A lattice: three rows under three columns, two braces across the corners
// on top, the whole turned so that no bar stands upright.
std::vector<FigureBar> Lattice(engine::RandomStream& rng) {
    std::vector<FigureBar> out;
    const float step = rng.Range(2.3f, 2.6f);
    const float reach = step + rng.Range(1.4f, 1.8f);
    const float turn = (rng.Range(0, 2) == 0 ? 1.0f : -1.0f) * rng.Range(20.0f, 27.0f);
    const Vector2 c{0, CENTRE_Y};
    auto at = [&](float x, float y) {
        float r = turn * PI / 180.0f;
        return Vector2{c.x + x * std::cos(r) - y * std::sin(r), c.y + x * std::sin(r) + y * std::cos(r)};
    };
    for (int i = -1; i <= 1; ++i)
        out.push_back(Bar(at(-reach, i * step), at(reach, i * step), 0, {1}));
    for (int i = -1; i <= 1; ++i)
        out.push_back(Bar(at(i * step, -reach), at(i * step, reach), 1, {1}));
    const bool rising = rng.Range(0, 2) == 0;
    out.push_back(Bar(at(-step, -step), at(step, step), rising ? 2 : 3, {1}));
    out.push_back(Bar(at(-step, step), at(step, -step), rising ? 3 : 2, {1}));
    return out;
}

// A hexagon: an outer ring and an inner one, tied by three long diameters.
std::vector<FigureBar> Hexagon(engine::RandomStream& rng) {
    std::vector<FigureBar> out;
    const float outer = rng.Range(4.8f, 5.4f);
    const float inner = outer * rng.Range(0.45f, 0.52f);
    // Corners left and right, so the diameters and sides all lean.
    const float turn = rng.Range(-8.0f, 8.0f);
    for (int i = 0; i < 6; ++i) {
        float a = turn + i * 60.0f;
        out.push_back(Bar(Polar(outer, a), Polar(outer, a + 60), 0, {1}));
        out.push_back(Bar(Polar(inner, a), Polar(inner, a + 60), 1, {1}));
    }
    for (int i = 0; i < 3; ++i) {
        float a = turn + i * 60.0f;
        out.push_back(Bar(Polar(outer, a), Polar(outer, a + 180), 2 + i, {1}));
    }
    return out;
}

// Two bridges: each a pair of chords with a zigzag of struts between them
// (leaning, so none stands upright), one bridge above the other, each in a
// group of its own.
std::vector<FigureBar> Bridges(engine::RandomStream& rng) {
    std::vector<FigureBar> out;
    const float half = rng.Range(1.1f, 1.3f);  // half the height of a bridge
    const float bay = rng.Range(1.35f, 1.5f);  // half the width of a strut's foot
    const float gap = rng.Range(3.1f, 3.5f);   // from the middle to each bridge
    const float reach = 3 * bay + rng.Range(1.4f, 1.5f);
    const bool mirrored = rng.Range(0, 2) == 0;
    for (int k = 0; k < 2; ++k) {
        const float y = CENTRE_Y + (k == 0 ? gap : -gap);
        const int group = k + 1;
        const int base = 3 * k;
        out.push_back(Bar({-reach, y - half}, {reach, y - half}, base, {group}));
        out.push_back(Bar({-reach + bay, y + half}, {reach - bay, y + half}, base, {group}));
        // Feet at -3, -1, 1, 3 bays below, heads at -2, 0, 2 above.
        const float flip = (mirrored == (k == 0)) ? 1.0f : -1.0f;
        for (int i = 0; i < 6; ++i) {
            float foot = (-3 + 2 * ((i + 1) / 2)) * bay, head = (-2 + 2 * (i / 2)) * bay;
            out.push_back(Bar({foot * flip, y - half}, {head * flip, y + half}, base + 1 + i % 2, {group}));
        }
    }
    return out;
}

// A star of two triangles: the lower one's corners hold it alone, where its
// sides cross the upper triangle they sit beneath it; a small asterisk of its
// own group in the middle on top.
std::vector<FigureBar> TwoTriangles(engine::RandomStream& rng) {
    std::vector<FigureBar> out;
    const float radius = rng.Range(5.4f, 5.8f);
    const float turn = rng.Range(0, 2) * 180.0f + 90.0f;
    for (int i = 0; i < 3; ++i) {
        float a = turn + i * 120.0f;
        out.push_back(Bar(Polar(radius, a), Polar(radius, a + 120), 0, {1}));
    }
    for (int i = 0; i < 3; ++i) {
        float a = turn + 60.0f + i * 120.0f;
        out.push_back(Bar(Polar(radius, a), Polar(radius, a + 120), 1, {2}));
    }
    const float hub = rng.Range(1.75f, 1.85f);
    for (int i = 0; i < 3; ++i) {
        float a = turn + 30.0f + i * 60.0f;
        out.push_back(Bar(Polar(hub, a), Polar(hub, a + 180), 2 + i, {3}));
    }
    return out;
}

// A snowflake: three long arms through the middle and a cross-piece on every
// arm, each parallel to the next arm round, so the flake turns like a
// pinwheel and no bar stands upright. The arms carry both groups, so a
// cross-piece's screw pins its arm too.
std::vector<FigureBar> Snowflake(engine::RandomStream& rng) {
    std::vector<FigureBar> out;
    const float arm = rng.Range(5.3f, 5.7f);
    const float at = arm * rng.Range(0.56f, 0.6f);
    const float half = rng.Range(1.35f, 1.45f);
    const float turn = rng.Range(-3.0f, 3.0f);
    const float spin = rng.Range(0, 2) == 0 ? 60.0f : -60.0f;
    for (int i = 0; i < 3; ++i) {
        float a = turn + i * 60.0f;
        out.push_back(Bar(Polar(arm, a), Polar(arm, a + 180), i, {1, 2}));
    }
    for (int i = 0; i < 6; ++i) {
        float a = turn + i * 60.0f;
        Vector2 mid = Polar(at, a);
        Vector2 along = Polar(half, a + spin, {0, 0});
        out.push_back(Bar(mid - along, mid + along, 3 + i % 2, {2}));
    }
    return out;
}

BarDef ToBarDef(const FigureBar& f) {
    BarDef b;
    b.isRectShape = true;
    b.isUpdateCollider = false;
    b.pointA = f.a;
    b.pointB = f.b;
    b.position = (f.a + f.b) / 2;
    b.groupIds = f.groups;
    return b;
}

// Distance from a point to the drawn rectangle of a bar (0 inside).
float DistanceToBar(const BarDef& bar, Vector2 p) {
    Vector2 d = bar.pointA - bar.pointB;
    float len = d.Magnitude();
    Vector2 u = len > 1e-6f ? d / len : Vector2{1, 0};
    Vector2 v{-u.y, u.x};
    Vector2 rel = p - (bar.pointA + bar.pointB) / 2;
    float along = std::fabs(Vector2::Dot(rel, u)) - (len + bar.xPadding) / 2;
    float across = std::fabs(Vector2::Dot(rel, v)) - bar.yPadding / 2;
    float ox = std::max(along, 0.0f), oy = std::max(across, 0.0f);
    return std::sqrt(ox * ox + oy * oy);
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& at) {
    Vector2 r = b - a, s = d - c;
    float den = r.x * s.y - r.y * s.x;
    if (std::fabs(den) < 1e-6f) return false;
    Vector2 q = c - a;
    float t = (q.x * s.y - q.y * s.x) / den;
    float u = (q.x * r.y - q.y * r.x) / den;
    const float slack = 0.02f;
    if (t < -slack || t > 1 + slack || u < -slack || u > 1 + slack) return false;
    at = a + r * t;
    return true;
}

struct Spot {
    Vector2 at;
    bool meeting;  // where bars meet, rather than a bar's free end
};

std::vector<Spot> Spots(const std::vector<FigureBar>& figure) {
    std::vector<Spot> out;
    auto add = [&](Vector2 p, bool meeting) {
        for (Spot& s : out)
            if (Vector2::Distance(s.at, p) < SAME_SPOT) {
                s.meeting |= meeting;
                return;
            }
        out.push_back({p, meeting});
    };
    for (size_t i = 0; i < figure.size(); ++i)
        for (size_t j = i + 1; j < figure.size(); ++j) {
            Vector2 at;
            if (SegmentsCross(figure[i].a, figure[i].b, figure[j].a, figure[j].b, at)) add(at, true);
        }
    for (const FigureBar& f : figure) {
        add(f.a, false);
        add(f.b, false);
    }
    // Meeting points first: they are what makes the board special.
    std::stable_sort(out.begin(), out.end(), [](const Spot& x, const Spot& y) { return x.meeting && !y.meeting; });
    return out;
}

struct Placed {
    ScrewDef screw;
    int group = 0;
    std::vector<size_t> pins;  // bar indexes (figure order)
    std::vector<size_t> on;    // every bar under its spot
};

// Gives the screw layer `layer` when a group is common to every bar at or
// below it there; false (and no change) otherwise.
bool SetLayer(Placed& p, int layer, const std::vector<FigureBar>& figure) {
    // Every bar under the screw must be one it pins: a screw drawn over wood
    // it does not hold would mislead the player.
    std::vector<size_t> under;
    for (size_t b : p.on)
        if (figure[b].layer <= layer) under.push_back(b);
    if (under.empty()) return false;
    std::set<int> common(figure[under[0]].groups.begin(), figure[under[0]].groups.end());
    for (size_t b : under) {
        std::set<int> mine(figure[b].groups.begin(), figure[b].groups.end()), both;
        std::set_intersection(common.begin(), common.end(), mine.begin(), mine.end(),
                              std::inserter(both, both.begin()));
        common = both;
    }
    if (common.empty()) return false;
    p.screw.layer = layer;
    p.group = *common.begin();
    p.pins = under;
    return true;
}

}  // namespace

std::vector<FigureBar> Figure(int number, engine::RandomStream& rng) {
    switch (number) {
        case 1:
            return Wheel(rng);
        case 2:
            return Lattice(rng);
        case 3:
            return Hexagon(rng);
        case 4:
            return Bridges(rng);
        case 5:
            return TwoTriangles(rng);
        case 6:
            return Snowflake(rng);
        default:
            return {};
    }
}

bool BuildBoard(const std::vector<FigureBar>& drawn, size_t budget, engine::RandomStream& rng, LevelDef& out,
                std::string* why) {
    auto fail = [&](std::string m) {
        if (why) *why = std::move(m);
        return false;
    };
    if (drawn.empty()) return fail("no figure");
    // Hundredths of a unit: a file that reads well, and the same numbers on every machine.
    std::vector<FigureBar> figure = drawn;
    for (FigureBar& f : figure) {
        f.a = Round(f.a);
        f.b = Round(f.b);
    }
    std::vector<BarDef> bars;
    for (const FigureBar& f : figure)
        bars.push_back(ToBarDef(f));

    std::vector<Placed> placed;
    // A screw at `at` unless it crowds another, grazes a bar's edge or finds no layer.
    auto place = [&](Vector2 at, bool mayGoDeep) {
        bool crowded = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
            return Vector2::Distance(p.screw.position, at) < MIN_SCREW_GAP;
        });
        if (crowded) return false;
        Placed p;
        p.screw.position = at;
        for (size_t b = 0; b < bars.size(); ++b) {
            if (nGame::nLevel::LevelValidator::BarContains(bars[b], nullptr, at))
                p.on.push_back(b);
            else if (DistanceToBar(bars[b], at) < EDGE_CLEARANCE)
                return false;
        }
        if (p.on.empty()) return false;
        std::set<int> layers;
        for (size_t b : p.on)
            layers.insert(figure[b].layer);
        // The screw's layer: usually the top one there (it pins them all), else one deeper
        // under the top bar, which then covers it until it goes.
        std::vector<int> choices(layers.rbegin(), layers.rend());
        // Deeper only where three layers or more meet, so it still pins two bars at once.
        if (mayGoDeep && choices.size() > 2 && rng.Value() > TOP_SHARE)
            std::swap(choices[0], choices[size_t(1 + rng.Range(0, int(choices.size()) - 2))]);
        for (int layer : choices)
            if (SetLayer(p, layer, figure)) {
                placed.push_back(p);
                return true;
            }
        return false;
    };
    for (const Spot& spot : Spots(figure))
        place(Round(spot.at), true);

    auto pinCounts = [&] {
        std::vector<int> n(bars.size());
        for (const Placed& p : placed)
            for (size_t b : p.pins)
                ++n[b];
        return n;
    };
    // A bar left with fewer than two screws takes the deeper screws on it up to its layer or above.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> n = pinCounts();
        for (Placed& p : placed)
            for (size_t b : p.on) {
                if (n[b] >= 2 || std::find(p.pins.begin(), p.pins.end(), b) != p.pins.end()) continue;
                std::set<int> higher;
                for (size_t o : p.on)
                    if (figure[o].layer >= figure[b].layer) higher.insert(figure[o].layer);
                for (auto it = higher.begin(); it != higher.end() && !changed; ++it)
                    changed = SetLayer(p, *it, figure);
                if (changed) break;
            }
    }
    // Trim to whole boxes of three and towards the budget: drop screws whose
    // bars all keep two others, free ends first (a meeting point is worth
    // keeping: none goes for the budget alone).
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    authoring::Shuffle(order, rng);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return placed[x].pins.size() < placed[y].pins.size(); });
    std::vector<bool> dropped(placed.size());
    size_t count = placed.size();
    for (size_t k = 0; k < order.size() && (count % 3 != 0 || count > budget); ++k) {
        size_t i = order[k];
        if (count % 3 == 0 && placed[i].pins.size() > 1) break;
        std::vector<int> n(bars.size());
        for (size_t j = 0; j < placed.size(); ++j)
            if (!dropped[j])
                for (size_t b : placed[j].pins)
                    ++n[b];
        bool keepsTwo = std::all_of(placed[i].pins.begin(), placed[i].pins.end(), [&](size_t b) { return n[b] > 2; });
        if (!keepsTwo) continue;
        dropped[i] = true;
        --count;
    }
    std::vector<Placed> kept;
    for (size_t i = 0; i < placed.size(); ++i)
        if (!dropped[i]) kept.push_back(placed[i]);
    placed = std::move(kept);
    if (placed.size() % 3 != 0) {
        // Nothing more to spare: add screws along single bars, at the middle or a third.
        std::vector<size_t> along(bars.size());
        for (size_t b = 0; b < along.size(); ++b)
            along[b] = b;
        authoring::Shuffle(along, rng);
        for (float t : {0.5f, 0.33f, 0.67f})
            for (size_t b : along)
                if (placed.size() % 3 != 0) place(Round(Vector2::LerpUnclamped(figure[b].a, figure[b].b, t)), false);
        if (placed.size() % 3 != 0) return fail("cannot make a multiple of three screws");
    }
    if (placed.size() < MIN_SCREWS || placed.size() > MAX_SCREWS)
        return fail(std::to_string(placed.size()) + " screws");
    std::vector<int> n = pinCounts();
    for (size_t b = 0; b < bars.size(); ++b)
        if (n[b] < 2) return fail("a bar held by " + std::to_string(n[b]) + " screws");

    out = LevelDef{};
    out.isSpecial = true;
    out.slotCount = 5;
    std::map<int, std::vector<size_t>> byLayer;
    for (size_t b = 0; b < figure.size(); ++b)
        byLayer[figure[b].layer].push_back(b);
    // Each layer its own wood, so the stack reads at a glance.
    std::vector<int> woods{0, 1, 2, 3, 4, 5};
    authoring::Shuffle(woods, rng);
    size_t li = 0;
    for (auto& [layer, list] : byLayer) {
        nGame::nLevel::LayerDef l;
        l.layerOrder = layer;
        l.barColor = woods[li++ % woods.size()];
        for (size_t b : list)
            l.bars.push_back(bars[b]);
        out.layers.push_back(std::move(l));
    }
    std::map<int, LevelGroupDef> groups;
    int id = 1;
    for (Placed& p : placed) {
        p.screw.id = id++;
        groups[p.group].groupID = p.group;
        groups[p.group].screws.push_back(p.screw);
    }
    for (auto& [gid, g] : groups)
        out.groups.push_back(std::move(g));
    // A group with no screws pins nothing; its id must still name a group when a bar carries it.
    std::set<int> named;
    for (const FigureBar& f : figure)
        named.insert(f.groups.begin(), f.groups.end());
    for (int gid : named)
        if (!groups.count(gid)) {
            for (auto& layer : out.layers)
                for (auto& bar : layer.bars)
                    bar.groupIds.erase(std::remove(bar.groupIds.begin(), bar.groupIds.end(), gid), bar.groupIds.end());
        }
    return true;
}

size_t ScrewBudget(int number) {
    // About the taps of the normal levels around the slot each is first offered at (10, 15, 20, ...).
    static const size_t budgets[SPECIAL_LEVEL_COUNT] = {12, 15, 12, 15, 15, 18};
    return number >= 1 && number <= SPECIAL_LEVEL_COUNT ? budgets[number - 1] : MAX_SCREWS;
}

std::string BannerKey(int number) {
    return "ui/banner_special_" + std::to_string(number);
}

int BackgroundIndex(int number) {
    return number - 1;
}

}  // namespace studio::special
