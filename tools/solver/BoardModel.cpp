/*
 * Turns a level definition into flat arrays of screws and bars, and works out ahead of time which
 * bar poses cover which screws. Build does the geometry once: collider parts, centre of mass, one
 * pose per way a bar can rest, then the cover and stealer tables. After that a board is just a set
 * of screws still in their bars: Poses turns the set into one pose number per bar, and Covered
 * looks those numbers up in the masks. HitPicks needs only the set. Screws and bars refer to each
 * other by index, so neither array may be reordered after Build.
 */
#include "solver/BoardModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/PolygonGeometry.h"
#include "game/nGame/GameConst.h"
#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nLevel/LevelValidator.h"

namespace studio {

using nGame::nLevel::BarDef;
using nGame::nLevel::LevelDef;

namespace {

constexpr float DEG2RAD = 3.14159265358979f / 180.0f;

// The body's pose at level start, as the level builder sets its transform.
b2Transform AuthoredPose(const BarDef& def) {
    b2Transform xf;
    if (def.isRectShape) {
        b2Vec2 a(def.pointA.x, def.pointA.y), b(def.pointB.x, def.pointB.y);
        b2Vec2 d = a - b;
        // The angle runs from B towards A: A (2,0) and B (0,0) give 0, while swapping them gives a
        // half turn. End points that coincide have no direction and get 0.
        float angle = d.Length() < 1e-15f ? 0.0f : std::atan2(d.y, d.x);
        xf.Set(0.5f * (a + b), angle);
    } else {
        xf.Set(b2Vec2(def.position.x, def.position.y), def.rotation * DEG2RAD);
    }
    return xf;
}

// The collider parts the game builds for the bar (PolygonCollider2D or BoxCollider2D), bar-local and scaled.
std::vector<b2PolygonShape> ColliderParts(const BarDef& def, const nGame::nLevel::BarShape* shape) {
    std::vector<b2PolygonShape> out;
    engine::Vector2 scale = def.isRectShape ? engine::Vector2{1, 1} : def.scale;
    if (def.isUpdateCollider) {
        if (!shape) return out;
        for (const auto& path : shape->parts) {
            std::vector<engine::Vector2> scaled;
            for (auto p : path)
                scaled.push_back({p.x * scale.x, p.y * scale.y});
            // The copy below makes no size check of its own, so it leans on this test to drop
            // parts that Box2D cannot take. If every part is dropped the bar has no collider and
            // covers nothing.
            if (!engine::PolygonGeometry::IsUsableConvexPart(scaled)) continue;
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t k = 0; k < scaled.size(); ++k)
                v[k].Set(scaled[k].x, scaled[k].y);
            b2PolygonShape poly;
            poly.Set(v, static_cast<int32>(scaled.size()));
            out.push_back(poly);
        }
        return out;
    }
    engine::Vector2 size = nGame::nLevel::LevelValidator::DrawnSize(def, shape);
    engine::Vector2 offset = shape && !def.isRectShape ? shape->bounds.Center() : engine::Vector2{};
    // A mirrored bar has a negative scale, but a box needs positive half sizes. A size of 2 by 0.5
    // at scale -1.5 gives 1.5 and 0.375. The offset keeps its sign, so the box still moves to the
    // mirrored side.
    float hx = std::fabs(size.x * scale.x) / 2, hy = std::fabs(size.y * scale.y) / 2;
    if (!std::isfinite(hx) || !std::isfinite(hy) || hx < 0.005f || hy < 0.005f) return out;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    out.push_back(box);
    return out;
}

// Rotated about the pin until the centre of mass hangs straight below it. A
// bar balanced (near enough) upright on the pin stays up: heavily damped, it
// tips over far slower than the board comes to rest.
b2Transform HangingPose(const b2Transform& authored, b2Vec2 localCentre, b2Vec2 pin) {
    b2Vec2 c = b2Mul(authored, localCentre);
    b2Vec2 v = c - pin;
    // A centre of mass practically on the pin gives no direction to turn towards, so the bar stays
    // as authored.
    if (v.Length() < 1e-5f || BoardModel::BalancesAbove(v)) return authored;
    // The turn that brings the centre to -90 degrees, straight down. With the pin at (0,0) and the
    // centre at (1,0), delta is -90 degrees and the centre ends at (0,-1). The body's origin must
    // turn about the pin as well, or the bar would slip off its screw.
    float delta = -0.5f * b2_pi - std::atan2(v.y, v.x);
    b2Rot r(delta);
    b2Transform xf;
    xf.p = pin + b2Mul(r, authored.p - pin);
    xf.q.Set(authored.q.GetAngle() + delta);
    return xf;
}

// Both centres are already board positions, hence the identity transform for each.
bool CirclesTouch(b2Vec2 a, float ra, b2Vec2 b, float rb) {
    b2CircleShape ca, cb;
    ca.m_p = a;
    ca.m_radius = ra;
    cb.m_p = b;
    cb.m_radius = rb;
    b2Transform id;
    id.SetIdentity();
    return b2TestOverlap(&ca, 0, &cb, 0, id, id);
}

}  // namespace

