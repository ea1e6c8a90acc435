#include "generate/BoardLayout.h"

#include <algorithm>
#include <cmath>

#include "game/nGame/nLevel/LevelValidator.h"
#include "generate/Stacks.h"

namespace studio {

using engine::Vector2;
using nGame::nLevel::BarDef;
using nGame::nLevel::BarShapeCatalogue;
using nGame::nLevel::LayerDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::LevelValidator;
using nGame::nLevel::ScrewDef;

namespace {

constexpr float PLANK = PLANK_WIDTH;
constexpr float WIDE_PLANK = WIDE_PLANK_WIDTH;
constexpr float SAMPLE_STEP = 0.22f;
constexpr float BAR_GAP = 0.12f;  // between bars of one layer

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A bar and the places a screw may go on it (its holes), in world space.
struct Piece {
    BarDef bar;
    std::vector<Vector2> spots;
    int mirrorOf = -1;  // index of the piece it mirrors, within its layer
};

Piece Plank(Vector2 a, Vector2 b, float width) {
    Piece p;
    p.bar.isRectShape = true;
    p.bar.isUpdateCollider = false;
    p.bar.pointA = a;
    p.bar.pointB = b;
    p.bar.position = (a + b) / 2;
    p.bar.xPadding = width;
    p.bar.yPadding = width;
    const float length = Vector2::Distance(a, b);
    const int gaps = std::max(1, static_cast<int>(std::floor(length / 1.0f + 1e-3f)));
    for (int i = 0; i <= gaps; ++i)
        p.spots.push_back(Vector2::LerpUnclamped(a, b, static_cast<float>(i) / static_cast<float>(gaps)));
    return p;
}

Piece PlankAt(Vector2 centre, float angle, float length, float width) {
    Vector2 half = Rotate({length / 2, 0}, angle);
    return Plank(centre - half, centre + half, width);
}

// Hole spots of the catalogue shapes, in their local space.
std::vector<Vector2> ShapeSpots(const std::string& name) {
    if (name == "plate-2x2") return {{-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}};
    if (name == "plate-3x2") return {{-1, -0.5f}, {1, 0.5f}, {-1, 0.5f}, {1, -0.5f}};
    if (name == "plate-3x3") return {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {0, 0}};
    if (name == "ring-8") return {{1.46f, 0}, {-1.46f, 0}, {0, 1.46f}, {0, -1.46f}};
    if (name == "ring-12") return {{2.0f, 0}, {-2.0f, 0}, {0, 2.0f}, {0, -2.0f}, {1.41f, 1.41f}, {-1.41f, -1.41f}};
    if (name == "t-3x3") return {{-1, 0}, {1, 0}, {0, -2}, {0, -1}};
    if (name == "l-3x2") return {{2, 0}, {0, 1}, {0, 0}};
    if (name == "l-4x3") return {{3, 0}, {0, 2}, {0, 0}, {1.5f, 0}};
    return {};
}

Piece ShapeAt(const std::string& name, Vector2 position, float rotation) {
    Piece p;
    p.bar.shape = name;
    p.bar.position = position;
    p.bar.rotation = rotation;
    for (Vector2 s : ShapeSpots(name))
        p.spots.push_back(position + Rotate(s, rotation));
    return p;
}

Piece Mirror(const Piece& from) {
    if (from.bar.isRectShape) {
        Vector2 a = from.bar.pointA, b = from.bar.pointB;
        Piece p = Plank({-a.x, a.y}, {-b.x, b.y}, from.bar.yPadding);
        return p;
    }
    // The shapes used in mirrored pairs are symmetric about their local y axis.
    return ShapeAt(from.bar.shape, {-from.bar.position.x, from.bar.position.y}, -from.bar.rotation);
}

const nGame::nLevel::BarShape* ShapeOf(const BarDef& bar, const BarShapeCatalogue& shapes) {
    return bar.isRectShape ? nullptr : shapes.Find(bar.shape);
}

// Points of the bar's collider on a grid, and its outline's corners: enough to
// tell whether it stays inside the area and clear of other bars.
std::vector<Vector2> SamplePoints(const BarDef& bar, const BarShapeCatalogue& shapes) {
    const auto* shape = ShapeOf(bar, shapes);
    Vector2 size = LevelValidator::DrawnSize(bar, shape);
    Vector2 centre = shape ? Vector2{shape->bounds.Center().x, shape->bounds.Center().y} : Vector2{};
    float rotation = bar.rotation;
    Vector2 position = bar.position;
    if (bar.isRectShape) {
        Vector2 d = bar.pointA - bar.pointB;
        rotation = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
        position = (bar.pointA + bar.pointB) / 2;
    }
    std::vector<Vector2> out;
    for (float x = -size.x / 2; x <= size.x / 2 + 1e-4f; x += SAMPLE_STEP)
        for (float y = -size.y / 2; y <= size.y / 2 + 1e-4f; y += SAMPLE_STEP) {
            Vector2 w = position + Rotate(Vector2{x, y} + centre, rotation);
            if (LevelValidator::BarContains(bar, shape, w)) out.push_back(w);
        }
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vector2 w = position + Rotate(Vector2{sx * size.x, sy * size.y} + centre, rotation);
            if (LevelValidator::BarContains(bar, shape, w)) out.push_back(w);
        }
    return out;
}

// The bar's centre stands within this angle of straight above the pin (the
// validator's own rule, with a little to spare).
bool BalancesAbove(Vector2 v) {
    constexpr float BALANCE_DEGREES = 16.0f;
    return v.Magnitude() > 1e-4f && v.y > 0 &&
           std::fabs(std::atan2(v.x, v.y)) < BALANCE_DEGREES * engine::Mathf::Deg2Rad;
}

Vector2 CentreOf(const BarDef& bar, const BarShapeCatalogue& shapes) {
    auto points = SamplePoints(bar, shapes);
    Vector2 centre{};
    for (Vector2 p : points)
        centre += p;
    return centre / static_cast<float>(std::max<size_t>(1, points.size()));
}

bool Inside(const BoardArea& area, Vector2 p) {
    return p.x >= area.x0 && p.x <= area.x1 && p.y >= area.y0 && p.y <= area.y1;
}

bool NearBar(const BarDef& bar, const BarShapeCatalogue& shapes, Vector2 p, float gap) {
    const auto* shape = ShapeOf(bar, shapes);
    if (LevelValidator::BarContains(bar, shape, p)) return true;
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.0f;
        if (LevelValidator::BarContains(bar, shape, p + Rotate({gap, 0}, a))) return true;
    }
    return false;
}

