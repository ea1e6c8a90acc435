/*
 * Scrolls an endless strip by moving content while five linked pages are reused around the visible
 * one. SetId lays out the pages and their left/right chain, which must exist before recycling
 * works. Drag events move content directly; a release or an arrow call starts a tween to a whole
 * page. Update derives the middle id from content's position and lets UpdateItems move a page, so
 * dragging and tweening share one recycling path.
 */
#include "lib/qvm/UIInfinityScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/EventSystem.h"

namespace lib::qvm {

int UIInfinityScrollView::RoundHalfEven(float x) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return static_cast<int>(std::nearbyint(x));
}

float UIInfinityScrollView::ChildOffset() const {
    const float width = GetGameObject()->GetRectTransform()->GetRect().width;
    // A width of 0 would break the divisions in CurrentID and Update, so 1 stands in.
    return width > 0 ? width : 1;
}

UIScrollViewInfinityItem* UIInfinityScrollView::Item(int i) const {
    return i < static_cast<int>(items.size()) ? items[i].Get() : nullptr;
}

void UIInfinityScrollView::SetId(int id) {
    tween.Kill();
    const float width = ChildOffset();
    // offset comes first because OnValueChanged places a page by it.
    for (int k = 0; k < ITEM_COUNT; ++k)
        if (UIScrollViewInfinityItem* item = Item(k)) item->offset = width;
    if (UIScrollViewInfinityItem* first = Item(0)) {
        first->OnValueChanged(id - 2);
        first->left.Reset();
    }
    // For id 5 the pages get 3, 4, 5, 6 and 7, each linked both ways to the next.
    for (int k = 0; k + 1 < ITEM_COUNT; ++k) {
        UIScrollViewInfinityItem* a = Item(k);
        UIScrollViewInfinityItem* b = Item(k + 1);
        if (!a || !b) continue;
        a->right = b;
        b->OnValueChanged(id - 1 + k);
        b->left = a;
    }
    if (UIScrollViewInfinityItem* last = Item(ITEM_COUNT - 1)) last->right.Reset();
    if (content) content->anchoredPosition = {width * static_cast<float>(-id), content->anchoredPosition.y};
}

bool UIInfinityScrollView::IsDrag() const {
    // Horizontal travel alone counts; a move of exactly 20 is still a tap.
    return startPoint != NO_DRAG && std::fabs(pointerLocal.x - startPoint.x) > DRAG_DISTANCE;
}

int UIInfinityScrollView::CurrentID() const {
    return content ? RoundHalfEven(content->anchoredPosition.x / ChildOffset()) : 0;
}

void UIInfinityScrollView::TweenTo(float x, float seconds, engine::Ease ease) {
    if (!content) return;
    engine::Ref<UIInfinityScrollView> self(this);
    tween = engine::Tweens::AnchorPos(content.Get(), {x, content->anchoredPosition.y}, seconds)
                .SetEase(ease)
                .SetIndependentUpdate()
                .OnComplete([self] {
                    UIInfinityScrollView* view = self.Get();
                    if (view && view->onSnapComplete) view->onSnapComplete();
                });
}

void UIInfinityScrollView::Snap() {
    if (tween.IsActive()) return;
    // With pages 400 wide, x = -950 gives -2.375, which rounds to -2 and ends at -800, page 2.
    TweenTo(ChildOffset() * static_cast<float>(CurrentID()), SNAP_SECONDS, engine::Ease::InOutSine);
}

// A second tween from mid-way would land between pages, so arrows wait for the strip to rest.
void UIInfinityScrollView::ToLeft() {
    if (tween.IsActive() || dragging) return;
    // CurrentID is negated, so + 1 goes to the lower id: from page 5 (-5) to -4 widths, page 4.
    TweenTo(ChildOffset() * static_cast<float>(CurrentID() + 1), ARROW_SECONDS, engine::Ease::OutBack);
}

void UIInfinityScrollView::ToRight() {
    if (tween.IsActive() || dragging) return;
    TweenTo(ChildOffset() * static_cast<float>(CurrentID() - 1), ARROW_SECONDS, engine::Ease::OutBack);
}

