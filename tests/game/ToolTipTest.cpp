// Reward tooltips: one visible at a time, the fade, the row split over two
// containers, the arrows and the sideways clamp, on stepped frames.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nToolTip/ChestToolTip.h"
#include "game/nUI/nToolTip/ToolTipManager.h"
#include "game/nUI/nToolTip/UIChestToolTip.h"

using namespace engine;
using KRV::UIChestToolTip;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::RewardInfoController;
using nGame::nConfig::TypeReward;
using nUI::nToolTip::ChestToolTip;
using nUI::nToolTip::ToolTipManager;

namespace {

// Builds the two kinds of tooltip in code on one canvas, shows them and steps frames to check what
// is visible and where. Each tooltip registers with the ToolTipManager in its first frame, so the
// manager is made in SetUp and a test calls Step after making a tooltip and before showing it.
// Init fills the reward rows from the "RewardRow" template, and Show then places the bubble and
// arrows and restarts the fade. The expected positions follow from the sizes given in MakeChest
// and MakeUi, so changing a size there changes the numbers in the tests.
std::vector<RewardDefinition> Coins(int n) {
    std::vector<RewardDefinition> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back(TypeReward::coin, 10 * (i + 1));
    return list;
}

// Makes a child with a fixed size. The expected arrow positions are worked out from the content's
// size.
RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->sizeDelta = size;
    return go->GetRectTransform();
}

class ToolTipTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Registered before any Init, because the tooltips find their row only by this name. The
        // template must add a RewardInfoController, the type the row lists hold.
        Templates::Register("RewardRow", [](GameObject* parent) {
            GameObject* go = GameObject::CreateUI("RewardRow", parent);
            go->AddComponent<RewardInfoController>();
            return go;
        });
        manager = GameObject::Create("ToolTipManager")->AddComponent<ToolTipManager>();
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    }

    // All references are filled in before the tooltip's first frame, when it registers and hides
    // itself.
    ChestToolTip* MakeChest() {
        ConstructionScope scope;
        GameObject* go = GameObject::CreateUI("ChestToolTip", canvas->GetGameObject());
        auto* tip = go->AddComponent<ChestToolTip>();
        tip->canvasGroup = go->AddComponent<CanvasGroup>();
        tip->content = Rect(go, "Content", {400, 300});
        tip->downArrow = Rect(go, "Down", {40, 40});
        tip->upArrow = Rect(go, "Up", {40, 40});
        tip->prefab = "RewardRow";
        return tip;
    }
    // Leaving out the second container or the side arrows keeps those references null, so the
    // tests can check the tooltip's behaviour without them.
    UIChestToolTip* MakeUi(bool twoContainers = true, bool sideArrows = true) {
        ConstructionScope scope;
        GameObject* go = GameObject::CreateUI("UIChestToolTip", canvas->GetGameObject());
        auto* tip = go->AddComponent<UIChestToolTip>();
        tip->canvasGroup = go->AddComponent<CanvasGroup>();
        tip->content = Rect(go, "Content", {500, 300});
        tip->itemContainer = Rect(tip->content->GetGameObject(), "Items", {500, 100})->GetGameObject();
        if (twoContainers)
            tip->itemContainer2 = Rect(tip->content->GetGameObject(), "Items2", {500, 100})->GetGameObject();
        tip->txtDescription = GameObject::CreateUI("Description", go)->AddComponent<Label>();
        tip->itemTemplate = "RewardRow";
        tip->downArrow = Rect(go, "Down", {40, 40});
        tip->upArrow = Rect(go, "Up", {40, 40});
        if (sideArrows) {
            tip->leftArrow = Rect(go, "Left", {40, 40});
            tip->rightArrow = Rect(go, "Right", {40, 40});
        }
        return tip;
    }
    // Pooled rows stay in the list while switched off, so the list's size does not tell how many
    // are in use. A row that has been destroyed is skipped by the null test.
    static int ActiveRows(const std::vector<Ref<RewardInfoController>>& rows) {
        int n = 0;
        for (auto& r : rows)
            if (r && r->GetGameObject()->ActiveSelf()) ++n;
        return n;
    }

    ToolTipManager* manager = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(ToolTipTest, OnlyOneTooltipShowsAndAShowRestartsTheFade) {
    ChestToolTip* a = MakeChest();
    UIChestToolTip* b = MakeUi();
    Step();  // both register and start hidden
    EXPECT_EQ(manager->toolTips.size(), 2u);
    EXPECT_EQ(a->canvasGroup->alpha, 0.0f);

    a->Show({0, -10, 0}, false);
    // Ten frames are enough to start the fade but not to end it, so the next Show interrupts it
    // halfway.
    Step(10);
    EXPECT_GT(a->canvasGroup->alpha, 0.0f);
    b->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Down, false);
    EXPECT_EQ(a->canvasGroup->alpha, 0.0f);  // at once, mid-fade
    // Long enough for b to fade in fully. If a's fade were still running, its alpha would have
    // risen again by now.
    Step(30);
    EXPECT_EQ(b->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(a->canvasGroup->alpha, 0.0f);  // its fade was killed, not just hidden

    // Again: back to 0 and fading in from there.
    b->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Down, false);
    EXPECT_EQ(b->canvasGroup->alpha, 0.0f);
    Step(30);
    EXPECT_EQ(b->canvasGroup->alpha, 1.0f);
    // With the 30 frames before, 190 frames or about 3.17 s have passed since the last Show, just
    // inside the hold. Another 30 make about 3.67 s, past the hold and the fade out.
    Step(160);  // held until 3.3 s
    EXPECT_EQ(b->canvasGroup->alpha, 1.0f);
    Step(30);
    EXPECT_EQ(b->canvasGroup->alpha, 0.0f);

    // A destroyed tooltip stays in the list and is skipped.
    Destroy(a->GetGameObject());
    // Lets the destruction finish, so the next Show really meets a dead entry in the manager's
    // list.
    Step();
    b->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Up, false);
    EXPECT_EQ(manager->toolTips.size(), 2u);
}

