#pragma once
// Transform helpers: a centred row of children, clearing a parent, and the
// conversions between 2D and 3D vectors.
#include "engine/Math.h"
#include "engine/Transform.h"

namespace lib::qvm {

class TransformExtension {
public:
    // Child i of n at local (i x space - (n - 1) x space / 2, 0, 0).
    static void RepositionChildHorizontal(engine::Transform* t, float space);
    // Destroys every child, the last first (at the end of the frame).
    static void DestroyAllChildren(engine::Transform* t);
};

class Vector3Extension {
public:
    static engine::Vector2 ToVector2(engine::Vector3 v) { return {v.x, v.y}; }
};

class Vector2Extension {
public:
    static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0}; }
    // Counter-clockwise by `degrees`.
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
};

}  // namespace lib::qvm
