#include "generate/Stacks.h"

#include <algorithm>
#include <cmath>

#include "game/nGame/nLevel/LevelValidator.h"

namespace studio {

using engine::Vector2;
using nGame::nLevel::BarDef;
using nGame::nLevel::LayerDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::ScrewDef;

namespace {

constexpr float HEAD = 0.5f + COVER_MARGIN;  // a screw head with the margin the cover rule keeps
constexpr float CELL = 0.25f;                // of the grid the room's fill is counted on
constexpr float GAP = 0.12f;                 // between planks of one layer
constexpr float MIN_PIN_FROM_CENTRE = 0.9f;  // nearer, a bar left on the pin hardly knows which way to hang
constexpr float BALANCE_DEGREES = 16.0f;     // the validator's upright rule, with some to spare
constexpr int CANDIDATES = 28;               // planks drawn for each one laid
constexpr int MISSES_PER_LAYER = 12;         // draws in a row that lay nothing end a layer
constexpr float PITCH = 1.3f;                // of the lattice the screws sit on
constexpr float STACK_WIDTH = 1.26f;         // a plank just wide enough to hide a screw whole

// A plank's rectangle in one pose: centre, unit axis, half length and half width.
struct Pose {
    Vector2 c, u;
    float hl = 0, hw = 0;
};

float SignedDistance(const Pose& p, Vector2 q) {
    Vector2 d = q - p.c;
    float x = std::fabs(d.x * p.u.x + d.y * p.u.y) - p.hl;
    float y = std::fabs(-d.x * p.u.y + d.y * p.u.x) - p.hw;
    float ox = std::max(x, 0.0f), oy = std::max(y, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(x, y), 0.0f);
}

// Clearly covered (the whole head inside) or clearly free (the whole head outside).
bool Clear(const Pose& p, Vector2 q) {
    return std::fabs(SignedDistance(p, q)) >= HEAD;
}

bool Covers(const Pose& p, Vector2 q) {
    return SignedDistance(p, q) <= -HEAD;
}

// Whether two rectangles come closer than `gap` (separating axes).
bool Touch(const Pose& a, const Pose& b, float gap) {
    const float g = gap / 2;
    const Vector2 axes[4] = {a.u, {-a.u.y, a.u.x}, b.u, {-b.u.y, b.u.x}};
    const Vector2 d = b.c - a.c;
    auto radius = [&](const Pose& p, Vector2 axis) {
        return (p.hl + g) * std::fabs(p.u.x * axis.x + p.u.y * axis.y) +
               (p.hw + g) * std::fabs(-p.u.y * axis.x + p.u.x * axis.y);
    };
    for (Vector2 axis : axes)
        if (std::fabs(d.x * axis.x + d.y * axis.y) > radius(a, axis) + radius(b, axis)) return false;
    return true;
}

struct Plank {
    Vector2 a, b;
    float width = 1.08f;
    std::vector<Vector2> spots;  // holes, every unit from a to b
    std::vector<Vector2> pins;

    Vector2 Centre() const { return (a + b) / 2; }
    Pose Authored() const {
        Vector2 d = b - a;
        float len = d.Magnitude();
        return {Centre(), len > 1e-5f ? d / len : Vector2{1, 0}, len / 2 + width / 2, width / 2};
    }
    // Left on one pin it hangs with its centre straight below it.
    Pose Hanging(Vector2 pin) const {
        Pose p = Authored();
        float d = Vector2::Distance(Centre(), pin);
        return {{pin.x, pin.y - d}, {0, 1}, p.hl, p.hw};
    }
};

Plank Mirrored(const Plank& p) {
    Plank m = p;
    m.a = {-p.a.x, p.a.y};
    m.b = {-p.b.x, p.b.y};
    for (auto& s : m.spots)
        s.x = -s.x;
    for (auto& s : m.pins)
        s.x = -s.x;
    return m;
}

struct PlacedScrew {
    Vector2 at;
    int layer;
    int below = 0;  // the longest chain of hidden screws under this one's bar
};

class Stacker {
public:
    Stacker(const LayoutRequest& r, engine::RandomStream& rnd) : request(r), random(rnd), area(r.area) {
        cols = std::max(1, static_cast<int>((area.x1 - area.x0) / CELL));
        rows = std::max(1, static_cast<int>((area.y1 - area.y0) / CELL));
        filled.assign(static_cast<size_t>(cols * rows), 0);
    }

