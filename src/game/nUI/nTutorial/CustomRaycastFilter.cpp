#include "game/nUI/nTutorial/CustomRaycastFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace nUI::nTutorial {

using engine::Vector2;

void CustomRaycastFilter::Awake() {
    // Clear itself: the shade around the hole is what the player sees.
    color = engine::Color{0, 0, 0, 0};
    sprite.clear();
    raycastTarget = true;
    hitTest = [this](Vector2 local, const engine::Rect&) {
        const Vector2 c = ToLocal(center);
        return std::hypot(local.x - c.x, local.y - c.y) >= holeRadius;
    };
    static const char* NAMES[5] = {"ShadeTop", "ShadeBottom", "ShadeLeft", "ShadeRight", "ShadeHole"};
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::GameObject* go = engine::GameObject::CreateUI(NAMES[i], GetGameObject());
        engine::RectTransform* rt = go->GetRectTransform();
        rt->pivot = {0, 0};
        auto* image = go->AddComponent<engine::Image>();
        image->raycastTarget = false;
        parts[i] = image;
    }
    if (engine::Image* hole = parts[4].Get()) hole->sprite = HOLE_SPRITE;
    RefreshShade();
}

void CustomRaycastFilter::LateUpdate() {
    RefreshShade();
}

Vector2 CustomRaycastFilter::ToLocal(Vector2 screenPoint) const {
    engine::RectTransform* rt = GetRectTransform();
    if (!rt) return screenPoint;
    engine::Vector3 p = rt->WorldToLocalMatrix().MultiplyPoint({screenPoint.x, screenPoint.y, 0});
    return {p.x, p.y};
}

float CustomRaycastFilter::DistanceToCenter(Vector2 screenPoint) const {
    const Vector2 a = ToLocal(screenPoint), c = ToLocal(center);
    return std::hypot(a.x - c.x, a.y - c.y);
}

bool CustomRaycastFilter::IsRaycastLocationValid(Vector2 screenPoint) const {
    return DistanceToCenter(screenPoint) >= holeRadius;
}

void CustomRaycastFilter::RefreshShade() {
    engine::RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const engine::Rect r = rt->GetRect();
    const Vector2 c = ToLocal(center);
    // The picture is clear out to 80% of its half-size and fades to the full shade at its edge,
    // so the clear circle is exactly the hole the taps go through and the soft edge lies outside it.
    const float radius = std::max(0.0f, holeRadius) / HOLE_CLEAR_SHARE;
    // The hole's square, kept inside the overlay so no rectangle gets a negative size.
    const float x0 = std::clamp(c.x - radius, r.x, r.x + r.width), x1 = std::clamp(c.x + radius, r.x, r.x + r.width);
    const float y0 = std::clamp(c.y - radius, r.y, r.y + r.height), y1 = std::clamp(c.y + radius, r.y, r.y + r.height);
    const engine::Rect pieces[5] = {
        {r.x, y1, r.width, r.y + r.height - y1},               // above the hole
        {r.x, r.y, r.width, y0 - r.y},                         // below it
        {r.x, y0, x0 - r.x, y1 - y0},                          // left of it
        {x1, y0, r.x + r.width - x1, y1 - y0},                 // right of it
        {c.x - radius, c.y - radius, 2 * radius, 2 * radius},  // the round hole, as round as the hit test
    };
    // The shade pieces hang from the overlay's centre; the overlay's pivot sits at its local origin.
    const Vector2 anchor{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::Image* image = parts[i].Get();
        if (!image) continue;
        image->color = shade;
        engine::RectTransform* piece = image->GetRectTransform();
        piece->anchoredPosition = Vector2{pieces[i].x, pieces[i].y} - anchor;
        piece->sizeDelta = {std::max(0.0f, pieces[i].width), std::max(0.0f, pieces[i].height)};
    }
}

}  // namespace nUI::nTutorial