TEST_F(ToolTipTest, ChestToolTipRebuildsItsRowsAndPicksItsArrowByHeight) {
    ChestToolTip* tip = MakeChest();
    Step();
    tip->Init(Coins(3));
    ASSERT_EQ(tip->itemInfos.size(), 3u);
    EXPECT_EQ(tip->itemInfos[2]->txtItemInfo.text.empty(), false);
    // A Ref turns false once its object is destroyed, which lets the test tell a new row from a
    // reused one.
    Ref<RewardInfoController> old = tip->itemInfos[0];
    tip->Init(Coins(2));
    // The old rows are gone only after a frame, so the check on `old` has to wait for it.
    Step();
    EXPECT_EQ(tip->itemInfos.size(), 2u);
    EXPECT_FALSE(old);  // rows are made again, not reused

    struct Case {
        float y;
        bool change;
        bool up;
    };
    // The up arrow needs both the change flag and a height of 0 or more: y 0 gives up, -1 gives
    // down, and 100 without the flag gives down. One tooltip goes through all the cases, so each
    // Show must also switch off the arrow left by the one before.
    for (Case c : {Case{100, true, true}, Case{0, true, true}, Case{-1, true, false}, Case{100, false, false}}) {
        tip->Show({0, c.y, 0}, c.change);
        EXPECT_EQ(tip->upArrow->GetGameObject()->ActiveSelf(), c.up) << c.y << c.change;
        EXPECT_EQ(tip->downArrow->GetGameObject()->ActiveSelf(), !c.up) << c.y << c.change;
        if (c.up) {
            // The up arrow means the bubble hangs below its anchor. The content is 300 high, so
            // its top edge is at -200 + 150 = -50, and the arrow sits there.
            EXPECT_EQ(tip->content->anchoredPosition, (Vector2{0, -200}));
            EXPECT_EQ(tip->upArrow->anchoredPosition, (Vector2{0, 150 - 200}));
        } else {
            // The mirror case: the bubble stands above, and the arrow sits on its bottom edge at
            // 200 - 150 = 50.
            EXPECT_EQ(tip->content->anchoredPosition, (Vector2{0, 200}));
            EXPECT_EQ(tip->downArrow->anchoredPosition, (Vector2{0, 200 - 150}));
        }
    }
}

TEST_F(ToolTipTest, RowsSplitOverTwoContainersPastFive) {
    UIChestToolTip* tip = MakeUi();
    Step();
    struct Case {
        int rewards;
        int first, second;
        bool secondShown;
    };
    // Up to five rewards stay in one row. Beyond that they are halved and the first row takes the
    // odd one, so 7 gives 4 and 3. Ending with 2 checks that rows left from larger uses are
    // switched off.
    for (Case c : {Case{5, 5, 0, false}, Case{6, 3, 3, true}, Case{7, 4, 3, true}, Case{2, 2, 0, false}}) {
        tip->Init(Coins(c.rewards), "desc");
        EXPECT_EQ(ActiveRows(tip->itemInfos), c.first) << c.rewards;
        EXPECT_EQ(ActiveRows(tip->itemInfos2), c.second) << c.rewards;
        EXPECT_TRUE(tip->itemContainer->ActiveSelf());
        EXPECT_EQ(tip->itemContainer2->ActiveSelf(), c.secondShown) << c.rewards;
    }
    // Rows are pooled: the biggest use made five rows in the first container, three in the second.
    EXPECT_EQ(tip->itemInfos.size(), 5u);
    EXPECT_EQ(tip->itemInfos2.size(), 3u);

    // No reward list at all, as opposed to a short one, hides both containers and leaves only the
    // text.
    tip->Init(std::nullopt, "Only words");
    EXPECT_EQ(tip->txtDescription->Text(), "Only words");
    EXPECT_FALSE(tip->itemContainer->ActiveSelf());
    EXPECT_FALSE(tip->itemContainer2->ActiveSelf());
    EXPECT_EQ(ActiveRows(tip->itemInfos) + ActiveRows(tip->itemInfos2), 0);

    UIChestToolTip* single = MakeUi(false);
    Step();
    single->Init(Coins(7));
    // With no second container there is nowhere to split to, so all seven stay in the first.
    EXPECT_EQ(ActiveRows(single->itemInfos), 7);
}