    std::optional<LevelDef> Build() {
        const int layers = std::max(2, request.layers);
        planks.assign(static_cast<size_t>(layers), {});
        int lo = (request.screwsMin + 2) / 3, hi = request.screwsMax / 3;
        const int target = 3 * (lo <= hi ? random.Range(lo, hi + 1) : lo);
        // A little more than asked, so trimming can land on a whole number of boxes.
        const int aim = target + target / 4 + 2;
        for (int l = 0; l < layers; ++l) {
            const int quota = (aim - static_cast<int>(screws.size()) + (layers - l) - 1) / (layers - l);
            int got = 0, misses = 0;
            // A layer left empty would drop out of the board: it keeps drawing a while longer.
            while ((got < quota && misses < MISSES_PER_LAYER) || (got == 0 && misses < 4 * MISSES_PER_LAYER)) {
                int n = LayOne(l);
                if (n == 0)
                    ++misses;
                else
                    got += n, misses = 0;
            }
        }
        return Finish(target);
    }

private:
    const LayoutRequest& request;
    engine::RandomStream& random;
    BoardArea area;
    int cols = 1, rows = 1;
    std::vector<uint8_t> filled;
    std::vector<std::vector<Plank>> planks;
    std::vector<PlacedScrew> screws;
    float bx0 = 1e9f, bx1 = -1e9f, by0 = 1e9f, by1 = -1e9f;  // the laid planks' bounding box

    float Uniform(float a, float b) { return random.Range(a, b); }
    int Int(int a, int bExclusive) { return random.Range(a, bExclusive); }
    float Snap(float v, float step = 0.25f) { return std::round(v / step) * step; }

    bool InsideRoom(const Pose& p) const {
        Vector2 n{-p.u.y, p.u.x};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vector2 c = p.c + p.u * (sx * p.hl) + n * (sy * p.hw);
                if (c.x < area.x0 || c.x > area.x1 || c.y < area.y0 || c.y > area.y1) return false;
            }
        return true;
    }