// A circle round the bar as drawn: its centre and radius.
std::pair<Vector2, float> Bounds(const BarDef& bar, const BarShapeCatalogue& shapes) {
    const auto* shape = ShapeOf(bar, shapes);
    Vector2 size = LevelValidator::DrawnSize(bar, shape);
    if (bar.isRectShape) return {(bar.pointA + bar.pointB) / 2, size.Magnitude() / 2};
    Vector2 offset = shape ? Vector2{shape->bounds.Center().x, shape->bounds.Center().y} : Vector2{};
    float scale = std::max(std::fabs(bar.scale.x), std::fabs(bar.scale.y));
    return {bar.position + Rotate(Vector2::Scale(offset, bar.scale), bar.rotation), size.Magnitude() / 2 * scale};
}

// Whether the piece fits: inside the area, clear of the layer's other bars.
bool Fits(const Piece& piece, const std::vector<Piece>& layer, const BoardArea& area, const BarShapeCatalogue& shapes) {
    auto points = SamplePoints(piece.bar, shapes);
    if (points.empty()) return false;
    for (Vector2 p : points)
        if (!Inside(area, p)) return false;
    const auto [centre, radius] = Bounds(piece.bar, shapes);
    for (const Piece& other : layer) {
        const auto [otherCentre, otherRadius] = Bounds(other.bar, shapes);
        if (Vector2::Distance(centre, otherCentre) > radius + otherRadius + BAR_GAP)
            continue;  // too far apart to touch
        for (Vector2 p : points)
            if (NearBar(other.bar, shapes, p, BAR_GAP)) return false;
    }
    return true;
}

struct Builder {
    const LayoutRequest& request;
    engine::RandomStream& random;
    const BarShapeCatalogue& shapes;
    std::vector<std::vector<Piece>> layers;

