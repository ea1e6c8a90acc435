#pragma once
// The queries game code asks the 2D world, with 32-bit layer masks applied by
// us (Box2D's own filter has only 16 bits). Every query first brings the world
// up to date with transforms moved since the last step.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;

inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;     // where the cast first touches the collider
    Vector2 normal;    // surface normal there (zero when it overlapped at the start)
    Vector2 centroid;  // the circle's centre at that moment
    float distance = 0;
    float fraction = 0;
};

class Physics2D {
public:
    static Vector2 Gravity();
    static void SetGravity(Vector2 g);

    // Whether colliders on layers a and b make contacts (queries ignore this).
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // The first collider (in the broad phase's order) overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = ALL_LAYERS);
    // Every collider overlapping the circle, each once, in the broad phase's order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = ALL_LAYERS);
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = ALL_LAYERS);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = ALL_LAYERS);
    // A circle swept along direction for distance; hits sorted by distance. A zero
    // direction or distance finds what overlaps the circle where it starts.
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   uint32_t layerMask = ALL_LAYERS);

    // Brings bodies and shapes up to date with transforms and collider edits.
    static void SyncTransforms();
    // Steps the world once by dt; the frame loop does this every fixed step.
    static void Simulate(float dt);
};

}  // namespace engine