    // Grid cells inside the pose that no plank covers yet.
    int NewCells(const Pose& p) const {
        const float reach = p.hl + p.hw;
        int i0 = std::max(0, static_cast<int>((p.c.x - reach - area.x0) / CELL));
        int i1 = std::min(cols - 1, static_cast<int>((p.c.x + reach - area.x0) / CELL));
        int j0 = std::max(0, static_cast<int>((p.c.y - reach - area.y0) / CELL));
        int j1 = std::min(rows - 1, static_cast<int>((p.c.y + reach - area.y0) / CELL));
        int n = 0;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                Vector2 q{area.x0 + (static_cast<float>(i) + 0.5f) * CELL,
                          area.y0 + (static_cast<float>(j) + 0.5f) * CELL};
                if (!filled[static_cast<size_t>(j * cols + i)] && SignedDistance(p, q) <= 0) ++n;
            }
        return n;
    }
    void Fill(const Pose& p) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                Vector2 q{area.x0 + (static_cast<float>(i) + 0.5f) * CELL,
                          area.y0 + (static_cast<float>(j) + 0.5f) * CELL};
                if (SignedDistance(p, q) <= 0) filled[static_cast<size_t>(j * cols + i)] = 1;
            }
        Vector2 n{-p.u.y, p.u.x};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vector2 c = p.c + p.u * (sx * p.hl) + n * (sy * p.hw);
                bx0 = std::min(bx0, c.x), bx1 = std::max(bx1, c.x), by0 = std::min(by0, c.y), by1 = std::max(by1, c.y);
            }
    }

    // How far the pose would stretch the bounding box, in grid cells.
    float Stretch(const Pose& p) const {
        Vector2 n{-p.u.y, p.u.x};
        float x0 = bx0, x1 = bx1, y0 = by0, y1 = by1;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vector2 c = p.c + p.u * (sx * p.hl) + n * (sy * p.hw);
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
            }
        if (bx0 > bx1) return (x1 - x0 + y1 - y0) / CELL;
        return ((bx0 - x0) + (x1 - bx1) + (by0 - y0) + (y1 - by1)) / CELL;
    }

    // Fair to every screw below: each is clearly hidden or clearly free.
    bool FairBelow(const Pose& p, int layer) const {
        for (const PlacedScrew& s : screws)
            if (s.layer < layer && !Clear(p, s.at)) return false;
        return true;
    }

    bool Spaced(Vector2 q, const std::vector<Vector2>& also) const {
        for (const PlacedScrew& s : screws)
            if (Vector2::Distance(s.at, q) < MIN_SCREW_SPACING) return false;
        for (Vector2 o : also)
            if (Vector2::Distance(o, q) < MIN_SCREW_SPACING) return false;
        return true;
    }

    // The plank's holes a pin can go in: spaced from every screw, not upright
    // above one, and hanging from it fair to what lies below.
    std::vector<Vector2> UsableSpots(const Plank& p, int layer, const std::vector<Vector2>& also) const {
        std::vector<Vector2> out;
        const Vector2 c = p.Centre();
        for (Vector2 s : p.spots) {
            Vector2 v = c - s;
            if (v.Magnitude() < MIN_PIN_FROM_CENTRE) continue;
            if (v.y > 0 && std::fabs(std::atan2(v.x, v.y)) < BALANCE_DEGREES * engine::Mathf::Deg2Rad) continue;
            if (!Spaced(s, also) || !FairBelow(p.Hanging(s), layer)) continue;
            out.push_back(s);
        }
        return out;
    }

    // Two holes far apart, then up to the bar's share more, each spaced from the others.
    std::vector<Vector2> ChoosePins(const std::vector<Vector2>& usable, int most) {
        std::vector<Vector2> best;
        float far = 0;
        for (size_t i = 0; i < usable.size(); ++i)
            for (size_t j = i + 1; j < usable.size(); ++j) {
                float d = Vector2::Distance(usable[i], usable[j]);
                if (d >= MIN_SCREW_SPACING && d > far + 1e-3f) best = {usable[i], usable[j]}, far = d;
            }
        if (best.empty()) return best;
        for (Vector2 s : usable) {
            if (static_cast<int>(best.size()) >= most) break;
            bool ok = std::all_of(best.begin(), best.end(),
                                  [&](Vector2 o) { return Vector2::Distance(o, s) >= MIN_SCREW_SPACING; });
            if (ok) best.push_back(s);
        }
        return best;
    }

    // A plank on the board's lattice: across or upright, its holes on lattice
    // points, often laid through a screw below to hide it. On a lattice of
    // this pitch, planks this wide leave every other point clearly free or
    // clearly hidden, at rest and hanging from any pin (a hanging plank is
    // upright on its pin's column, its ends midway between points).
    Plank Draw(int layer) {
        const int cols = static_cast<int>((area.x1 - area.x0 - STACK_WIDTH) / PITCH) + 1;
        const int rowsN = static_cast<int>((area.y1 - area.y0 - STACK_WIDTH) / PITCH) + 1;
        // Rows spread to the room's height, so the board reaches its top and bottom.
        const float py = rowsN > 1
                             ? std::max(PITCH, (area.y1 - area.y0 - STACK_WIDTH - 0.1f) / static_cast<float>(rowsN - 1))
                             : PITCH;
        const float ox = (area.x0 + area.x1) / 2 - static_cast<float>(cols - 1) * PITCH / 2;
        const float oy = (area.y0 + area.y1) / 2 - static_cast<float>(rowsN - 1) * py / 2;
        const bool across = Int(0, 2) == 0;
        const int span = across ? cols : rowsN;
        const int gaps = std::min(span - 1, layer == 0 ? Int(2, 7) : Int(2, 6));
        int i = Int(0, cols), j = Int(0, rowsN);
        if (layer > 0 && !screws.empty() && Int(0, 5) < 3) {
            // Through a screw below.
            const PlacedScrew& s = screws[static_cast<size_t>(Int(0, static_cast<int>(screws.size())))];
            i = static_cast<int>(std::lround((s.at.x - ox) / PITCH));
            j = static_cast<int>(std::lround((s.at.y - oy) / py));
        }
        // The plank's first point, so that it runs over the chosen one and stays on the lattice.
        int first = (across ? i : j) - Int(0, gaps + 1);
        first = std::clamp(first, 0, std::max(0, span - 1 - gaps));
        Vector2 a = across ? Vector2{ox + static_cast<float>(first) * PITCH, oy + static_cast<float>(j) * PITCH}
                           : Vector2{ox + static_cast<float>(i) * PITCH, oy + static_cast<float>(first) * py};
        if (across) a.y = oy + static_cast<float>(j) * py;
        Vector2 step = across ? Vector2{PITCH, 0} : Vector2{0, py};
        Plank p;
        p.a = a;
        p.b = a + step * static_cast<float>(gaps);
        p.width = STACK_WIDTH;
        for (int k = 0; k <= gaps; ++k)
            p.spots.push_back(a + step * static_cast<float>(k));
        return p;
    }

    // Fits beside the layer's planks (and its twin), inside the room, fair below.
    bool Fits(const Plank& p, int layer) const {
        Pose pose = p.Authored();
        if (!InsideRoom(pose) || !FairBelow(pose, layer)) return false;
        for (const Plank& q : planks[static_cast<size_t>(layer)])
            if (Touch(pose, q.Authored(), GAP)) return false;
        return true;
    }

    // Lays the best of a few drawn planks (with its mirror image on a symmetric
    // board); returns the screws it added, 0 when none fitted.
    int LayOne(int layer) {
        std::vector<Plank> best;
        float bestScore = 0;
        for (int k = 0; k < CANDIDATES; ++k) {
            Plank p = Draw(layer);
            if (!Fits(p, layer)) continue;
            std::vector<Plank> group{p};
            const bool twin = request.symmetric && std::fabs(p.Centre().x) > 0.3f;
            if (twin) {
                Plank m = Mirrored(p);
                if (!Fits(m, layer) || Touch(p.Authored(), m.Authored(), GAP)) continue;
                group.push_back(m);
            }
            const int most = 2 + (Int(0, 3) == 0 ? 2 : Int(0, 2));
            std::vector<Vector2> taken;
            float score = 0;
            bool ok = true;
            for (Plank& g : group) {
                g.pins = ChoosePins(UsableSpots(g, layer, taken), std::min(most, MAX_SCREWS_PER_BAR));
                if (g.pins.size() < 2) {
                    ok = false;
                    break;
                }
                taken.insert(taken.end(), g.pins.begin(), g.pins.end());
                Pose pose = g.Authored();
                // Hiding a pin of a bar that hides others deepens the cover: worth more.
                int hidden = 0;
                for (const PlacedScrew& s : screws)
                    if (s.layer < layer && Covers(pose, s.at)) hidden += 1 + s.below;
                score += static_cast<float>(NewCells(pose)) + 25.0f * static_cast<float>(g.pins.size()) +
                         30.0f * static_cast<float>(hidden) + 6.0f * Stretch(pose);
            }
            if (!ok) continue;
            // A symmetric pair is scored as one piece, so it is not preferred for its size alone.
            score /= static_cast<float>(group.size());
            if (score > bestScore) bestScore = score, best = std::move(group);
        }
        int added = 0;
        for (Plank& p : best) {
            const Pose pose = p.Authored();
            int below = 0;
            for (const PlacedScrew& s : screws)
                if (s.layer < layer && Covers(pose, s.at)) below = std::max(below, 1 + s.below);
            Fill(pose);
            for (Vector2 s : p.pins)
                screws.push_back({s, layer, below});
            added += static_cast<int>(p.pins.size());
            planks[static_cast<size_t>(layer)].push_back(std::move(p));
        }
        return added;
    }

    int Count() const {
        int n = 0;
        for (const auto& layer : planks)
            for (const Plank& p : layer)
                n += static_cast<int>(p.pins.size());
        return n;
    }

    // Down to a whole number of boxes within the range: extra pins first, then
    // whole planks from the top layer down (fewest hidden screws lost).
    std::optional<LevelDef> Finish(int target) {
        int n = Count();
        int goal = std::min(target, n - n % 3);
        if (goal < request.screwsMin) return std::nullopt;
        while (n > goal) {
            Plank* extra = nullptr;
            for (auto& layer : planks)
                for (Plank& p : layer)
                    if (p.pins.size() > 2 && (!extra || Int(0, 2) == 0)) extra = &p;
            if (extra) {
                extra->pins.erase(extra->pins.begin() + 1);
                --n;
                continue;
            }
            bool removed = false;
            // A layer keeps its last plank, so the board keeps its depth.
            for (size_t l = planks.size(); l-- > 0 && !removed;)
                if (planks[l].size() > 1) {
                    n -= static_cast<int>(planks[l].back().pins.size());
                    planks[l].pop_back();
                    removed = true;
                }
            if (!removed) return std::nullopt;
            while (goal > n)
                goal -= 3;
            if (goal < request.screwsMin) return std::nullopt;
        }
        LevelDef level;
        int id = 1;
        for (const auto& layerPlanks : planks) {
            if (layerPlanks.empty()) continue;
            LayerDef layer;
            layer.layerOrder = static_cast<int>(level.layers.size());
            layer.barColor = layer.layerOrder % 6;
            for (const Plank& p : layerPlanks) {
                BarDef bar;
                bar.isRectShape = true;
                bar.isUpdateCollider = false;
                bar.pointA = {std::round(p.a.x * 1000) / 1000, std::round(p.a.y * 1000) / 1000};
                bar.pointB = {std::round(p.b.x * 1000) / 1000, std::round(p.b.y * 1000) / 1000};
                bar.position = (bar.pointA + bar.pointB) / 2;
                bar.xPadding = bar.yPadding = p.width;
                for (Vector2 s : p.pins) {
                    ScrewDef screw;
                    screw.id = id++;
                    screw.position = {std::round(s.x * 1000) / 1000, std::round(s.y * 1000) / 1000};
                    bar.screws.push_back(screw);
                }
                layer.bars.push_back(std::move(bar));
            }
            level.layers.push_back(std::move(layer));
        }
        if (static_cast<int>(level.layers.size()) < std::min(2, request.layers)) return std::nullopt;
        RoomFill fill = FillOf(level, area, nGame::nLevel::BarShapeCatalogue::Default());
        if (fill.width < MIN_ROOM_SPAN || fill.height < MIN_ROOM_SPAN) return std::nullopt;
        return level;
    }
};

}  // namespace