// With x passed first, atan2 measures the lean from straight up rather than from the x axis. An
// offset of (0.2, 1) leans about 11.3 degrees and balances; (0.25, 1) leans about 14 and does not.
bool BoardModel::BalancesAbove(b2Vec2 v) {
    return v.Length() > 1e-5f && v.y > 0 && std::fabs(std::atan2(v.x, v.y)) < BALANCE_DEGREES * DEG2RAD;
}

int BoardModel::IndexOf(int screwId) const {
    for (size_t i = 0; i < screws.size(); ++i)
        if (screws[i].id == screwId) return static_cast<int>(i);
    return -1;
}

// The passes depend on their order: group screws add pins, hanging poses need the full pin list,
// and cover needs the poses. After a false return the model is only partly filled and must not be
// queried.
bool BoardModel::Build(const LevelDef& level, const nGame::nLevel::BarShapeCatalogue& shapes, std::string* why) {
    auto fail = [&](std::string m) {
        if (why) *why = std::move(m);
        return false;
    };
    screws.clear();
    bars.clear();
    // Runs parallel to screws, so the links can be resolved once every screw has an index. It
    // points into the level, which has to stay in place during the build.
    std::vector<const nGame::nLevel::ScrewDef*> defs;
    auto addScrew = [&](const nGame::nLevel::ScrewDef& s, int layer, int bar) {
        ModelScrew m;
        m.id = s.id;
        m.position.Set(s.position.x, s.position.y);
        m.color = s.color;
        m.shape = s.shape;
        m.scale = s.scale;
        m.layer = layer;
        m.bar = bar;
        m.ice = s.isIce;
        m.shutter = s.isShutter;
        m.shutterOpen = s.isShutterOpening;
        m.bomb = s.isBomb;
        m.bombCounter = s.bombCounter;
        screws.push_back(m);
        defs.push_back(&s);
        return static_cast<int>(screws.size()) - 1;
    };
    std::vector<const BarDef*> barDefs;
    for (const auto& layer : level.layers)
        for (const auto& def : layer.bars) {
            ModelBar bar;
            bar.layer = layer.layerOrder;
            const nGame::nLevel::BarShape* shape = def.isRectShape ? nullptr : shapes.Find(def.shape);
            if (!def.isRectShape && !shape) return fail("unknown bar shape '" + def.shape + "'");
            bar.parts = ColliderParts(def, shape);
            // The centre of mass is the mean of the part centres weighted by mass, at density 1.
            // Masses 1 at x 0 and 3 at x 4 give x 3.
            float mass = 0;
            b2Vec2 centre(0, 0);
            for (const auto& p : bar.parts) {
                b2MassData md;
                p.ComputeMass(&md, 1.0f);
                mass += md.mass;
                centre += md.mass * md.center;
            }
            bar.hasMass = mass > 0;
            if (bar.hasMass) bar.localCentre = (1.0f / mass) * centre;
            bar.poses.push_back(AuthoredPose(def));
            // A special level's bars are pinned by its groups' screws only; their own screws pin nothing.
            for (const auto& s : def.screws) {
                // The bar is pushed after its screws, so the current size of bars is the index it
                // is about to get.
                int i = addScrew(s, layer.layerOrder, static_cast<int>(bars.size()));
                if (!level.isSpecial) bar.pins.push_back(i);
            }
            bars.push_back(std::move(bar));
            barDefs.push_back(&def);
        }
    // A group screw with an authored layer pins every bar of its group it lies on, at its layer or below.
    for (const auto& group : level.groups)
        for (const auto& s : group.screws) {
            // A group screw belongs to no single bar, so its bar is -1. A negative layer counts as
            // 0 here, and such a screw pins nothing below.
            int i = addScrew(s, std::max(0, s.layer), -1);
            if (!level.isSpecial || s.layer < 0) continue;
            for (size_t b = 0; b < bars.size(); ++b) {
                const BarDef& def = *barDefs[b];
                bool inGroup = std::find(def.groupIds.begin(), def.groupIds.end(), group.groupID) != def.groupIds.end();
                const auto* shape = def.isRectShape ? nullptr : shapes.Find(def.shape);
                if (inGroup && bars[b].layer <= s.layer &&
                    nGame::nLevel::LevelValidator::BarContains(def, shape, s.position))
                    bars[b].pins.push_back(i);
            }
        }
    for (auto& bar : bars) {
        // Checked before the hanging poses are added: 31 pins plus the authored pose make 32,
        // exactly the bits in a pose mask.
        if (bar.pins.size() > static_cast<size_t>(MAX_MODEL_PINS))
            return fail("a bar with more than " + std::to_string(MAX_MODEL_PINS) + " screws");
        // Even a bar without mass gets one pose per pin, so that pose 1 + k means pin k for every
        // bar.
        for (int pin : bar.pins)
            bar.poses.push_back(bar.hasMass ? HangingPose(bar.poses[0], bar.localCentre, screws[size_t(pin)].position)
                                            : bar.poses[0]);
    }
    if (screws.size() > static_cast<size_t>(MAX_MODEL_SCREWS))
        return fail("more than " + std::to_string(MAX_MODEL_SCREWS) + " screws");

    // Cross-references, as the play scene resolves them (ropes end up named from both sides).
    std::unordered_map<int, int> index;
    // emplace keeps the first entry, so with duplicate ids a link leads to the earlier screw. Id 0
    // means no link, and an unknown id is treated the same way.
    for (size_t i = 0; i < screws.size(); ++i)
        index.emplace(screws[i].id, static_cast<int>(i));
    auto at = [&](int id) {
        auto it = index.find(id);
        return id == 0 || it == index.end() ? -1 : it->second;
    };
    for (size_t i = 0; i < screws.size(); ++i) {
        const auto& d = *defs[i];
        ModelScrew& m = screws[i];
        // The rope is written on both ends even if only one names it. The key and the wire below
        // stay on the screw that names them.
        if (int p = at(d.linkScrew); p >= 0) {
            m.rope = p;
            screws[static_cast<size_t>(p)].rope = static_cast<int>(i);
        }
        m.keyCarrier = at(d.keyScrew);
        m.swapPartner = at(d.swapScrew);
        for (int c : d.chainScrews)
            if (int ci = at(c); ci >= 0) {
                m.chained.push_back(ci);
                screws[static_cast<size_t>(ci)].chainMaster = static_cast<int>(i);
            }
    }

    // Cover: every bar on a layer the screw's block mask takes, in every pose.
    cover.assign(screws.size(), {});
    stealers.assign(screws.size(), {});
    for (size_t s = 0; s < screws.size(); ++s) {
        const ModelScrew& m = screws[s];
        uint32_t mask = nGame::LayerMaskManager::GetBlockLayer(m.layer);
        for (size_t b = 0; b < bars.size(); ++b) {
            int physicsLayer = nGame::LayerMaskManager::BAR0_LAYER + bars[b].layer;
            // The range test comes first because shifting a 32-bit value by a negative count or by
            // more than 31 is undefined.
            if (physicsLayer < 0 || physicsLayer > 31 || !(mask & (1u << physicsLayer))) continue;
            // Bit p stands for pose p. A bar that overlaps as authored and when hanging from its
            // second pin gets binary 101, which is 5. Bars that never overlap get no entry, which
            // keeps Covered short.
            uint32_t poses = 0;
            for (size_t p = 0; p < bars[b].poses.size(); ++p)
                if (Overlaps(static_cast<int>(b), static_cast<int>(p), m.position, BLOCK_RADIUS)) poses |= 1u << p;
            if (poses) cover[s].push_back({static_cast<int>(b), poses});
        }
        // Only strictly higher layers count, so two screws on the same layer never steal from each
        // other.
        for (size_t t = 0; t < screws.size(); ++t)
            if (t != s && screws[t].layer > m.layer &&
                CirclesTouch(m.position, CLICK_RADIUS, screws[t].position,
                             nGame::GameConst::SCREW_RADIUS * std::fabs(screws[t].scale)))
                stealers[s].push_back(static_cast<int>(t));
    }
    return true;
}

