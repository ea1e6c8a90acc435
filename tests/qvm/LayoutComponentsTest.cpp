// The phone layout components: the safe area on a notched screen, the
// advanced grid and the anchor helpers.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "lib/qvm/GridLayoutAdvanced.h"
#include "lib/qvm/SafeArea.h"
#include "lib/qvm/UIAnchor.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace lib::qvm;

namespace {

class LayoutComponentsTest : public testsupport::EngineFixture {};

void ExpectVec(Vector2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
}

TEST_F(LayoutComponentsTest, TheSafeAreaKeepsThePanelClearOfTheNotchAndFollowsChanges) {
    // A tall phone with a notch at the top (132 px) and a home bar at the bottom (63 px).
    Screen::SetResolution(1080, 2340);
    Screen::SetSafeArea({0, 63, 1080, 2145});
    testsupport::LogCapture log;
    GameObject* panel = GameObject::CreateUI("Panel");
    auto* safe = panel->AddComponent<SafeArea>();
    RectTransform* rt = panel->GetRectTransform();
    ExpectVec(rt->anchorMin, 0, 63.0f / 2340);
    ExpectVec(rt->anchorMax, 1, 2208.0f / 2340);

    // Turned to landscape with the notch on the left; with Logging the change is reported.
    safe->Logging = true;
    Screen::SetResolution(2340, 1080);
    Screen::SetSafeArea({132, 0, 2145, 1080});
    Step();
    ExpectVec(rt->anchorMin, 132.0f / 2340, 0);
    ExpectVec(rt->anchorMax, 2277.0f / 2340, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info,
                        "New safe area applied to Panel: x=132, y=0, w=2145, h=1080 on full extents w=2340, h=1080"));

    // Without ConformX the panel keeps the full width; nothing changes without a change of screen.
    GameObject* bar = GameObject::CreateUI("Bar");
    bar->SetActive(false);
    bar->AddComponent<SafeArea>()->ConformX = false;
    bar->SetActive(true);
    ExpectVec(bar->GetRectTransform()->anchorMin, 0, 0);
    ExpectVec(bar->GetRectTransform()->anchorMax, 1, 1);
    rt->anchorMin = {0.2f, 0.2f};
    Step();
    ExpectVec(rt->anchorMin, 0.2f, 0.2f);

    // A safe area reported off the screen is not applied.
    Screen::SetSafeArea({-50, 0, 2340, 1080});
    Step();
    ExpectVec(rt->anchorMin, 0.2f, 0.2f);
}

TEST_F(LayoutComponentsTest, ASafeAreaWithoutARectRemovesItsObject) {
    testsupport::LogCapture log;
    GameObject* plain = GameObject::Create("Plain");
    Ref<GameObject> ref(plain);
    plain->AddComponent<SafeArea>();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot apply safe area - no RectTransform found on Plain"));
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(LayoutComponentsTest, AVerticalGridFillsTheWidthAndCentresTheLastRow) {
    GameObject* root = GameObject::CreateUI("Root");
    root->GetRectTransform()->sizeDelta = {1000, 1000};
    GameObject* gridGo = GameObject::CreateUI("Grid", root);
    gridGo->GetRectTransform()->sizeDelta = {0, 10};
    auto* grid = gridGo->AddComponent<GridLayoutAdvanced>();
    grid->CellsPerLine = 0;  // clamped to 1, then set properly below
    grid->Spacing = -5;      // clamped to 0
    LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetRectTransform());
    EXPECT_EQ(grid->CellsPerLine, 1);
    EXPECT_EQ(grid->Spacing, 0);

    grid->CellsPerLine = 2;
    grid->Spacing = 20;
    grid->CellAspectRatio = 0.5f;
    grid->padding = {40, 60, 10, 30};  // left, right, top, bottom
    for (int i = 0; i < 5; ++i)
        GameObject::CreateUI("Cell" + std::to_string(i), gridGo);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetRectTransform());

    RectTransform* g = gridGo->GetRectTransform();
    ExpectVec(g->anchorMin, 0, 1);  // stretched along the top edge
    ExpectVec(g->anchorMax, 1, 1);
    // Cells: (1000 - 100 - 20) / 2 = 440 wide, 220 high; 3 rows.
    EXPECT_NEAR(g->GetRect().height, 3 * 220 + 2 * 20 + 40, 1e-3);
    auto cellRect = [&](int i) {
        RectTransform* c = gridGo->GetTransform()->GetChild(i)->GetGameObject()->GetRectTransform();
        return c;
    };
    for (int i = 0; i < 5; ++i)
        ExpectVec(cellRect(i)->sizeDelta, 440, 220);
    // Anchored top-left: x from the left inner edge, y downwards from the top.
    ExpectVec(cellRect(0)->anchoredPosition, 40 + 220, -(10 + 110));
    ExpectVec(cellRect(3)->anchoredPosition, 40 + 460 + 220, -(10 + 240 + 110));
    // The fifth is alone in its row, shifted by half a cell and a gap.
    ExpectVec(cellRect(4)->anchoredPosition, 40 + 230 + 220, -(10 + 480 + 110));

    // Horizontal: fixed cells per column, growing rightwards from the left edge.
    grid->direction = BasicDirection::Horizontal;
    grid->CellAspectRatio = 2;
    g->sizeDelta = {0, 0};
    LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetRectTransform());
    ExpectVec(g->anchorMin, 0, 0);
    ExpectVec(g->anchorMax, 0, 1);
    // Cell height (1000 - 40 - 20) / 2 = 470, width 940; 3 columns.
    EXPECT_NEAR(g->GetRect().width, 3 * 940 + 2 * 20 + 100, 1e-3);
    ExpectVec(cellRect(1)->sizeDelta, 940, 470);
}

TEST_F(LayoutComponentsTest, AnchorsPinToOneOfNinePointsAndStretchFills) {
    struct Case {
        AnchorType type;
        Vector2 point;
    };
    for (auto [type, point] : std::vector<Case>{{AnchorType::TopLeft, {0, 1}},
                                                {AnchorType::Top, {0.5f, 1}},
                                                {AnchorType::Right, {1, 0.5f}},
                                                {AnchorType::BotRight, {1, 0}}}) {
        GameObject* go = GameObject::CreateUI("Anchor");
        go->GetRectTransform()->sizeDelta = {30, 40};
        go->GetRectTransform()->anchoredPosition = {5, 5};
        go->AddComponent<UIAnchor>()->anchorType = type;
        Step();
        RectTransform* rt = go->GetRectTransform();
        ExpectVec(rt->anchorMin, point.x, point.y);
        ExpectVec(rt->anchorMax, point.x, point.y);
        ExpectVec(rt->pivot, 0, 0);
        ExpectVec(rt->sizeDelta, 0, 0);
        ExpectVec(rt->anchoredPosition, 0, 0);
    }
    GameObject* fill = GameObject::CreateUI("Fill");
    fill->AddComponent<UiStretch>()->Stretch();
    ExpectVec(fill->GetRectTransform()->anchorMax, 1, 1);
    ExpectVec(fill->GetRectTransform()->sizeDelta, 0, 0);
}

}  // namespace
