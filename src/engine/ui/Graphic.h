#pragma once
// Base of everything drawn on a canvas (images, labels, invisible blockers).
// A graphic with raycastTarget set catches pointers inside its rect; a custom
// hit test can let some of those points through (round buttons, holes).
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Called with the point in the rect's own space (pivot at the origin) and
    // the rect; false lets the pointer pass to whatever is below.
    std::function<bool(Vector2 localPoint, const Rect& rect)> hitTest;

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* GetCanvas() const;
    // Whether a drawer should draw it; blockers answer false.
    virtual bool IsDrawn() const { return true; }
    // The rect contains the screen point and the hit test (if any) accepts it.
    bool Raycast(Vector2 screenPoint) const;
    // The same with the world matrix and rect already known.
    bool Raycast(Vector2 screenPoint, const Matrix4x4& world, const Rect& rect) const;
    // Axis-aligned bounds of the world corners (screen pixels under an overlay canvas).
    Rect WorldBounds() const;
};

// Catches pointers and draws nothing: full-screen blockers behind popups.
class RaycastBlocker : public Graphic {
public:
    bool IsDrawn() const override { return false; }
};

}  // namespace engine