TEST_F(ToolTipTest, ArrowsArePlacedOneAndTwoFramesAfterShow) {
    UIChestToolTip* tip = MakeUi();
    Step();
    tip->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Up, false);
    // The bubble moves at once, but the arrow stays hidden until the next frame.
    EXPECT_EQ(tip->content->anchoredPosition, (Vector2{0, -200}));
    EXPECT_FALSE(tip->upArrow->GetGameObject()->ActiveSelf());
    Step();
    EXPECT_TRUE(tip->upArrow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tip->upArrow->anchoredPosition, (Vector2{0, 150 - 200}));

    tip->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Left, false);
    // The earlier arrow goes off as soon as the direction changes, without waiting for the new one
    // to be placed.
    EXPECT_FALSE(tip->upArrow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tip->content->anchoredPosition, (Vector2{200, 0}));
    Step();
    EXPECT_TRUE(tip->leftArrow->GetGameObject()->ActiveSelf());
    Step();
    // A side arrow gets its position only on the second frame. The content is 500 wide, so its
    // left edge is at 200 - 250 = -50, and the arrow sits 10 inside it, at -40.
    EXPECT_EQ(tip->leftArrow->anchoredPosition, (Vector2{200 - 250 + 10, 0}));

    tip->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Right, false);
    Step(2);
    EXPECT_TRUE(tip->rightArrow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(tip->leftArrow->GetGameObject()->ActiveSelf());
    // Mirrored: the right edge is at -200 + 250 = 50, and 10 inside gives 40.
    EXPECT_EQ(tip->rightArrow->anchoredPosition, (Vector2{-200 + 250 - 10, 0}));

    // Without side arrows a side direction shows none.
    UIChestToolTip* plain = MakeUi(true, false);
    Step();
    plain->Show({0, 0, 0}, UIChestToolTip::ArrowDirection::Left, false);
    Step(2);
    EXPECT_FALSE(plain->upArrow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(plain->downArrow->GetGameObject()->ActiveSelf());
}

TEST_F(ToolTipTest, TheClampKeepsTheBubbleOnScreenWithTheSmallestShift) {
    struct Case {
        float x, w;
        float shift;
    };
    // Canvas 1080 wide: edges at +-540, kept 5 inside.
    for (Case c : {Case{0, 400, 0}, Case{330, 400, 0}, Case{400, 400, -65}, Case{-400, 400, 65}, Case{300, 1200, -300},
                   Case{-100, 1075, 100}}) {
        float shift = UIChestToolTip::ContextX(1080, c.w, c.x);
        EXPECT_FLOAT_EQ(shift, c.shift) << c.x << " " << c.w;
        float centre = c.x + shift;
        // Only a bubble that fits with both margins can keep them, so the centred cases are left
        // out of the edge check.
        if (c.w + 10 <= 1080) {
            EXPECT_LE(centre + c.w / 2 + 5, 540 + 1e-3) << c.x;
            EXPECT_GE(centre - c.w / 2 - 5, -540 - 1e-3) << c.x;
        }
    }

    // Through a shown tooltip: the popup canvas's width and the tooltip's own x.
    auto* gui = GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
    // The clamp takes its width from this canvas, so it has to be set before Show.
    gui->canvasPopup = canvas;
    UIChestToolTip* tip = MakeUi();
    Step();
    const float width = canvas->GetGameObject()->GetRectTransform()->Size().x;
    // The content is 500 wide, so it reaches 250 - 100 = 150 past the right edge. With the margin
    // of 5, the expected shift is -155.
    tip->GetGameObject()->GetRectTransform()->anchoredPosition = {width / 2 - 100, 0};
    tip->Show(tip->GetTransform()->Position(), UIChestToolTip::ArrowDirection::Down, true);
    Step();
    EXPECT_FLOAT_EQ(tip->content->anchoredPosition.x, UIChestToolTip::ContextX(width, 500, width / 2 - 100));
    EXPECT_LT(tip->content->anchoredPosition.x, 0);
    // The clamp changes only x; the height is the usual one for a down arrow.
    EXPECT_EQ(tip->content->anchoredPosition.y, 200);
}

}  // namespace
