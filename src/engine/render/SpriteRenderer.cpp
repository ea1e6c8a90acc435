/*
 * Finds a sprite's world corners by passing its half extents through the transform's matrix, so
 * rotation, scale and parents all apply.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vector3 out[4]) const {
    Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    float hx = size.x / 2, hy = size.y / 2;
    out[0] = m.MultiplyPoint({-hx, -hy, 0});
    out[1] = m.MultiplyPoint({-hx, hy, 0});
    out[2] = m.MultiplyPoint({hx, hy, 0});
    out[3] = m.MultiplyPoint({hx, -hy, 0});
}

}  // namespace engine
