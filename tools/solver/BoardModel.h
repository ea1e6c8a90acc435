#pragma once
// The board as the solver and the validator see it at rest: screws never move
// (they leave their bars at start), a bar held by two or more screws keeps its
// authored pose, a bar held by one hangs at rest below that pin, a bar held by
// none is gone. Cover and the tap hit test use the game's own collider
// geometry and Box2D's overlap test, as the game's queries do.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

inline constexpr int MAX_MODEL_SCREWS = 128;
inline constexpr int MAX_MODEL_PINS = 31;  // per bar: its poses fit a 32-bit mask

// Which screws are still in their bars.
struct ScrewBits {
    std::array<uint64_t, 2> w{};
    bool Test(int i) const { return (w[static_cast<size_t>(i >> 6)] >> (i & 63)) & 1u; }
    void Set(int i) { w[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
    void Reset(int i) { w[static_cast<size_t>(i >> 6)] &= ~(uint64_t{1} << (i & 63)); }
    bool Any() const { return w[0] || w[1]; }
};

struct ModelScrew {
    int id = 0;
    b2Vec2 position;
    int color = 0, shape = 0;
    float scale = 1;
    int layer = 0;  // the game layer of its bar
    int bar = -1;
    bool ice = false, shutter = false, shutterOpen = false, bomb = false;
    int bombCounter = 0;
    int rope = -1;             // rope partner (both ends name each other in play)
    int chainMaster = -1;      // the master this screw is chained to
    std::vector<int> chained;  // on a master
    int keyCarrier = -1;       // on a locked screw: the screw whose leaving opens it
    int swapPartner = -1;      // on the wire's authored end
};

struct ModelBar {
    int layer = 0;
    std::vector<int> pins;              // screws through it, level order
    std::vector<b2PolygonShape> parts;  // the collider as the game builds it, bar-local
    std::vector<b2Transform> poses;     // [0] authored, [1 + k] hanging below pins[k]
    b2Vec2 localCentre{0, 0};           // of mass
    bool hasMass = false;
};

class BoardModel {
public:
    static constexpr uint8_t GONE = 0xFF;
    static constexpr float BLOCK_RADIUS = 0.3f;  // the cover test's circle (Screw.IsBlocked)
    static constexpr float CLICK_RADIUS = 0.5f;  // the tap's circle (GameLogic.CheckClick)

    // A bar left on one pin with its centre of mass within this angle of
    // straight above it: it stands still about as long as a tap takes to come.
    static constexpr float BALANCE_DEGREES = 12.0f;
    static bool BalancesAbove(b2Vec2 centreFromPin);

    std::vector<ModelScrew> screws;  // level order (the order the blocker ticks walk)
    std::vector<ModelBar> bars;

    // Screw `s` is covered by bar `b` in pose p when bit p of the entry's mask is set.
    struct CoverEntry {
        int bar;
        uint32_t poseMask;
    };
    std::vector<std::vector<CoverEntry>> cover;
    // Higher-layer screws whose colliders a tap at this screw's centre touches:
    // while any is in its bar, the hit test picks one of them instead.
    std::vector<std::vector<int>> stealers;

    // False with a reason for what the model cannot hold (special levels, too many screws, unknown shapes).
    bool Build(const nGame::nLevel::LevelDef& level, const nGame::nLevel::BarShapeCatalogue& shapes, std::string* why);
    int IndexOf(int screwId) const;

    // The pose of every bar given the screws in bars (GONE when none holds it).
    void Poses(const ScrewBits& inBar, uint8_t* out) const;
    bool Covered(int screw, const uint8_t* poses) const;
    bool HitPicks(int screw, const ScrewBits& inBar) const;

    // Distance from a screw's centre to a bar's collider in a pose (0 inside).
    float Distance(int screw, int bar, int pose) const;
    // The bar's collider overlaps a circle at a point in a pose, by the game's test.
    bool Overlaps(int bar, int pose, b2Vec2 centre, float radius) const;
};

}  // namespace studio
