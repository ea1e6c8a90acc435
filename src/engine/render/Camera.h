#pragma once
// The orthographic camera: it shows orthographicSize world units above and
// below its position, and as much sideways as the screen's aspect allows.
// The main camera is the enabled one tagged "MainCamera".
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    static Camera* Main();

    float Aspect() const;
    // Screen pixels (origin bottom-left) to world, on the camera's plane (z of the point is kept).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world rectangle in view.
    Rect ViewRect() const;
};

}  // namespace engine