// One overlapping part is enough, and a bar without parts never overlaps. The circle is given in
// board coordinates; only the part needs the bar's pose.
bool BoardModel::Overlaps(int bar, int pose, b2Vec2 centre, float radius) const {
    const ModelBar& b = bars[static_cast<size_t>(bar)];
    b2CircleShape circle;
    circle.m_p = centre;
    circle.m_radius = radius;
    b2Transform id;
    id.SetIdentity();
    for (const auto& part : b.parts)
        if (b2TestOverlap(&circle, 0, &part, 0, id, b.poses[static_cast<size_t>(pose)])) return true;
    return false;
}

// The screw is a point, but useRadii still counts the thin skin Box2D puts around polygons, so the
// distance is to that skin. A bar without parts returns the starting 1e9.
float BoardModel::Distance(int screw, int bar, int pose) const {
    const ModelBar& b = bars[static_cast<size_t>(bar)];
    b2CircleShape point;
    point.m_p = screws[static_cast<size_t>(screw)].position;
    point.m_radius = 0;
    float best = 1e9f;
    for (const auto& part : b.parts) {
        b2DistanceInput in;
        in.proxyA.Set(&point, 0);
        in.proxyB.Set(&part, 0);
        in.transformA.SetIdentity();
        in.transformB = b.poses[static_cast<size_t>(pose)];
        in.useRadii = true;
        b2SimplexCache cache;
        // An empty cache makes Box2D start afresh; otherwise it would read simplex data that was
        // never set.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        best = std::min(best, out.distance);
    }
    return best;
}

