#pragma once
// A horizontal page-by-page view without ends, made of five recycled pages.
// The player drags the strip sideways on the view's own rectangle; on release
// it snaps to the nearest page; as it moves, the page that falls more than two
// places behind the middle goes round to the other end with the next id (one
// page a frame, so a fast drag catches up over a few frames). Page ids are
// unbounded; the strip moves left to show higher ids, so CurrentID is the
// negated id of the middle page.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "lib/qvm/UIScrollViewInfinityItem.h"

namespace lib::qvm {

class UIInfinityScrollView : public engine::Component,
                             public engine::IInitializePotentialDragHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    static constexpr int ITEM_COUNT = 5;
    // Canvas units the pointer may move from the view's press and still count as a tap.
    static constexpr float DRAG_DISTANCE = 20;
    static constexpr float SNAP_SECONDS = 0.25f;
    static constexpr float ARROW_SECONDS = 0.5f;
    // startPoint between drags.
    static inline const engine::Vector3 NO_DRAG{0, 0, -1};

    engine::Ref<engine::RectTransform> content;
    std::vector<engine::Ref<UIScrollViewInfinityItem>> items;  // the first five are used
    std::function<void()> onSnapComplete;
    // Where the view's press began, in the content's parent units; NO_DRAG when no press is held.
    engine::Vector3 startPoint = NO_DRAG;
    engine::Vector2 startContent;

    // The page width in the content's units: the view's own width.
    virtual float ChildOffset() const;

    // Page `id` in the middle, two pages on each side, no tween.
    void SetId(int id);
    // The pointer of the view's press is more than DRAG_DISTANCE from where it went down.
    bool IsDrag() const;
    int CurrentID() const;
    bool IsMoving() const { return tween.IsActive(); }
    // To the nearest page; nothing while the strip is already moving.
    void Snap();
    // The previous and the next page (arrow buttons); ignored while the strip moves.
    void ToLeft();
    void ToRight();
    // Moves at most one page from the end that lags to the end that leads.
    void UpdateItems(int middleId);

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // round(x), halves to even.
    static int RoundHalfEven(float x);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void TweenTo(float x, float seconds, engine::Ease ease);
    engine::Vector2 ToLocal(engine::Vector2 screen) const;
    void EndPress();
    UIScrollViewInfinityItem* Item(int i) const;

    engine::Tween tween;
    int pressPointer = -1;
    bool dragging = false;
    engine::Vector2 pointerLocal;
};

}  // namespace lib::qvm
