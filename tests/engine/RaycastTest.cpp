// Which widget a pointer reaches: order, blocking, hit-test hooks, and what
// falls through to the board.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiWalk.h"

using namespace engine;

namespace {

class RaycastTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        EventSystem::SetBoardHandler([this](const BoardPointerEvent& e) { board.push_back(e); });
    }

    // A button with an image, recording its clicks into `log` under `name`.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 center, Vector2 size = {200, 200}) {
        GameObject* go = MakeRect(name, parent, center, size);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { log.push_back(name); });
        return b;
    }

    std::vector<std::string> log;
    std::vector<BoardPointerEvent> board;
};

TEST_F(RaycastTest, TopMostTakesTheTapByCanvasOrderThenHierarchy) {
    Canvas* high = MakeCanvas("High", 10);
    Canvas* low = MakeCanvas("Low", 0);  // created later but drawn below
    MakeButton("low", low->GetGameObject(), {0, 0});
    MakeButton("highFirst", high->GetGameObject(), {0, 0});
    MakeButton("highSecond", high->GetGameObject(), {50, 0});

    Tap(AtCenterOffset({0, 0}));
    Tap(AtCenterOffset({-90, 0}));  // only highFirst covers it
    EXPECT_EQ(log, (std::vector<std::string>{"highSecond", "highFirst"}));

    auto hits = EventSystem::RaycastAll(AtCenterOffset({0, 0}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "highSecond");
    EXPECT_EQ(hits[1].gameObject->Name(), "highFirst");
    EXPECT_EQ(hits[2].gameObject->Name(), "low");
    EXPECT_TRUE(board.empty());

    // A nested canvas overriding the order rises above the whole of its parent's batch.
    high->sortingOrder = -5;
    GameObject* popup = GameObject::CreateUI("Popup", low->GetGameObject());
    popup->GetRectTransform()->StretchToParent();
    auto* nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 3;
    MakeButton("nested", popup, {0, 0});
    MakeButton("lowAfter", low->GetGameObject(), {0, 0});
    Tap(AtCenterOffset({0, 0}));
    EXPECT_EQ(log.back(), "nested");
}

TEST_F(RaycastTest, CanvasGroupsAndBlockersDecideWhatIsReached) {
    Canvas* canvas = MakeCanvas();
    Button* under = MakeButton("under", canvas->GetGameObject(), {0, 0});
    GameObject* panel = MakeRect("Panel", canvas->GetGameObject(), {0, 0}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* over = MakeButton("over", panel, {0, 0});

    group->blocksRaycasts = false;  // the faded-out panel lets taps through
    Tap(AtCenterOffset({0, 0}));
    group->blocksRaycasts = true;
    group->interactable = false;  // still catches the tap, but its button does nothing
    Tap(AtCenterOffset({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"under"}));
    EXPECT_FALSE(over->IsInteractable());
    EXPECT_TRUE(under->IsInteractable());

    // A nested group that ignores its parents is interactable on its own terms.
    auto* inner = over->GetGameObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(over->IsInteractable());
    Tap(AtCenterOffset({0, 0}));
    EXPECT_EQ(log.back(), "over");

    // A full-screen blocker (drawn or not) stops everything below, and the board.
    GameObject* blockerGo = GameObject::CreateUI("Blocker", canvas->GetGameObject());
    blockerGo->GetRectTransform()->StretchToParent();
    blockerGo->AddComponent<RaycastBlocker>();
    log.clear();
    Tap(AtCenterOffset({0, 0}));
    Tap({5, 5});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(board.empty());
    EXPECT_TRUE(EventSystem::IsPointerOverUI({5, 5}));
    EXPECT_EQ(UiDrawList::Collect().size(), 2u) << "a blocker is not drawn";

    blockerGo->SetActive(false);
    Tap({5, 5});
    EXPECT_EQ(board.size(), 3u);  // down, up, click
}

TEST_F(RaycastTest, HitTestHookLetsPointsOutsideTheShapeThrough) {
    Canvas* canvas = MakeCanvas();
    MakeButton("square", canvas->GetGameObject(), {0, 0});
    Button* round = MakeButton("round", canvas->GetGameObject(), {0, 0});
    round->GetComponent<Image>()->hitTest = [](Vector2 p, const Rect& r) {
        Vector2 c = r.Center();
        return (p - c).Magnitude() <= r.width / 2;
    };
    Tap(AtCenterOffset({0, 0}));
    Tap(AtCenterOffset({95, 95}));  // inside the square, outside the circle
    EXPECT_EQ(log, (std::vector<std::string>{"round", "square"}));

    // Inactive objects and disabled graphics are not hit either.
    round->GetComponent<Image>()->SetEnabled(false);
    Tap(AtCenterOffset({0, 0}));
    EXPECT_EQ(log.back(), "square");
}

TEST_F(RaycastTest, MaskedChildrenAreOnlyReachableInsideTheMask) {
    Canvas* canvas = MakeCanvas();
    GameObject* view = MakeRect("View", canvas->GetGameObject(), {0, 0}, {200, 200});
    view->AddComponent<Image>();
    view->AddComponent<Mask>()->showMaskGraphic = false;
    MakeButton("row", view, {0, 150}, {200, 200});  // half of it sticks out of the view

    Tap(AtCenterOffset({0, 80}));   // visible part
    Tap(AtCenterOffset({0, 180}));  // clipped part: nothing there at all
    EXPECT_EQ(log, (std::vector<std::string>{"row"}));
    EXPECT_EQ(board.size(), 3u);

    auto items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);  // the mask graphic is hidden
    EXPECT_TRUE(items[0].node.clipped);
    EXPECT_FLOAT_EQ(items[0].node.clip.height, 200);
}

TEST_F(RaycastTest, ClickNeedsTheReleaseOnThePressedButton) {
    Canvas* canvas = MakeCanvas();
    Button* a = MakeButton("a", canvas->GetGameObject(), {-200, 0});
    MakeButton("b", canvas->GetGameObject(), {200, 0});
    int downs = 0, ups = 0;
    a->onPointerDown.AddListener([&] { ++downs; });
    a->onPointerUp.AddListener([&] { ++ups; });

    EventSystem::PointerDown(0, AtCenterOffset({-200, 0}));
    Step();
    EXPECT_TRUE(a->IsPressed());
    EventSystem::PointerUp(0, AtCenterOffset({200, 0}));
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(a->IsPressed());

    // Moving within the button (no drag target) still clicks.
    Drag(AtCenterOffset({-250, 0}), AtCenterOffset({-150, 50}));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(RaycastTest, BoardGetsTheWholeGestureOfAPressThatMissedTheUi) {
    Canvas* canvas = MakeCanvas();
    MakeButton("b", canvas->GetGameObject(), {0, 0});

    Tap({100, 100});
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].phase, BoardPointerEvent::Phase::Down);
    EXPECT_EQ(board[1].phase, BoardPointerEvent::Phase::Up);
    EXPECT_EQ(board[2].phase, BoardPointerEvent::Phase::Click);
    EXPECT_EQ(board[2].position, (Vector2{100, 100}));

    // A drag that starts on the board stays with the board, even over a button, and is no click.
    board.clear();
    Drag({100, 100}, AtCenterOffset({0, 0}), 4);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(board.size(), 6u);
    EXPECT_EQ(board.back().phase, BoardPointerEvent::Phase::Up);

    // With the UI input switched off, every tap goes to the board.
    board.clear();
    EventSystem::SetEnabled(false);
    Tap(AtCenterOffset({0, 0}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(board.size(), 3u);
}

TEST_F(RaycastTest, AThrowingListenerIsReportedAndInputGoesOn) {
    Canvas* canvas = MakeCanvas();
    Button* bad = MakeButton("bad", canvas->GetGameObject(), {-200, 0});
    bad->onClick.AddListener([] { throw std::runtime_error("broken listener"); });
    MakeButton("good", canvas->GetGameObject(), {200, 0});
    ExpectFaults(1);
    EventSystem::PointerDown(0, AtCenterOffset({-200, 0}));
    EventSystem::PointerUp(0, AtCenterOffset({-200, 0}));
    EventSystem::PointerDown(0, AtCenterOffset({200, 0}));
    EventSystem::PointerUp(0, AtCenterOffset({200, 0}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"bad", "good"}));
    ASSERT_EQ(Faults().size(), 1u);
    EXPECT_NE(Faults()[0].find("bad"), std::string::npos);
}

}  // namespace