// The out array needs room for one byte per bar. With pins 4, 7 and 9 and only 7 still in, k is 1
// and the pose is 2. Two or more held give 0, whichever they are, and none gives GONE.
void BoardModel::Poses(const ScrewBits& inBar, uint8_t* out) const {
    for (size_t b = 0; b < bars.size(); ++b) {
        int held = 0, only = -1;
        const auto& pins = bars[b].pins;
        for (size_t k = 0; k < pins.size(); ++k)
            if (inBar.Test(pins[k])) {
                ++held;
                only = static_cast<int>(k);
            }
        out[b] = held == 0 ? GONE : held == 1 ? static_cast<uint8_t>(1 + only) : 0;
    }
}

// The poses must come from Poses for the same board. With a mask of 5, a bar in pose 2 covers the
// screw and one in pose 1 does not. GONE is ruled out first, as 255 is no valid shift.
bool BoardModel::Covered(int screw, const uint8_t* poses) const {
    for (const CoverEntry& e : cover[static_cast<size_t>(screw)]) {
        uint8_t p = poses[e.bar];
        if (p != GONE && (e.poseMask >> p) & 1u) return true;
    }
    return false;
}

// This does not check that the screw itself is still in its bar; the caller has to, as Rules::Tap
// does. A screw with no stealers is always picked.
bool BoardModel::HitPicks(int screw, const ScrewBits& inBar) const {
    for (int t : stealers[static_cast<size_t>(screw)])
        if (inBar.Test(t)) return false;
    return true;
}

}  // namespace studio
