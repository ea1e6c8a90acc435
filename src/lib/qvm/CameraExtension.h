#pragma once
// Sizes of what an orthographic camera shows, and whether a renderer is in view.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace lib::qvm {

class CameraExtension {
public:
    static float GetHeightSize(const engine::Camera* camera);
    static float GetWidthSize(const engine::Camera* camera);
    // t from -1 to 1 runs from the left to the right edge (relative to the camera's x).
    static float GetWidthPositionConvertedFromRange(const engine::Camera* camera, float t);
    static bool IsObjectVisible(const engine::Camera* camera, const engine::Renderer* renderer);
};

class RendererExtensions {
public:
    // A sprite's drawn rectangle (any other renderer: its position) overlaps the view.
    static bool IsVisibleFrom(const engine::Renderer* renderer, const engine::Camera* camera);
};

}  // namespace lib::qvm