    float Uniform(float a, float b) { return random.Range(a, b); }
    int Int(int a, int bExclusive) { return random.Range(a, bExclusive); }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(Int(0, static_cast<int>(v.size())))];
    }
    // A tidy angle: multiples of 15 degrees, mostly the plain ones.
    float TidyAngle() {
        static const std::vector<float> angles = {0, 0, 0, 90, 90, 45, -45, 30, -30, 15, -15, 60, -60};
        return Pick(angles);
    }
    float Snap(float v, float step = 0.25f) { return std::round(v / step) * step; }
    Vector2 RandomPoint(float inset) {
        const BoardArea& a = request.area;
        return {Snap(Uniform(a.x0 + inset, a.x1 - inset)), Snap(Uniform(a.y0 + inset, a.y1 - inset))};
    }

    static bool Holdable(const std::vector<Vector2>& spots) {
        for (size_t i = 0; i < spots.size(); ++i)
            for (size_t j = i + 1; j < spots.size(); ++j)
                if (Vector2::Distance(spots[i], spots[j]) >= MIN_SCREW_SPACING) return true;
        return false;
    }

    // Places the piece if it fits its layer and leaves every screw place clearly
    // covered or clearly free: its own holes against the layers above it, and the
    // holes of the layers below against it. Holes it half-covers are given up,
    // as long as each bar keeps two to hang on.
    bool Place(int layer, Piece piece) {
        auto& list = layers[static_cast<size_t>(layer)];
        if (!Fits(piece, list, request.area, shapes)) return false;
        std::vector<const BarDef*> above;
        for (size_t h = static_cast<size_t>(layer) + 1; h < layers.size(); ++h)
            for (const Piece& p : layers[h])
                above.push_back(&p.bar);
        // A pin straight below the bar's centre would leave it balanced upright
        // when it is the last one: such holes are not used.
        const Vector2 centre = CentreOf(piece.bar, shapes);
        std::vector<Vector2> own;
        for (Vector2 s : piece.spots)
            if (!BalancesAbove(centre - s) && CoverOf(s, above, shapes) != Cover::Ambiguous) own.push_back(s);
        if (!Holdable(own)) return false;
        std::vector<const BarDef*> self{&piece.bar};
        std::vector<std::pair<Piece*, std::vector<Vector2>>> trimmed;
        for (int l = 0; l < layer; ++l)
            for (Piece& q : layers[static_cast<size_t>(l)]) {
                std::vector<Vector2> keep;
                for (Vector2 s : q.spots)
                    if (CoverOf(s, self, shapes) != Cover::Ambiguous) keep.push_back(s);
                if (keep.size() == q.spots.size()) continue;
                if (!Holdable(keep)) return false;
                trimmed.emplace_back(&q, std::move(keep));
            }
        for (auto& [q, keep] : trimmed)
            q->spots = std::move(keep);
        piece.spots = std::move(own);
        list.push_back(std::move(piece));
        return true;
    }

    // A plank whose centre is moved, if need be, so the whole plank lies inside the area.
    Piece PlankIn(Vector2 centre, float angle, float length, float width) {
        const BoardArea& a = request.area;
        float r = angle * engine::Mathf::Deg2Rad;
        float ex = std::fabs(std::cos(r)) * length / 2 + width / 2 + 0.05f;
        float ey = std::fabs(std::sin(r)) * length / 2 + width / 2 + 0.05f;
        if (2 * ex > a.x1 - a.x0 || 2 * ey > a.y1 - a.y0) return PlankAt(centre, angle, length, width);
        centre.x = std::clamp(centre.x, a.x0 + ex, a.x1 - ex);
        centre.y = std::clamp(centre.y, a.y0 + ey, a.y1 - ey);
        return PlankAt(centre, angle, length, width);
    }

    // Adds the piece (and its mirror image when asked and it fits); false if it doesn't fit.
    bool Add(int layer, Piece piece, bool mirrored) {
        if (!mirrored) return Place(layer, std::move(piece));
        Piece twin = Mirror(piece);
        auto saved = layers;
        if (!Place(layer, std::move(piece))) return false;
        twin.mirrorOf = static_cast<int>(layers[static_cast<size_t>(layer)].size()) - 1;
        if (!Place(layer, std::move(twin))) {
            layers = std::move(saved);
            return false;
        }
        return true;
    }
    // Tries a few times to add what `make` draws.
    template <typename F>
    bool Try(int layer, bool mirrored, F make, int attempts = 30) {
        for (int i = 0; i < attempts; ++i)
            if (Add(layer, make(), mirrored)) return true;
        return false;
    }

    float Width(int layer) {
        // Upper layers are wider more often, so they hide what lies beneath.
        bool upper = layer > 0 && Int(0, 3) > 0;
        return upper ? Pick(std::vector<float>{PLANK, 1.4f, WIDE_PLANK}) : Pick(std::vector<float>{PLANK, PLANK, 1.4f});
    }

    // Where an upper piece goes: often over a hole of the layers below, so it hides a screw there.
    Vector2 UpperPoint(int layer, float inset) {
        if (layer > 0 && Int(0, 5) < 3) {
            std::vector<Vector2> below;
            for (int l = 0; l < layer; ++l)
                for (const Piece& p : layers[static_cast<size_t>(l)])
                    below.insert(below.end(), p.spots.begin(), p.spots.end());
            if (!below.empty()) {
                Vector2 s = Pick(below);
                return {Snap(s.x), Snap(s.y)};
            }
        }
        return RandomPoint(inset);
    }

    void Planks() {
        const int perLayer = std::max(2, (request.screwsMax + 2) / (2 * request.layers) + 1);
        for (int l = 0; l < request.layers; ++l)
            for (int k = 0; k < perLayer; ++k) {
                bool mirrored = request.symmetric && Int(0, 3) > 0;
                Try(l, mirrored, [&] {
                    float length = Snap(Uniform(2.0f, 6.5f), 1.0f);
                    float width = Width(l);
                    Vector2 at = UpperPoint(l, 1.0f);
                    if (width < 1.4f && l > 0) at = RandomPoint(1.0f);  // a narrow plank can't hide a screw
                    return PlankIn(at, TidyAngle(), length, width);
                });
            }
    }

    void Frames() {
        // An outer frame (rails below, posts above), then crosses and inner rails.
        const BoardArea& a = request.area;
        float w = Snap(Uniform(2.5f, a.x1 - 0.8f), 0.5f), top = Snap(Uniform(0.5f, a.y1 - 0.7f), 0.5f);
        float bottom = Snap(Uniform(a.y0 + 0.7f, top - 4.0f), 0.5f);
        float jitter = request.symmetric ? 0.0f : Snap(Uniform(-0.8f, 0.8f), 0.5f);
        Add(0, Plank({-w, top}, {w + jitter, top}, PLANK), false);
        Add(0, Plank({-w, bottom}, {w - jitter, bottom}, PLANK), false);
        int l1 = std::min(1, request.layers - 1);
        Add(l1, Plank({-w, bottom}, {-w, top}, l1 > 0 ? 1.4f : PLANK), false);
        Add(l1, Plank({w + jitter, top}, {w - jitter, bottom}, l1 > 0 ? 1.4f : PLANK), false);
        float cy = (top + bottom) / 2;
        for (int l = 2; l < request.layers; ++l) {
            int kind = Int(0, 3);
            float s = Snap(Uniform(1.5f, std::min(w, (top - bottom) / 2) - 0.3f), 0.5f);
            if (kind == 0) {  // a cross: two diagonals on one layer would touch, so one each
                Add(l, Plank({-s, cy - s}, {s, cy + s}, Width(l)), false);
                if (l + 1 < request.layers) {
                    ++l;
                    Add(l, Plank({-s, cy + s}, {s, cy - s}, Width(l)), false);
                }
            } else if (kind == 1) {  // a rail across the middle
                Add(l, Plank({-s - 0.5f, cy}, {s + 0.5f, cy}, Width(l)), false);
            } else {  // a plate in the middle, or a pair of small ones
                if (!Add(l,
                         ShapeAt(Pick(std::vector<std::string>{"plate-3x3", "ring-8", "plate-3x2"}), {0, Snap(cy)}, 0),
                         false))
                    Add(l, ShapeAt("plate-2x2", {Snap(s / 2 + 0.5f), Snap(cy)}, 0), true);
            }
        }
        FillUp();
    }

    void Fans() {
        const BoardArea& a = request.area;
        Vector2 c{0, Snap((a.y0 + a.y1) / 2)};
        if (!request.symmetric) c.x = Snap(Uniform(-0.8f, 0.8f), 0.5f);
        int spokes = Pick(std::vector<int>{4, 6, 8});
        float step = 360.0f / static_cast<float>(spokes), start = Pick(std::vector<float>{0, step / 2});
        float reach = std::min({a.x1 - 0.8f, a.y1 - c.y - 0.7f, c.y - a.y0 - 0.7f});
        const int spokeLayers = std::max(1, request.layers - 1);
        for (int i = 0; i < spokes; ++i) {
            float angle = start + step * static_cast<float>(i);
            float inner = Pick(std::vector<float>{1.3f, 1.5f}), outer = Snap(Uniform(reach - 1.0f, reach), 0.5f);
            Vector2 dir = Rotate({1, 0}, angle);
            Add(i % spokeLayers, Plank(c + dir * inner, c + dir * outer, PLANK), false);
        }
        int hub = request.layers - 1;
        if (hub > 0) {
            if (!Add(hub, ShapeAt("ring-8", c, start), false)) Add(hub, ShapeAt("plate-3x3", c, 45), false);
        }
        FillUp();
    }

    void Plates() {
        const BoardArea& a = request.area;
        const std::vector<std::string> small = {"plate-2x2", "plate-3x2", "straight-3"};
        float cols = 3, dx = 2.8f, dy = 2.6f;
        float y = a.y1 - 1.3f;
        std::string lower = Pick(small);
        float angle = Pick(std::vector<float>{0, 0, 45, 90});
        for (int r = 0; y > a.y0 + 1.2f; ++r, y -= dy)
            for (int col = 0; col < cols; ++col) {
                Vector2 p{(static_cast<float>(col) - 1) * dx, Snap(y)};
                if (!request.symmetric && Int(0, 4) == 0) continue;
                Add(0, ShapeAt(lower, p, angle), false);
            }
        for (int l = 1; l < request.layers; ++l) {
            std::string upper =
                Pick(std::vector<std::string>{"plate-3x3", "plate-3x2", "ring-8", "straight-4", "t-3x3"});
            float up = Pick(std::vector<float>{0, 0, 90, 45});
            float oy = (l % 2) ? dy / 2 : 0;
            for (float yy = a.y1 - 1.3f - oy; yy > a.y0 + 1.2f; yy -= dy * 1.5f) {
                Vector2 p{dx / 2 + (l % 2 ? 0 : dx / 2), Snap(yy)};
                Add(l, ShapeAt(upper, p, up), request.symmetric || Int(0, 2) == 0);
            }
        }
        FillUp();
    }

    void Mirrored() {
        const std::vector<std::string> kinds = {"plank", "plank", "plank", "plate-2x2", "plate-3x2", "t-3x3", "ring-8"};
        const int perLayer = std::max(1, (request.screwsMax + 3) / (4 * request.layers));
        for (int l = 0; l < request.layers; ++l)
            for (int k = 0; k < perLayer; ++k)
                Try(l, true, [&] {
                    const std::string& kind = Pick(kinds);
                    Vector2 p = UpperPoint(l, 1.0f);
                    p.x = std::max(std::fabs(p.x), 1.4f);
                    if (kind == "plank") return PlankIn(p, TidyAngle(), Snap(Uniform(2.0f, 5.0f), 1.0f), Width(l));
                    return ShapeAt(
                        kind, p,
                        kind == "t-3x3" ? Pick(std::vector<float>{0, 180}) : Pick(std::vector<float>{0, 45, 90}));
                });
        // A piece on the axis ties the two halves together.
        int top = request.layers - 1;
        Try(top, false, [&] {
            Vector2 p = RandomPoint(1.0f);
            p.x = 0;
            return PlankIn(p, Pick(std::vector<float>{0, 90}), Snap(Uniform(2.0f, 5.0f), 1.0f), Width(top));
        });
    }

    // The first level: two rails and a wide bar over one end of them, so the
    // first screw is plainly free and the next lesson (a covered screw) is in view.
    void Lesson() {
        Add(0, Plank({-3.0f, -1.5f}, {1.0f, -1.5f}, PLANK), false);
        Add(0, Plank({-3.0f, 1.5f}, {1.0f, 1.5f}, PLANK), false);
        Add(std::min(1, request.layers - 1), PlankAt({1.0f, -1.5f}, 30, 5.0f, WIDE_PLANK), false);
    }

    // More planks where there is room, when a family left too few holes.
    void FillUp() { AddPlanks(2); }
    void AddPlanks(int count) {
        for (int k = 0; k < count; ++k) {
            int l = Int(0, request.layers);
            bool mirrored = request.symmetric;
            Try(
                l, mirrored,
                [&] { return PlankIn(UpperPoint(l, 1.0f), TidyAngle(), Snap(Uniform(2.0f, 4.0f), 1.0f), Width(l)); },
                12);
        }
    }
};

