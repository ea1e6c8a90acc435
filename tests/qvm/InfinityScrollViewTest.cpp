// The endless page view driven by real pointer events on a stepped clock: its
// layout after a jump, drags that snap back or to a neighbour, the chain of
// five pages recycled one a frame, presses that stop a snap, arrows, and
// pointer pixels taken as canvas units whatever the window's width.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UiFixture.h"
#include "engine/ui/Image.h"
#include "lib/qvm/UIButton.h"
#include "lib/qvm/UIInfinityScrollView.h"

using namespace engine;
using lib::qvm::UIInfinityScrollView;
using lib::qvm::UIScrollViewInfinityItem;

namespace {

constexpr float W = 800;  // the view's width in canvas units

// A page that counts how often it was given a new id.
class CountingItem : public UIScrollViewInfinityItem {
public:
    void OnValueChanged(int id) override {
        UIScrollViewInfinityItem::OnValueChanged(id);
        ++changes;
    }
    int changes = 0;
};

class InfinityScrollViewTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Build();
    }
    void Build() {
        canvas = MakeCanvas()->GetGameObject();
        GameObject* viewGo = MakeRect("View", canvas, {0, 0}, {W, 600});
        viewGo->AddComponent<Image>();
        content = GameObject::CreateUI("Content", viewGo)->GetRectTransform();
        view = viewGo->AddComponent<UIInfinityScrollView>();
        view->content = content;
        for (int i = 0; i < 5; ++i) {
            auto* item =
                MakeWidget<CountingItem>("Page" + std::to_string(i), content->GetGameObject(), {0, 0}, {W, 600});
            view->items.emplace_back(item);
            pages.push_back(item);
        }
        view->onSnapComplete = [this] { ++snaps; };
        Canvas::ForceUpdateCanvases();
    }
    // The chain from its left end: ids consecutive, each page at offset x id; returns the ids.
    std::vector<int> Chain() {
        const UIScrollViewInfinityItem* start = nullptr;
        for (auto* p : pages)
            if (!p->left) {
                EXPECT_EQ(start, nullptr) << "two left ends";
                start = p;
            }
        std::vector<int> ids;
        for (const UIScrollViewInfinityItem* p = start; p && ids.size() <= 5; p = p->right.Get()) {
            if (!ids.empty()) {
                EXPECT_EQ(p->ID, ids.back() + 1);
                EXPECT_EQ(p->left->right.Get(), p);
            }
            EXPECT_FLOAT_EQ(p->rectTransform()->anchoredPosition.x, W * p->ID);
            ids.push_back(p->ID);
        }
        EXPECT_EQ(ids.size(), 5u);
        return ids;
    }
    int Changes() const {
        int n = 0;
        for (auto* p : pages)
            n += p->changes;
        return n;
    }
    // Screen point at a canvas offset from the view's centre.
    Vector2 At(float x) const {
        Vector3 p = canvas->GetTransform()->TransformPoint({x, 0, 0});
        return {p.x, p.y};
    }
    void Settle() { Step(40); }

    GameObject* canvas = nullptr;
    RectTransform* content = nullptr;
    UIInfinityScrollView* view = nullptr;
    std::vector<CountingItem*> pages;
    int snaps = 0;
};

TEST_F(InfinityScrollViewTest, SetIdPutsThePageInTheMiddleWithTwoOnEachSideForAnyId) {
    for (int id : {3, 0, -7, -1000000}) {
        SCOPED_TRACE(id);
        view->SetId(id);
        EXPECT_EQ(Chain(), (std::vector<int>{id - 2, id - 1, id, id + 1, id + 2}));
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, -W * id);
        EXPECT_EQ(view->CurrentID(), -id);
    }
}

TEST_F(InfinityScrollViewTest, ADragSnapsBackOrToTheNeighbourOnceAndRunsOnSnapCompleteOnce) {
    struct Case {
        float pages;  // the drag, in pages, + to the right
        int current;  // CurrentID after the snap
    };
    for (Case c : {Case{1.0f / 3, -3}, Case{2.0f / 3, -2}, Case{-1.0f / 3, -3}, Case{-2.0f / 3, -4}}) {
        SCOPED_TRACE(c.pages);
        view->SetId(3);
        snaps = 0;
        Drag(At(0), At(c.pages * W));
        EXPECT_FALSE(view->IsDrag()) << "released";
        Settle();
        EXPECT_EQ(snaps, 1);
        EXPECT_EQ(view->CurrentID(), c.current);
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, W * c.current);
        const std::vector<int> ids = Chain();
        EXPECT_EQ(ids[2], -c.current) << "the shown page sits in the middle of the chain";
    }
}

TEST_F(InfinityScrollViewTest, HalfAPageRoundsToTheEvenPage) {
    for (auto [x, even] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(UIInfinityScrollView::RoundHalfEven(x), even);
        content->anchoredPosition = {x * W, 0};
        EXPECT_EQ(view->CurrentID(), even);
    }
}

