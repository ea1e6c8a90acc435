#pragma once
// A scroll view: drag its content inside a viewport, let it glide on with
// inertia and spring back (Elastic) or stop (Clamped) at the edges. A snap
// hook chosen by the screen (pages, list rows) can pick where a released drag
// comes to rest; the content then eases there.
#include <functional>
#include <optional>

#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll view's own rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Given the content's anchored position and velocity at release, where it should settle (or nothing).
    std::function<std::optional<Vector2>(Vector2 contentPosition, Vector2 velocity)> snapHook;
    float snapSpeed = 12.0f;  // how fast the content eases to a snap target (1/seconds)

    Signal<Vector2> onValueChanged;  // the normalized position
    Signal<> onBeginDrag;
    Signal<> onEndDrag;

    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 v) { velocity = v; }
    void StopMovement();
    bool IsDragging() const { return dragging; }
    bool IsSnapping() const { return snapTarget.has_value(); }
    // Eases the content's anchored position to `target`.
    void SnapTo(Vector2 target);

    // 0 at the left/bottom end, 1 at the right/top end, per axis.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 n);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // How far the content is outside the viewport, for a content moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    bool ToLocal(Vector2 screen, Vector2& out) const;

    Vector2 velocity;
    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStart;
    Vector2 prevPosition;
    std::optional<Vector2> snapTarget;
    Vector2 elasticVelocity;
};

}  // namespace engine