// The bar as it hangs at rest from one pin: turned about the pin until its
// centre is straight below it (a bar balanced above its pin stays as authored).
BarDef HangingFrom(const BarDef& bar, Vector2 pin, const BarShapeCatalogue& shapes) {
    Vector2 centre = CentreOf(bar, shapes), v = centre - pin;
    if (v.Magnitude() < 1e-4f || BalancesAbove(v)) return bar;
    float delta = -90.0f - std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
    BarDef out = bar;
    auto turn = [&](Vector2 p) { return pin + Rotate(p - pin, delta); };
    if (bar.isRectShape) {
        out.pointA = turn(bar.pointA);
        out.pointB = turn(bar.pointB);
        out.position = (out.pointA + out.pointB) / 2;
    } else {
        out.position = turn(bar.position);
        out.rotation = bar.rotation + delta;
    }
    return out;
}

// Every rest pose of the kept bars above layer `l`: as authored, and hanging
// from each of its pins (when the others have gone).
std::vector<BarDef> PosesAbove(const std::vector<std::vector<Piece>>& layers,
                               const std::vector<std::vector<std::vector<Vector2>>>& chosen, size_t l,
                               const BarShapeCatalogue& shapes) {
    std::vector<BarDef> poses;
    for (size_t h = l + 1; h < layers.size(); ++h)
        for (size_t b = 0; b < layers[h].size(); ++b) {
            if (chosen[h][b].empty()) continue;
            poses.push_back(layers[h][b].bar);
            for (Vector2 pin : chosen[h][b])
                poses.push_back(HangingFrom(layers[h][b].bar, pin, shapes));
        }
    return poses;
}

