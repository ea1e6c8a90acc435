// The dropdown: opening on a click, picking an option, closing on a click
// outside, and staying on top of a scroll view's mask.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

class DropdownTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        // The dropdown sits inside a small masked viewport, as in a scroll view.
        GameObject* viewport = MakeRect("Viewport", canvas->GetGameObject(), {0, 0}, {400, 120});
        viewport->AddComponent<Image>();
        viewport->AddComponent<Mask>();
        GameObject* go = MakeRect("Dropdown", viewport, {0, 0}, {400, 100});
        go->AddComponent<Image>();
        dropdown = go->AddComponent<Dropdown>();
        dropdown->itemHeight = 100;
        caption = MakeWidget<Label>("Label", go, {0, 0}, {400, 100});
        caption->raycastTarget = false;
        dropdown->captionText = caption;
        dropdown->AddOptions({"Brown", "Green", "Blue"});
        dropdown->onValueChanged.AddListener([this](int v) { picked.push_back(v); });
        // Something under where the list opens, which must not get the list's clicks.
        below = MakeWidget<Button>("Below", canvas->GetGameObject(), {0, -150}, {400, 100});
        below->GetGameObject()->AddComponent<Image>();
        below->onClick.AddListener([this] { ++belowClicks; });
        Canvas::ForceUpdateCanvases();
    }
    // The list's rows open downwards from the dropdown's bottom edge, one row height each.
    Vector2 Row(int i) const { return AtCenterOffset({0, -50.0f - 100 * i - 50}); }

    Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Label* caption = nullptr;
    Button* below = nullptr;
    int belowClicks = 0;
    std::vector<int> picked;
};

TEST_F(DropdownTest, AClickOpensTheListAndAClickOnAnOptionPicksItAndCloses) {
    EXPECT_EQ(caption->Text(), "Brown");
    Tap(AtCenterOffset({0, 0}));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Row 1 lies outside the viewport's mask and over another button: the list still takes it.
    Tap(Row(1));
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->Text(), "Green");
    EXPECT_EQ(picked, (std::vector<int>{1}));
    EXPECT_EQ(belowClicks, 0);

    // Picking the option already chosen tells nobody.
    Tap(AtCenterOffset({0, 0}));
    Tap(Row(1));
    Step();
    EXPECT_EQ(picked, (std::vector<int>{1}));
}

TEST_F(DropdownTest, AClickOutsideTheListOnlyClosesIt) {
    Tap(AtCenterOffset({0, 0}));
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap(AtCenterOffset({450, 600}));
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(picked.empty());
    // Closed again, the button below takes its own clicks.
    Tap(Row(1));
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(DropdownTest, ValuesClampToTheOptionsAndANotInteractableDropdownStaysShut) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValueWithoutNotify(-3);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(picked, (std::vector<int>{2}));

    dropdown->interactable = false;
    Tap(AtCenterOffset({0, 0}));
    EXPECT_FALSE(dropdown->IsExpanded());

    // Switched off while open, it takes its list with it.
    dropdown->interactable = true;
    Tap(AtCenterOffset({0, 0}));
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->GetGameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(EventSystem::RaycastAll(Row(1)).front().gameObject.Get() == below->GetGameObject());
}

TEST_F(DropdownTest, AListThatWouldRunOffTheBottomOpensUpwards) {
    dropdown->GetGameObject()->GetRectTransform()->anchoredPosition = {0, 0};
    GameObject* viewport = dropdown->GetGameObject()->Parent();
    viewport->GetRectTransform()->anchoredPosition = {0, -900};
    Canvas::ForceUpdateCanvases();
    Tap(AtCenterOffset({0, -900}));
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap(AtCenterOffset({0, -900 + 50 + 100 * 3 - 50}));  // the first row, three rows above the top edge
    Step();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