std::optional<LevelDef> LayOutStacks(const LayoutRequest& request, engine::RandomStream& random) {
    return Stacker(request, random).Build();
}

RoomFill FillOf(const LevelDef& level, const BoardArea& area, const nGame::nLevel::BarShapeCatalogue& shapes) {
    RoomFill out;
    const float w = area.x1 - area.x0, h = area.y1 - area.y0;
    if (w <= 0 || h <= 0) return out;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    std::vector<std::pair<const BarDef*, const nGame::nLevel::BarShape*>> bars;
    for (const auto& layer : level.layers)
        for (const BarDef& bar : layer.bars) {
            const auto* shape = bar.isRectShape ? nullptr : shapes.Find(bar.shape);
            bars.emplace_back(&bar, shape);
        }
    // Counted on a grid over the room and a margin round it, so a board that spills out still measures.
    int inside = 0, total = 0;
    for (float y = area.y0 - 2 + CELL / 2; y < area.y1 + 2; y += CELL)
        for (float x = area.x0 - 2 + CELL / 2; x < area.x1 + 2; x += CELL) {
            const bool inRoom = x >= area.x0 && x <= area.x1 && y >= area.y0 && y <= area.y1;
            total += inRoom;
            bool on = std::any_of(bars.begin(), bars.end(), [&](const auto& b) {
                return nGame::nLevel::LevelValidator::BarContains(*b.first, b.second, {x, y});
            });
            if (!on) continue;
            inside += inRoom;
            x0 = std::min(x0, x - CELL / 2), x1 = std::max(x1, x + CELL / 2);
            y0 = std::min(y0, y - CELL / 2), y1 = std::max(y1, y + CELL / 2);
        }
    if (x0 > x1) return out;
    out.width = std::min(1.0f, (x1 - x0) / w);
    out.height = std::min(1.0f, (y1 - y0) / h);
    out.covered = total > 0 ? static_cast<float>(inside) / static_cast<float>(total) : 0;
    return out;
}

}  // namespace studio