// Takes out the screws some rest pose of a higher bar would half hide, top
// layer down (only lower screws go, so the poses above stay as they are); a
// bar left with fewer than two goes too. Returns the screws left.
int ClearHangingCover(const std::vector<std::vector<Piece>>& layers,
                      std::vector<std::vector<std::vector<Vector2>>>& chosen, const BarShapeCatalogue& shapes) {
    int n = 0;
    for (size_t l = layers.size(); l-- > 0;) {
        std::vector<BarDef> poses = PosesAbove(layers, chosen, l, shapes);
        std::vector<const BarDef*> higher;
        for (const BarDef& p : poses)
            higher.push_back(&p);
        for (auto& mine : chosen[l]) {
            std::erase_if(mine, [&](Vector2 s) { return CoverOf(s, higher, shapes) == Cover::Ambiguous; });
            if (mine.size() < 2) mine.clear();
            n += static_cast<int>(mine.size());
        }
    }
    return n;
}

// Picks each bar's screws: first two per bar (bottom layer first, so the screws
// a higher bar hides get their places before its own screws crowd them out),
// then more on bars with room until `target`. Only spots clear of every screw
// already placed are taken; bars that can't get two are left out.
int PlaceScrews(const std::vector<std::vector<Piece>>& layers, int target, engine::RandomStream& random,
                std::vector<std::vector<std::vector<Vector2>>>& chosen) {
    chosen.assign(layers.size(), {});
    std::vector<Vector2> placed;
    auto clear = [&](Vector2 s, const std::vector<Vector2>& also) {
        auto far = [&](Vector2 q) { return Vector2::Distance(q, s) >= MIN_SCREW_SPACING; };
        return std::all_of(placed.begin(), placed.end(), far) && std::all_of(also.begin(), also.end(), far);
    };
    int n = 0;
    for (size_t l = 0; l < layers.size(); ++l) {
        chosen[l].assign(layers[l].size(), {});
        for (size_t b = 0; b < layers[l].size(); ++b) {
            const Piece& piece = layers[l][b];
            if (piece.mirrorOf >= 0 && chosen[l][static_cast<size_t>(piece.mirrorOf)].empty()) continue;
            // The two holes farthest apart that are free: they hold a bar best.
            std::vector<Vector2> best;
            float bestDistance = 0;
            for (size_t i = 0; i < piece.spots.size(); ++i)
                for (size_t j = i + 1; j < piece.spots.size(); ++j) {
                    float d = Vector2::Distance(piece.spots[i], piece.spots[j]);
                    if (d >= MIN_SCREW_SPACING && d > bestDistance + 1e-3f && clear(piece.spots[i], {}) &&
                        clear(piece.spots[j], {}))
                        best = {piece.spots[i], piece.spots[j]}, bestDistance = d;
                }
            if (best.empty()) continue;
            placed.insert(placed.end(), best.begin(), best.end());
            chosen[l][b] = std::move(best);
            n += 2;
        }
    }
    // More holes on bars with room, at random, up to the target.
    std::vector<std::pair<size_t, size_t>> bars;
    for (size_t l = 0; l < layers.size(); ++l)
        for (size_t b = 0; b < layers[l].size(); ++b)
            if (!chosen[l][b].empty()) bars.emplace_back(l, b);
    for (int round = 0; round < 3 && n < target; ++round)
        for (size_t k = bars.size(); k > 1; --k)
            std::swap(bars[k - 1], bars[static_cast<size_t>(random.Range(0, static_cast<int>(k)))]);
    for (int round = 0; round < 2 && n < target; ++round)
        for (auto [l, b] : bars) {
            if (n >= target) break;
            auto& mine = chosen[l][b];
            if (static_cast<int>(mine.size()) >= MAX_SCREWS_PER_BAR) continue;
            for (Vector2 s : layers[l][b].spots)
                if (clear(s, {})) {
                    mine.push_back(s);
                    placed.push_back(s);
                    ++n;
                    break;
                }
        }
    return n;
}

}  // namespace