TEST_F(InfinityScrollViewTest, IsDragOnlyPastTwentyUnitsFromTheViewsOwnPress) {
    view->SetId(0);
    EventSystem::PointerDown(0, At(0));
    Step();
    EventSystem::PointerMove(0, At(15));
    Step();
    EXPECT_FALSE(view->IsDrag());
    EventSystem::PointerMove(0, At(25));
    Step();
    EXPECT_TRUE(view->IsDrag());
    EventSystem::PointerUp(0, At(25));
    Step();
    EXPECT_FALSE(view->IsDrag());
}

TEST_F(InfinityScrollViewTest, APressDuringASnapStopsItAndTheReleaseSnapsOnceMore) {
    view->SetId(3);
    Drag(At(0), At(0.7f * W));
    Step(4);
    ASSERT_TRUE(view->IsMoving());
    // Asking again while it moves starts nothing.
    view->Snap();
    const float x = content->anchoredPosition.x;
    EventSystem::PointerDown(0, At(0));
    Step();
    EXPECT_FALSE(view->IsMoving());
    Step(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, x) << "held under the finger";
    EventSystem::PointerUp(0, At(0));
    Settle();
    EXPECT_EQ(snaps, 1);
    EXPECT_EQ(view->CurrentID(), -2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -2 * W);
}

TEST_F(InfinityScrollViewTest, AFlingOfFivePagesCatchesUpOnePageAFrameKeepingTheChain) {
    view->SetId(3);
    Step();
    EventSystem::PointerDown(0, At(0));
    Step();
    EventSystem::PointerMove(0, At(-100));
    Step();
    const int before = Changes();
    Chain();
    // One move of five pages to the left: the strip is at page 8 at once, the pages follow.
    EventSystem::PointerMove(0, At(-100 - 5 * W));
    for (int frame = 1; frame <= 5; ++frame) {
        Step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(Changes() - before, frame) << "one page a frame";
        Chain();
    }
    EXPECT_EQ(Chain(), (std::vector<int>{6, 7, 8, 9, 10}));
    Step();
    EXPECT_EQ(Changes() - before, 5) << "caught up";
    EventSystem::PointerUp(0, At(-100 - 5 * W));
    Settle();
    EXPECT_EQ(view->CurrentID(), -8);
}

TEST_F(InfinityScrollViewTest, ArrowsMoveOnePageAndWaitWhileTheStripMoves) {
    view->SetId(3);
    view->ToRight();
    Step(2);
    view->ToRight();  // ignored: the first is under way
    view->ToLeft();
    Step(60);
    EXPECT_EQ(snaps, 1);
    EXPECT_EQ(view->CurrentID(), -4) << "the next page";
    view->ToLeft();
    Step(60);
    EXPECT_EQ(snaps, 2);
    EXPECT_EQ(view->CurrentID(), -3);
}

TEST_F(InfinityScrollViewTest, OnlyItsOwnPressesMoveIt) {
    view->SetId(3);
    // Something over the view (an enlarged card, say) takes its own drags.
    GameObject* over = MakeRect("Over", canvas, {0, 0}, {300, 300});
    over->AddComponent<Image>();
    Drag(At(0), At(0.8f * W));
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -3 * W);
    engine::Destroy(over);
    Step();
    // A tap outside the view moves nothing and snaps nothing.
    Tap(At(W));
    Step(30);
    EXPECT_EQ(snaps, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -3 * W);
}

TEST_F(InfinityScrollViewTest, APressHeldWhenTheViewActivatesMovesNothingUntilTheNextPress) {
    view->SetId(3);
    view->GetGameObject()->SetActive(false);
    EventSystem::PointerDown(0, At(0));
    Step();
    view->GetGameObject()->SetActive(true);
    for (int i = 1; i <= 5; ++i) {
        EventSystem::PointerMove(0, At(i * 0.2f * W));
        Step();
    }
    EventSystem::PointerUp(0, At(W));
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -3 * W);
    EXPECT_EQ(snaps, 0);
    Drag(At(0), At(0.8f * W));
    Settle();
    EXPECT_EQ(view->CurrentID(), -2);
}

TEST_F(InfinityScrollViewTest, PointerPixelsAreTakenAsCanvasUnitsOnANarrowWindow) {
    // Half the reference width: one pixel is two canvas units.
    Screen::SetResolution(540, 960);
    Canvas::ForceUpdateCanvases();
    view->SetId(3);
    EXPECT_FLOAT_EQ(view->ChildOffset(), W);
    Drag(At(0), At(0.6f * W));
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -3 * W + 0.6f * W);
    Settle();
    EXPECT_EQ(view->CurrentID(), -2);
}

}  // namespace