engine::Vector2 UIInfinityScrollView::ToLocal(engine::Vector2 screen) const {
    // Screen pixels become the content's own units, whatever the window's width.
    engine::Transform* space = content && content->Parent() ? content->Parent() : GetTransform();
    const engine::Vector3 p = space->InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

void UIInfinityScrollView::OnInitializePotentialDrag(engine::PointerEventData& e) {
    // A second finger is ignored while another pointer holds the press.
    if (!content || (pressPointer >= 0 && pressPointer != e.pointerId)) return;
    // A press stops a running snap: the strip is under the finger again.
    tween.Kill();
    pressPointer = e.pointerId;
    pointerLocal = ToLocal(e.pressPosition);
    // z = 0 keeps even a press at (0, 0) distinct from NO_DRAG, whose z is -1.
    startPoint = {pointerLocal.x, pointerLocal.y, 0};
    startContent = content->anchoredPosition;
}

void UIInfinityScrollView::OnBeginDrag(engine::PointerEventData& e) {
    if (e.pointerId != pressPointer || startPoint == NO_DRAG) return;
    dragging = true;
}

void UIInfinityScrollView::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId != pressPointer || startPoint == NO_DRAG || !content) return;
    pointerLocal = ToLocal(e.position);
    // Measured from the press and not from the last event, so no error builds up over a long drag;
    // y stays fixed.
    content->anchoredPosition = {startContent.x + pointerLocal.x - startPoint.x, startContent.y};
}

void UIInfinityScrollView::OnEndDrag(engine::PointerEventData& e) {
    if (e.pointerId != pressPointer) return;
    EndPress();
    Snap();
}

void UIInfinityScrollView::EndPress() {
    startPoint = NO_DRAG;
    pressPointer = -1;
    dragging = false;
}

void UIInfinityScrollView::Update() {
    // A press that never became a drag ends with no drag event: the strip it stopped settles again.
    if (pressPointer >= 0 && !dragging && !engine::EventSystem::IsPointerPressedOnUI(pressPointer)) {
        EndPress();
        // A strip within 0.01 of its page starts no tween, so a plain tap on a resting strip
        // raises no onSnapComplete.
        if (content && std::fabs(content->anchoredPosition.x - ChildOffset() * CurrentID()) > 0.01f) Snap();
    }
    if (content) UpdateItems(RoundHalfEven(-content->anchoredPosition.x / ChildOffset()));
}

void UIInfinityScrollView::OnDisable() {
    // Lets a re-enabled view accept a new pointer; a running tween is not stopped here.
    EndPress();
}

void UIInfinityScrollView::UpdateItems(int middleId) {
    UIScrollViewInfinityItem* leftmost = nullptr;
    UIScrollViewInfinityItem* rightmost = nullptr;
    for (int k = 0; k < ITEM_COUNT; ++k) {
        UIScrollViewInfinityItem* item = Item(k);
        // One missing page stops recycling altogether, as the chain's ends would be unknown.
        if (!item) return;
        if (!item->left) leftmost = item;
        if (!item->right) rightmost = item;
    }
    // Pages not yet linked all lack both neighbours, so both ends name the last page and nothing
    // moves.
    if (!leftmost || !rightmost || leftmost == rightmost) return;
    // The page that goes round takes the id next to the far end, so the chain's ids stay
    // consecutive while a fast drag catches up (middleId + 2 would give several pages one id).
    if (leftmost->ID < middleId - 2) {
        // With ids 3 to 7 and middle 6, page 3 is below 4: it is cut off, linked after 7 and
        // becomes 8.
        if (UIScrollViewInfinityItem* next = leftmost->right.Get()) next->left.Reset();
        leftmost->left = rightmost;
        rightmost->right = leftmost;
        leftmost->right.Reset();
        leftmost->OnValueChanged(rightmost->ID + 1);
    } else if (rightmost->ID > middleId + 2) {
        if (UIScrollViewInfinityItem* next = rightmost->left.Get()) next->right.Reset();
        rightmost->right = leftmost;
        leftmost->left = rightmost;
        rightmost->left.Reset();
        rightmost->OnValueChanged(leftmost->ID - 1);
    }
}

}  // namespace lib::qvm
