#pragma once
// Placement helpers of the level editor: snapping an object's world position to
// a grid (GridSnap) or onto the nearest collider of a layer (ObjectSnapper).
// The level studio snaps level files with the same rule.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace lib::qvm {

class GridSnap : public engine::Component {
public:
    float gridSize = 1;

    // Each world coordinate to the nearest multiple of gridSize, halves to even.
    void SnapToGrid();
    // The rule itself; a grid of 0 or less leaves the value as it is.
    static float Snap(float value, float gridSize);
    static engine::Vector3 Snap(engine::Vector3 position, float gridSize);
};

class ObjectSnapper : public engine::Component {
public:
    float snapRadius = 0.1f;
    uint32_t snapLayer = 0;  // physics layer mask
    engine::Ref<engine::GameObject> gojToSnap;

    // Onto the position of a collider on snapLayer within snapRadius of this
    // object (its own colliders aside); remembers that collider's object, or
    // none when nothing is in reach. True when it moved.
    bool TrySnapToTarget();
};

}  // namespace lib::qvm
