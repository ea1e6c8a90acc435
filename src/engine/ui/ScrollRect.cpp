/*
 * Moves a content rect through its anchored position, by drag events while a finger holds it and
 * by LateUpdate afterwards. LateUpdate samples the velocity during a drag, then spends it on
 * gliding or springing back, unless a snap target takes over. CalculateOffset is the shared
 * measure of how far the content has left its edges. Writes to the position go through
 * SetContentPosition, which keeps locked axes still and tells the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

namespace {

float& Axis(Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}

// Dragging past an edge moves less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize without reaching it: in a 400-unit view a stretch of 400
    // gives (1 - 1/1.55) * 400, about 142.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}

// A critically damped spring, with a polynomial standing in for the exponential so that a long
// frame stays stable. The caller must hand the same velocity back next frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Having passed the target, land on it and drop the speed, so the spring does not swing to the
    // other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

struct Bounds {
    Vector2 min, max;
};

// The rect's corners in the space of `space`.
Bounds BoundsIn(const RectTransform* rt, const RectTransform* space) {
    // All four corners are needed: under rotation or negative scale the extremes can come from
    // different ones.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& w : c) {
        Vector3 p = space->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetGameObject()->GetRectTransform();
}

void ScrollRect::StopMovement() {
    velocity = {};
    elasticVelocity = {};
    snapTarget.reset();
}

// The old speed is cleared so the content does not start gliding again once the snap has finished.
void ScrollRect::SnapTo(Vector2 target) {
    snapTarget = target;
    velocity = {};
}

bool ScrollRect::ToLocal(Vector2 screen, Vector2& out) const {
    RectTransform* v = View();
    if (!v) return false;
    Vector3 p = v->InverseTransformPoint({screen.x, screen.y, 0});
    out = {p.x, p.y};
    return true;
}

// Returns the correction that brings the content back, in the view's local units. With a view from
// 0 to 100 and content from 10 to 300, x is -10. Locked axes and Unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == MovementType::Unrestricted) return offset;
    Rect view = v->GetRect();
    Bounds b = BoundsIn(c, v);
    b.min += delta;
    b.max += delta;
    Vector2 vmin = view.Min(), vmax = view.Max();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float cmin = Axis(b.min, a), cmax = Axis(b.max, a);
        float lo = Axis(vmin, a), hi = Axis(vmax, a);
        // Content smaller than the view stays at its start edge (top for vertical lists, left for rows).
        if (cmax - cmin < hi - lo) {
            if (a == 0)
                Axis(offset, a) = lo - cmin;
            else
                Axis(offset, a) = hi - cmax;
        } else if (cmin > lo) {
            Axis(offset, a) = lo - cmin;
        } else if (cmax < hi) {
            Axis(offset, a) = hi - cmax;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Locked axes are restored before the comparison, so a move along a locked axis alone notifies
    // nobody.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(NormalizedPosition());
}

// A press stops a glide, but a snap under way goes on until OnBeginDrag drops its target.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
    elasticVelocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    // From the press, not from where the drag threshold was crossed, so the content stays under the finger.
    if (!ToLocal(e.pressPosition, pointerStartLocal)) return;
    contentStart = content->anchoredPosition;
    // Gives the first velocity sample in LateUpdate a fresh starting point instead of one left
    // from an earlier drag.
    prevPosition = contentStart;
    snapTarget.reset();
    dragging = true;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!ToLocal(e.position, local)) return;
    // Worked out from the start of the drag, not added up per event, so resistance at an edge does
    // not build up into drift.
    Vector2 pos = contentStart + (local - pointerStartLocal);
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition);
    // This puts the content on the edge; Elastic then lets part of the overshoot back in. Pulled
    // 400 past the edge of a 400-unit view, it shows about 142.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = View()->GetRect();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging) return;
    dragging = false;
    // The hook sees the speed last sampled by LateUpdate. If it returns nothing, that velocity
    // remains and drives the glide.
    if (snapHook && content) {
        if (auto target = snapHook(content->anchoredPosition, velocity)) SnapTo(*target);
    }
    onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // The UI runs on real time, so popups scroll while the game is paused.
    float dt = Time::UnscaledDeltaTime();
    // Also guards the division by dt below.
    if (dt <= 0) return;
    if (dragging) {
        // Track the drag speed for the glide after release.
        Vector2 newVelocity = (c->anchoredPosition - prevPosition) / dt;
        // Blending steadies the speed against uneven events: at 60 frames per second a new sample
        // weighs about a sixth. A finger held still before release lets it fade.
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10);
        prevPosition = c->anchoredPosition;
        return;
    }
    if (snapTarget) {
        Vector2 pos = c->anchoredPosition;
        // The exponential makes the easing independent of frame rate; at snapSpeed 12 and 1/60 s,
        // k is about 0.18.
        float k = 1 - std::exp(-snapSpeed * dt);
        pos = pos + (*snapTarget - pos) * k;
        // Easing by a fraction would not arrive by itself, so the last half unit is jumped and the
        // snap ends.
        if ((*snapTarget - pos).Magnitude() < 0.5f) {
            pos = *snapTarget;
            snapTarget.reset();
        }
        SetContentPosition(pos);
        return;
    }
    Vector2 offset = CalculateOffset({});
    if (offset == Vector2{} && velocity == Vector2{}) return;
    Vector2 pos = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && std::fabs(Axis(offset, a)) < 0.5f && Axis(offset, a) != 0) {
            // Close enough: settle exactly on the edge instead of creeping towards it.
            Axis(pos, a) += Axis(offset, a);
            Axis(velocity, a) = 0;
        } else if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
            float speed = Axis(velocity, a);
            // The glide speed feeds the spring, so content that runs over an edge slows down
            // smoothly before it returns.
            Axis(pos, a) = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), speed, elasticity, dt);
            if (std::fabs(speed) < 1) speed = 0;
            Axis(velocity, a) = speed;
        } else if (inertia) {
            // Raising to dt makes the decay independent of frame rate: at 0.135, half a second
            // keeps about 0.37 of the speed. Below 1 it becomes zero, which lets the early return
            // above take effect.
            Axis(velocity, a) *= std::pow(decelerationRate, dt);
            if (std::fabs(Axis(velocity, a)) < 1) Axis(velocity, a) = 0;
            Axis(pos, a) += Axis(velocity, a) * dt;
        } else {
            Axis(velocity, a) = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        // Measured again because the glide has moved `pos` since the first offset was taken.
        Vector2 over = CalculateOffset(pos - c->anchoredPosition);
        pos += over;
        // Gliding into an edge stops there.
        if (over.x != 0) velocity.x = 0;
        if (over.y != 0) velocity.y = 0;
    }
    SetContentPosition(pos);
}

Vector2 ScrollRect::NormalizedPosition() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Rect view = v->GetRect();
    Bounds b = BoundsIn(c, v);
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        float size = Axis(b.max, a) - Axis(b.min, a);
        float viewSize = a == 0 ? view.width : view.height;
        float viewMin = a == 0 ? view.x : view.y;
        // Content that fits has no scroll range to divide by, so it reports 1 when it sits above
        // the view's lower edge and 0 otherwise.
        if (size <= viewSize) {
            Axis(n, a) = Axis(b.min, a) > viewMin + 0.001f ? 1.0f : 0.0f;
            continue;
        }
        // For a view starting at 0 and 100 long, content 300 long starting at -50 gives 50 / 200 =
        // 0.25.
        Axis(n, a) = (viewMin - Axis(b.min, a)) / (size - viewSize);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect view = v->GetRect();
    Bounds b = BoundsIn(c, v);
    Vector2 pos = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float size = Axis(b.max, a) - Axis(b.min, a);
        float viewSize = a == 0 ? view.width : view.height;
        float viewMin = a == 0 ? view.x : view.y;
        // The inverse of NormalizedPosition: where the content's lower edge must lie. The
        // difference from its present place is then added to the anchored position.
        float want = viewMin - Mathf::Clamp01(Axis(n, a)) * std::max(0.0f, size - viewSize);
        Axis(pos, a) += want - Axis(b.min, a);
    }
    // Comes first so a leftover snap or glide does not pull the content away again, and listeners
    // already see it at rest.
    StopMovement();
    SetContentPosition(pos);
}

}  // namespace engine
