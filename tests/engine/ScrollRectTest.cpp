// Dragging a list: following the finger, gliding, edges and snapping.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class ScrollRectTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 400-tall view over a 1000-tall column of rows, content top at the view's top.
        GameObject* view = MakeRect("View", canvas->GetGameObject(), {0, 0}, {400, 400});
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        GameObject* contentGo = GameObject::CreateUI("Content", view);
        content = contentGo->GetRectTransform();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        row = MakeWidget<Button>("Row", contentGo, {0, -50}, {400, 100});
        row->GetGameObject()->GetRectTransform()->anchorMin =
            row->GetGameObject()->GetRectTransform()->anchorMax = {0.5f, 1};
        row->GetGameObject()->AddComponent<Image>();
        row->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    float Y() const { return content->anchoredPosition.y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* row = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, FollowsTheDragThenGlidesToAStop) {
    // Press on the row and drag up 300 px: the view scrolls and the row gets no click.
    Drag(AtCenterOffset({0, 150}), AtCenterOffset({0, 450}), 10, false);
    EXPECT_NEAR(Y(), 300, 0.01f);
    EXPECT_TRUE(scroll->IsDragging());
    EventSystem::PointerUp(0, AtCenterOffset({0, 450}));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_GT(scroll->Velocity().y, 100);

    float last = Y();
    Step(30);
    EXPECT_GT(Y(), last);  // still gliding on
    Step(600);
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
    EXPECT_LE(Y(), 600.01f);  // and never past the end (1000 - 400) once it settles
    float settled = Y();
    Step(10);
    EXPECT_FLOAT_EQ(Y(), settled);

    // A tap without movement is still a click on the row.
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(Y(), 0, 0.01f);
    Tap(AtCenterOffset({0, 150}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ElasticEdgesSpringBackAndClampedOnesHold) {
    Drag(AtCenterOffset({0, 0}), AtCenterOffset({0, -300}));  // pull down past the top
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300);  // resisted: rubber band
    Step(120);
    EXPECT_NEAR(Y(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(AtCenterOffset({0, 0}), AtCenterOffset({0, -300}));
    EXPECT_NEAR(Y(), 0, 0.01f);
    Drag(AtCenterOffset({0, -150}), AtCenterOffset({0, 850}), 5);
    Step(120);
    EXPECT_NEAR(Y(), 600, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 0.001f);  // at the bottom end
}

TEST_F(ScrollRectTest, SnapHookChoosesWhereAReleasedDragSettles) {
    std::vector<Vector2> asked;
    scroll->snapHook = [&](Vector2 pos, Vector2 v) -> std::optional<Vector2> {
        asked.push_back(v);
        return Vector2{pos.x, std::round(pos.y / 100) * 100};  // rows of 100
    };
    int ends = 0;
    scroll->onEndDrag.AddListener([&] { ++ends; });
    Drag(AtCenterOffset({0, 0}), AtCenterOffset({0, 230}));
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GT(asked[0].y, 0);
    EXPECT_TRUE(scroll->IsSnapping());
    Step(120);
    EXPECT_FALSE(scroll->IsSnapping());
    EXPECT_FLOAT_EQ(Y(), 200);
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
}

}  // namespace