Cover CoverOf(Vector2 point, const std::vector<const BarDef*>& higher, const BarShapeCatalogue& shapes, float radius) {
    bool covered = false;
    for (const BarDef* bar : higher) {
        const auto* shape = ShapeOf(*bar, shapes);
        int inside = 0, total = 0;
        for (float r : {0.0f, radius * 0.5f, radius})
            for (int i = 0; i < (r == 0 ? 1 : 24); ++i) {
                ++total;
                if (LevelValidator::BarContains(*bar, shape, point + Rotate({r, 0}, static_cast<float>(i) * 15.0f)))
                    ++inside;
            }
        // Each bar on its own must hide the head whole or miss it.
        if (inside > 0 && inside < total) return Cover::Ambiguous;
        covered = covered || inside == total;
    }
    return covered ? Cover::Covered : Cover::Free;
}

std::vector<ScrewDef*> AllScrews(LevelDef& level) {
    std::vector<ScrewDef*> out;
    for (auto& layer : level.layers)
        for (auto& bar : layer.bars)
            for (auto& s : bar.screws)
                out.push_back(&s);
    return out;
}

std::optional<LevelDef> LayOutBoard(const LayoutRequest& request, engine::RandomStream& random,
                                    const BarShapeCatalogue& shapes) {
    if (request.family == "stacks") return LayOutStacks(request, random);
    Builder b{request, random, shapes, {}};
    b.layers.assign(static_cast<size_t>(std::max(1, request.layers)), {});
    if (request.family == "lesson")
        b.Lesson();
    else if (request.family == "frames")
        b.Frames();
    else if (request.family == "fans")
        b.Fans();
    else if (request.family == "plates")
        b.Plates();
    else if (request.family == "mirrored")
        b.Mirrored();
    else
        b.Planks();

    std::vector<std::vector<std::vector<Vector2>>> chosen;
    // A whole number of boxes of three, somewhere in the range.
    int lo = (request.screwsMin + 2) / 3, hi = request.screwsMax / 3;
    const int target = 3 * (lo <= hi ? random.Range(lo, hi + 1) : lo);
    auto placed = [&] {
        PlaceScrews(b.layers, target, random, chosen);
        return ClearHangingCover(b.layers, chosen, shapes);
    };
    // Too few holes left after spacing and cover: more planks where they fit.
    for (int round = 0, n = placed(); n < target && round < 14; ++round, n = placed())
        b.AddPlanks(std::max(1, (target - n) / (request.symmetric ? 4 : 2)));

    // Too many screws, or not a whole number of boxes: take middle holes out, or
    // whole bars from the bottom up (free ones first, so what is hidden stays).
    auto count = [&] {
        int n = 0;
        for (auto& l : chosen)
            for (auto& s : l)
                n += static_cast<int>(s.size());
        return n;
    };
    auto fitsCount = [&](int n) { return n >= request.screwsMin && n <= request.screwsMax && n % 3 == 0; };
    int n = count();
    while (!fitsCount(n) && n > request.screwsMin) {
        // Options: (layer, bar, whole bar?) ranked by whether they land on a fitting count.
        int bestL = -1, bestB = -1, bestScore = -1;
        bool bestWhole = false;
        for (size_t l = 0; l < chosen.size(); ++l)
            for (size_t i = 0; i < chosen[l].size(); ++i) {
                const auto& sc = chosen[l][i];
                if (sc.empty()) continue;
                for (bool whole : {false, true}) {
                    if (!whole && sc.size() <= 2) continue;
                    int left = n - (whole ? static_cast<int>(sc.size()) : 1);
                    if (left < request.screwsMin) continue;
                    // Higher bars are kept when possible: taking one away can half-uncover a screw.
                    int score = (fitsCount(left) ? 100 : 0) + (whole ? 0 : 20) + (10 - static_cast<int>(l));
                    if (score > bestScore)
                        bestScore = score, bestL = static_cast<int>(l), bestB = static_cast<int>(i), bestWhole = whole;
                }
            }
        if (bestL < 0) break;
        auto& sc = chosen[static_cast<size_t>(bestL)][static_cast<size_t>(bestB)];
        if (bestWhole) {
            n -= static_cast<int>(sc.size());
            sc.clear();
        } else {
            sc.erase(sc.begin() + 2);
            --n;
        }
    }
    if (!fitsCount(n)) return std::nullopt;

    // Removing bars may have uncovered screws below them only partly: check again.
    LevelDef level;
    int id = 1;
    for (size_t l = 0; l < b.layers.size(); ++l) {
        LayerDef layer;
        layer.layerOrder = static_cast<int>(l);
        layer.barColor = static_cast<int>(l) % 6;
        for (size_t i = 0; i < b.layers[l].size(); ++i) {
            if (chosen[l][i].empty()) continue;
            BarDef bar = b.layers[l][i].bar;
            for (Vector2 p : chosen[l][i]) {
                ScrewDef s;
                s.id = id++;
                s.position = {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000};
                bar.screws.push_back(s);
            }
            layer.bars.push_back(std::move(bar));
        }
        if (!layer.bars.empty()) level.layers.push_back(std::move(layer));
    }
    if (static_cast<int>(level.layers.size()) < std::min(2, request.layers)) return std::nullopt;
    for (size_t l = 0; l < level.layers.size(); ++l) {
        std::vector<BarDef> poses;
        for (size_t h = l + 1; h < level.layers.size(); ++h)
            for (auto& bar : level.layers[h].bars) {
                poses.push_back(bar);
                for (auto& pin : bar.screws)
                    poses.push_back(HangingFrom(bar, pin.position, shapes));
            }
        std::vector<const BarDef*> higher;
        for (const BarDef& p : poses)
            higher.push_back(&p);
        for (auto& bar : level.layers[l].bars)
            for (auto& s : bar.screws)
                if (CoverOf(s.position, higher, shapes) == Cover::Ambiguous) return std::nullopt;
    }
    // Keep layer orders dense from 0 after empty layers dropped out.
    for (size_t l = 0; l < level.layers.size(); ++l)
        level.layers[l].layerOrder = static_cast<int>(l);
    return level;
}

}  // namespace studio
