/*
 * Derives the world size of an orthographic view from the camera's size and aspect, and tests a
 * renderer's axis-aligned bounds against the view rectangle. A null camera gives a size of 0, and
 * a null camera or renderer counts as not visible.
 */
#include "lib/qvm/CameraExtension.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace lib::qvm {

float CameraExtension::GetHeightSize(const engine::Camera* camera) {
    // orthographicSize is half the view's height, so 5 gives a height of 10.
    return camera ? 2.0f * camera->orthographicSize : 0.0f;
}

float CameraExtension::GetWidthSize(const engine::Camera* camera) {
    return camera ? GetHeightSize(camera) * camera->Aspect() : 0.0f;
}

float CameraExtension::GetWidthPositionConvertedFromRange(const engine::Camera* camera, float t) {
    // In a view 10 wide, t = -1 gives -5, 0 gives 0 and 1 gives 5; t is not clamped, so 2 gives
    // 10, outside the view.
    return GetWidthSize(camera) * t / 2.0f;
}

bool CameraExtension::IsObjectVisible(const engine::Camera* camera, const engine::Renderer* renderer) {
    return RendererExtensions::IsVisibleFrom(renderer, camera);
}

bool RendererExtensions::IsVisibleFrom(const engine::Renderer* renderer, const engine::Camera* camera) {
    if (!renderer || !camera) return false;
    engine::Rect view = camera->ViewRect();
    float minX, minY, maxX, maxY;
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer)) {
        engine::Vector3 c[4];
        sprite->WorldCorners(c);
        // The bounds start from a real corner and then take in all four, because in a rotated or
        // mirrored sprite no fixed corner is the smallest.
        minX = maxX = c[0].x;
        minY = maxY = c[0].y;
        for (auto& p : c) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    } else {
        engine::Vector3 p = renderer->GetTransform()->Position();
        minX = maxX = p.x;
        minY = maxY = p.y;
    }
    // Bounds that only touch an edge of the view still count as visible, and z plays no part.
    return maxX >= view.x && minX <= view.x + view.width && maxY >= view.y && minY <= view.y + view.height;
}

}  // namespace lib::qvm
