/*
 * Maps between screen pixels and world units through one view rectangle, which makes the two point
 * conversions inverses of each other. The screen size is read on each call, so results follow a
 * resize; it must not be zero.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace engine {

// Returns the first match in the runtime's object order. A tagged object without an enabled camera
// does not end the search, and callers must handle null.
Camera* Camera::Main() {
    for (GameObject* g : Runtime::Get().AllGameObjects()) {
        if (g->IsDestroying() || !g->ActiveInHierarchy() || g->Tag() != "MainCamera") continue;
        if (auto* c = g->GetComponent<Camera>(); c && c->IsEnabled()) return c;
    }
    return nullptr;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Rect Camera::ViewRect() const {
    Vector3 p = GetTransform()->Position();
    // Half extents: size 5 on a 1920 by 1080 screen gives h = 5 and w = 8.89, a view of 17.78 by
    // 10.
    float h = orthographicSize, w = orthographicSize * Aspect();
    return Rect{p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect v = ViewRect();
    float sx = screen.x / static_cast<float>(Screen::Width());
    float sy = screen.y / static_cast<float>(Screen::Height());
    return {v.x + sx * v.width, v.y + sy * v.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect v = ViewRect();
    return {(world.x - v.x) / v.width * static_cast<float>(Screen::Width()),
            (world.y - v.y) / v.height * static_cast<float>(Screen::Height()), world.z};
}

}  // namespace engine
