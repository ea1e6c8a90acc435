/*
 * Brings a row of equally wide pages to rest on one page after a drag, a choice on the page
 * indicator or a spell of stillness. Init hooks the scroll view and makes a toggle per grid child.
 * On enabling, CellSize waits for the layout, sets the cell width, lists the shown pages and
 * starts AutoAdvance. These paths meet in MoveToChild, which slides the content so that the page
 * at index i rests at x = -i cell widths.
 */
#include "game/nGame/nShopSale/CustomScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/TweenShortcuts.h"

namespace KRV::Sale {

namespace {
constexpr float MOVE_TIME = 0.4f;
constexpr float FIRST_WAIT = 2.0f;
constexpr float DRAG_SHARE = 0.1f;  // of a page: a shorter drag settles back where it began
}  // namespace

// Filled snapToggles mark the work as done. Until then the call may be repeated, as Refresh does:
// valueId keeps the scroll listeners from being added twice while grid, template or builder is
// still unset.
void CustomScrollView::Init() {
    if (!snapToggles.empty()) return;
    if (!scrollRect) scrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    if (grid && !contentRect) contentRect = grid->GetGameObject()->GetRectTransform();
    if (engine::ScrollRect* view = scrollRect.Get(); view && valueId < 0) {
        engine::Ref<CustomScrollView> self(this);
        beginId = view->onBeginDrag.AddListener([self] {
            if (CustomScrollView* s = self.Get()) s->OnBeginDrag();
        });
        endId = view->onEndDrag.AddListener([self] {
            if (CustomScrollView* s = self.Get()) s->OnEndDrag();
        });
        valueId = view->onValueChanged.AddListener([self](engine::Vector2) {
            if (CustomScrollView* s = self.Get()) s->OnValueChanged();
        });
    }
    engine::Toggle* tmpl = toggleTemplate.Get();
    if (!grid || !tmpl || !makeToggle) return;
    engine::GameObject* parent =
        tmpl->GetTransform()->Parent() ? tmpl->GetTransform()->Parent()->GetGameObject() : tmpl->GetGameObject();
    for (engine::Transform* child : grid->GetTransform()->Children()) {
        engine::Toggle* toggle = makeToggle(parent);
        if (!toggle) continue;
        engine::Ref<CustomScrollView> self(this);
        // The toggle remembers the page object and not its index, because indices change when
        // GetChildren leaves out hidden pages.
        engine::Ref<engine::GameObject> page(child->GetGameObject());
        toggle->onValueChanged.AddListener([self, page](bool on) {
            CustomScrollView* s = self.Get();
            if (s && on && page) s->MoveToChild(page.Get());
        });
        // Hidden pages get a toggle too, so a page shown later already has its indicator and
        // GetChildren need only switch it on.
        snapToggles[child->GetGameObject()] = toggle;
    }
    tmpl->GetGameObject()->SetActive(false);
}

// Rebuilds the list from what is active now. All indicators go off first, so a page hidden since
// the last call loses its own. The position in children is the page index used everywhere else.
void CustomScrollView::GetChildren() {
    for (auto& [page, toggle] : snapToggles)
        if (engine::Toggle* t = toggle.Get()) t->GetGameObject()->SetActive(false);
    children.clear();
    if (!grid) return;
    for (engine::Transform* child : grid->GetTransform()->Children()) {
        engine::GameObject* page = child->GetGameObject();
        if (!page->ActiveInHierarchy()) continue;
        children.emplace_back(page);
        if (auto it = snapToggles.find(page); it != snapToggles.end() && it->second)
            it->second->GetGameObject()->SetActive(true);
    }
    // The content holds the shown pages side by side, so the view can scroll over all of them.
    if (engine::RectTransform* content = contentRect.Get())
        content->sizeDelta.x = CellWidth() * static_cast<float>(children.size());
}

void CustomScrollView::Refresh() {
    if (snapToggles.empty()) Init();
    GetChildren();
    Snap(std::nullopt);
}

float CustomScrollView::CellWidth() const {
    return grid ? grid->cellSize.x : 0.0f;
}

// The content moves left as pages advance, hence the minus: with cells 300 wide, x = -700 gives
// 2.33 and so page 2. The result may lie below 0 or past the last page, so callers must bound it.
int CustomScrollView::Page(float x) const {
    const float cell = CellWidth();
    if (cell <= 0) return 0;
    return static_cast<int>(std::nearbyint(-x / cell));  // the default rounding is half to even
}

// After a drag the count starts from the page where it began, so even a long drag moves one page.
// With cells 300 wide, a drag from -300 to -340 covers 40, more than 30, and goes from page 1 to
// 2; one to -320 returns to page 1.
void CustomScrollView::Snap(std::optional<float> dragFrom) {
    engine::RectTransform* content = contentRect.Get();
    if (!content) return;
    const float x = content->anchoredPosition.x;
    int target = Page(x);
    if (dragFrom) {
        target = Page(*dragFrom);
        if (std::fabs(*dragFrom - x) > DRAG_SHARE * CellWidth()) target += *dragFrom > x ? 1 : -1;
    }
    if (children.empty()) GetChildren();
    // No pages, nowhere to settle.
    if (children.empty()) return;
    // Unlike AutoAdvance, a drag does not wrap: past either end it settles on the first or last
    // page.
    target = std::clamp(target, 0, static_cast<int>(children.size()) - 1);
    MoveToChild(children[static_cast<size_t>(target)].Get());
}

void CustomScrollView::MoveToChild(engine::GameObject* go) {
    engine::RectTransform* content = contentRect.Get();
    if (!content || !go) return;
    auto it = std::find_if(children.begin(), children.end(), [go](const auto& c) { return c.Get() == go; });
    // A page not in the list is never moved to.
    if (it == children.end()) return;
    const float target = -CellWidth() * static_cast<float>(it - children.begin());
    // A repeated request for the page already being approached is dropped, so the tween does not
    // start over. The exact comparison works because both values come from the same formula.
    if (movingTo && *movingTo == target) return;
    // Leftover scroll speed would pull the content against the tween.
    if (engine::ScrollRect* view = scrollRect.Get()) view->StopMovement();
    engine::Ref<CustomScrollView> self(this);
    engine::Ref<engine::GameObject> page(go);
    // The shop pauses play: the move runs on real time.
    engine::Tweens::AnchorPosX(content, target, MOVE_TIME).SetIndependentUpdate().OnComplete([self, page] {
        CustomScrollView* s = self.Get();
        if (!s) return;
        // The toggle is set without notice because its listener would call MoveToChild again.
        if (auto t = s->snapToggles.find(page.Get()); t != s->snapToggles.end() && t->second)
            t->second->SetIsOnWithoutNotify(true);
        s->movingTo.reset();
    });
    movingTo = target;
}

void CustomScrollView::OnBeginDrag() {
    if (engine::RectTransform* content = contentRect.Get()) startDrag = content->anchoredPosition.x;
}

void CustomScrollView::OnEndDrag() {
    Snap(startDrag);
    startDrag.reset();
}

// Any reported scrolling restarts the wait for stillness. It also forgets the tween's target, so a
// move back to that same page is not taken for a repeat.
void CustomScrollView::OnValueChanged() {
    movingTo.reset();
    timeInternal = autoSnapTime;
}

void CustomScrollView::OnEnable() {
    StartCoroutine(CellSize());
}

void CustomScrollView::OnDisable() {
    StopCoroutine(autoSnap);
}

void CustomScrollView::OnDestroy() {
    if (engine::ScrollRect* view = scrollRect.Get()) {
        view->onBeginDrag.RemoveListener(beginId);
        view->onEndDrag.RemoveListener(endId);
        view->onValueChanged.RemoveListener(valueId);
    }
}

// The width is trusted after two equal positive readings in successive frames, as the layout may
// still be settling: 0, 640, 720, 720 ends with 720. Starting at -1 keeps the first reading from
// matching.
engine::Routine CustomScrollView::CellSize() {
    co_await engine::NextFrame{};
    float before = -1;
    for (;;) {
        const float width = GetGameObject()->GetRectTransform()->Size().x;
        if (width > 0 && width == before) break;
        before = width;
        co_await engine::NextFrame{};
    }
    if (grid) grid->cellSize.x = before;
    GetChildren();
    // Stopping the old routine first keeps a single AutoAdvance running however often the carousel
    // is enabled.
    StopCoroutine(autoSnap);
    autoSnap = StartCoroutine(AutoAdvance());
}

// The first wait comes on top of the interval: with autoSnapTime 3, an untouched carousel first
// moves after about 5 seconds. Real time is used throughout, so a paused game does not hold it up.
engine::Routine CustomScrollView::AutoAdvance() {
    if (autoSnapTime <= 0) co_return;
    co_await engine::WaitForSecondsRealtime{FIRST_WAIT};
    timeInternal = autoSnapTime;
    for (;;) {
        timeInternal -= engine::Time::UnscaledDeltaTime();
        if (timeInternal < 0) {
            timeInternal = autoSnapTime;
            if (children.empty()) GetChildren();
            engine::RectTransform* content = contentRect.Get();
            if (!children.empty() && content) {
                // With 4 pages, page 3 gives 4 and wraps to 0. Content pulled far right of the
                // first page can give a negative number, which the max below turns into 0.
                int next = Page(content->anchoredPosition.x) + 1;
                if (next >= static_cast<int>(children.size())) next = 0;
                MoveToChild(children[static_cast<size_t>(std::max(0, next))].Get());
            }
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace KRV::Sale
