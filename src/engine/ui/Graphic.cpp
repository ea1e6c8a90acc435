/*
 * Answers where a graphic is: which canvas it belongs to, whether a screen point hits it and what
 * screen area it covers. The short Raycast looks up the matrix and rect and passes them to the
 * full one, which callers that already have both use directly.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject()->GetRectTransform();
}

Canvas* Graphic::GetCanvas() const {
    // A disabled canvas is passed over and the search goes on above it.
    for (GameObject* g = GetGameObject(); g; g = g->Parent())
        if (auto* c = detail::FindKind<Canvas>(g, detail::KIND_CANVAS); c && c->IsEnabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    return Raycast(screenPoint, rt->LocalToWorldMatrix(), rt->GetRect());
}

bool Graphic::Raycast(Vector2 screenPoint, const Matrix4x4& world, const Rect& r) const {
    // Cheap reject on the bounds before inverting the matrix.
    Vector3 c[4] = {world.MultiplyPoint({r.x, r.y, 0}), world.MultiplyPoint({r.x, r.y + r.height, 0}),
                    world.MultiplyPoint({r.x + r.width, r.y + r.height, 0}),
                    world.MultiplyPoint({r.x + r.width, r.y, 0})};
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Bounds alone are not enough: a 100-unit square turned by 45 degrees has bounds about 141
    // wide, whose corners lie outside the square. Those points are refused by the test in local
    // space below.
    if (screenPoint.x < x0 || screenPoint.x > x1 || screenPoint.y < y0 || screenPoint.y > y1) return false;
    Vector3 local = world.Inverse().MultiplyPoint({screenPoint.x, screenPoint.y, 0});
    Vector2 p{local.x, local.y};
    // Inclusive on every edge, so a tap on a shared border is never lost between two widgets.
    if (p.x < r.x || p.y < r.y || p.x > r.x + r.width || p.y > r.y + r.height) return false;
    // The custom test sees only points already inside the rect, so it can shrink the hit area but
    // not extend it.
    return !hitTest || hitTest(p, r);
}

Rect Graphic::WorldBounds() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Takes all four corners, because under rotation any of them can be the outermost.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
