// Toggles and their groups, sliders, filled images and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Drives widgets on a canvas both through their setters and through simulated pointers, and checks
// the resulting state, the notifications sent and the geometry computed. The toggle tests share a
// fixture that puts three toggles in one group and records their changes as signed numbers. The
// slider and filled image tests feed a table of inputs to one object in order, so a row starts
// from the value the row before left. Rich text is parsed without a canvas, while the label test
// looks at runs and preferred size.
class ToggleGroupTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        group = canvas->GetGameObject()->AddComponent<ToggleGroup>();
        // Centres are at -300, 0 and 300 with a width of 200, which leaves gaps of 100. Click
        // repeats this formula, so both must change together.
        for (int i = 0; i < 3; ++i) {
            GameObject* go =
                MakeRect("T" + std::to_string(i), canvas->GetGameObject(), {-300.0f + 300 * i, 0}, {200, 200});
            auto* check = MakeWidget<Image>("Check", go, {0, 0});
            go->AddComponent<Image>();
            auto* t = go->AddComponent<Toggle>();
            t->graphic = check;
            t->SetGroup(group);
            // Plain negation would give 0 for both on and off of toggle 0; the shift by one keeps
            // them apart, so toggle 0 turning off is -1 and toggle 2 turning off is -3.
            t->onValueChanged.AddListener([this, i](bool on) { changes.push_back(on ? i : -1 - i); });
            toggles.push_back(t);
        }
    }
    void Click(int i) { Tap(AtCenterOffset({-300.0f + 300 * i, 0})); }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (auto* t : toggles)
            s.push_back(t->IsOn());
        return s;
    }

    Canvas* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<int> changes;  // i when toggle i turned on, -1 - i when it turned off
};

TEST_F(ToggleGroupTest, OneStaysOnAndTurningAnotherOnSwitchesTheRestOff) {
    Step();  // the group's Start turns the first on, as none was
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(toggles[0]->graphic->IsEnabled());
    EXPECT_FALSE(toggles[1]->graphic->IsEnabled());

    Click(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    Click(2);  // clicking the one that is on keeps it on, quietly
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // Turning off the only toggle that is on is refused while allowSwitchOff is false, and the
    // refusal notifies nobody.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // Start turned 0 on; the first click on 2 then reported 0 going off (-1) before 2 coming on.
    // The second click and the refused switch-off added nothing.
    EXPECT_EQ(changes, (std::vector<int>{0, -1, 2}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    // Without notification nobody hears it, but the group rule still holds.
    changes.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());

    // This call overrides the rule that one stays on, and it does notify: -2 is toggle 1 turning
    // off.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<int>{-2}));
}

TEST_F(ToggleGroupTest, AGroupThatAllowsSwitchOffCanEndWithNoneOn) {
    // Must be set before the first Step, as the group's Start would otherwise turn the first
    // toggle on.
    group->allowSwitchOff = true;
    Step();
    EXPECT_FALSE(group->AnyTogglesOn());
    Click(1);
    Click(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<int>{1, -2}));

    // A toggle joining while on turns the others off; leaving frees it from the rule.
    Click(0);
    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    // The toggle that joins wins: 2 is on and stays on, while 0, the member that was on, goes off.
    // The count of 3 below shows that it is listed once after leaving and coming back.
    toggles[2]->SetGroup(group);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->Toggles().size(), 3u);

    // A non-interactable toggle ignores clicks.
    toggles[1]->interactable = false;
    Click(1);
    EXPECT_FALSE(toggles[1]->IsOn());
}

using SliderTest = testsupport::UiFixture;

TEST_F(SliderTest, ValueIsClampedRoundedAndOnlyChangesAreHeard) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeRect("Slider", canvas->GetGameObject(), {0, 0}, {400, 40});
    go->AddComponent<Image>();
    GameObject* fillArea = MakeRect("FillArea", go, {0, 0}, {0, 0});
    // The area covers the whole slider, so the anchors of the fill inside it read directly as
    // fractions of the slider's width.
    fillArea->GetRectTransform()->StretchToParent();
    GameObject* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0});
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = fill->GetRectTransform();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetRange(0, 10);
    struct Case {
        float in, want;
    };
    // Order matters here: the second 2.5 is no change and stays silent, and NaN is rejected,
    // leaving the 2.5 already there. Five calls therefore give three notifications.
    const Case cases[] = {
        {15, 10}, {-3, 0}, {2.5f, 2.5f}, {2.5f, 2.5f}, {std::numeric_limits<float>::quiet_NaN(), 2.5f}};
    for (const Case& c : cases) {
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->Value(), c.want) << c.in;
    }
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 2.5f}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->anchorMax.x, 0.25f);

    // Switching to whole numbers rounds the current value at once, without waiting for the next
    // SetValue.
    slider->SetWholeNumbers(true);  // 2.5 rounds to even
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    // The range becomes 5 to 8, so the value 2 is raised to 5.
    slider->SetRange(8, 5);  // reversed bounds are swapped; the value comes inside them
    EXPECT_FLOAT_EQ(slider->MinValue(), 5);
    EXPECT_FLOAT_EQ(slider->MaxValue(), 8);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // Fractions and the full range are needed again for the 7.5 expected from the press below.
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(false);

    // Pressing at three quarters of the way and dragging past the end.
    Drag(AtCenterOffset({100, 0}), AtCenterOffset({900, 0}), 4, false);
    // The drag ends at offset 900, far past the slider's right edge at 200, and the value stops at
    // the maximum. The pointer is still down, since Drag was told not to release.
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EventSystem::PointerUp(0, AtCenterOffset({900, 0}));
    // The slider spans offsets -200 to 200, so a press at 100 is (100 + 200) / 400 = 0.75 of the
    // way, or 7.5 of 10.
    EventSystem::PointerDown(0, AtCenterOffset({100, 0}));
    EventSystem::ProcessPending();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EventSystem::PointerUp(0, AtCenterOffset({100, 0}));
    EventSystem::ProcessPending();

    // In this direction the fill hangs from the right edge: 2 of 10 covers the last fifth, from
    // 0.8 to 1.
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->anchorMin.x, 0.8f);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->anchorMax.x, 1.0f);
}

class FilledImageTest : public testsupport::UiFixture {};

TEST_F(FilledImageTest, FillAmountCutsTheRectAndTheSprite) {
    Canvas* canvas = MakeCanvas();
    auto* img = MakeWidget<Image>("Bar", canvas->GetGameObject(), {0, 0}, {200, 40});
    img->type = Image::Type::Filled;
    struct Case {
        float amount, stored, width;
    };
    // Amounts are held to 0..1 and NaN ends as 0. The width is the stored amount times the full
    // 200, so 0.25 gives 50.
    const Case cases[] = {{0.25f, 0.25f, 50},
                          {1.7f, 1, 200},
                          {-0.5f, 0, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                          {0.5f, 0.5f, 100}};
    for (const Case& c : cases) {
        img->SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(img->FillAmount(), c.stored) << c.amount;
        auto g = img->ComputeFill();
        EXPECT_FLOAT_EQ(g.rect.width, c.width) << c.amount;
        EXPECT_EQ(g.visible, c.stored > 0) << c.amount;
        // The rect is measured from the widget's centre: its left edge stays at -100 while only
        // the width and the share of the sprite shrink.
        EXPECT_FLOAT_EQ(g.rect.x, -100);
        EXPECT_FLOAT_EQ(g.uv.width, c.stored);
    }
    // From the right, the bar ends at the right edge and shows the right of the sprite.
    img->fillOrigin = 1;
    auto right = img->ComputeFill();
    // Half of 200 is 100, so the bar runs from 0 to 100 and samples the sprite from its middle on.
    EXPECT_FLOAT_EQ(right.rect.x, 0);
    EXPECT_FLOAT_EQ(right.uv.x, 0.5f);

    // Keeping borders: the caps are whole at any amount, the middle grows.
    img->fillOrigin = 0;
    img->fillKeepsBorders = true;
    img->border = {20, 0, 20, 0};
    img->SetFillAmount(0.5f);
    auto capped = img->ComputeFill();
    // The two caps take 20 each, and the amount scales just the remaining 160: 40 + 80 = 120.
    EXPECT_FLOAT_EQ(capped.rect.width, 40 + 160 * 0.5f);
    EXPECT_EQ(capped.uv, (Rect{0, 0, 1, 1}));
    // At zero the caps go too, although they are whole at other amounts.
    img->SetFillAmount(0);
    EXPECT_FALSE(img->ComputeFill().visible);

    // Vertical fill from the bottom.
    img->fillKeepsBorders = false;
    img->fillMethod = Image::FillMethod::Vertical;
    img->SetFillAmount(0.25f);
    auto v = img->ComputeFill();
    // A quarter of the height 40 is 10, growing up from the bottom edge at -20; the width is
    // untouched.
    EXPECT_FLOAT_EQ(v.rect.height, 10);
    EXPECT_FLOAT_EQ(v.rect.y, -20);
    EXPECT_FLOAT_EQ(v.rect.width, 200);
}

TEST(RichTextTest, TheTagSubsetStylesRunsAndEverythingElseStaysLiteral) {
    const Color white = Color::White();
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Parsing starts from white, size 40, not bold. A percentage scales that size, so 150% gives
    // 60. A tag that can't be read, or isn't supported, stays in the text together with its
    // closing tag, and an empty text gives no runs at all.
    const Case cases[] = {
        {"plain", {{"plain", white, 40, false}}},
        {"a<color=#FF0000>b</color>c", {{"a", white, 40, false}, {"b", red, 40, false}, {"c", white, 40, false}}},
        {"<color=red><b>x</b></color>", {{"x", red, 40, true}}},
        {"<size=20>s</size><size=150%>m</size>", {{"s", white, 20, false}, {"m", white, 60, false}}},
        {"<color=#zz>x</color>", {{"<color=#zz>x</color>", white, 40, false}}},
        {"<i>x</i> 3 < 4", {{"<i>x</i> 3 < 4", white, 40, false}}},
        {"<b>unclosed", {{"unclosed", white, 40, true}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, white, 40, false), c.runs) << c.text;
}

TEST_F(FilledImageTest, PlainLabelsShowTagsAsTyped) {
    Canvas* canvas = MakeCanvas();
    auto* label = MakeWidget<Label>("Name", canvas->GetGameObject(), {0, 0});
    label->fontSize = 40;
    label->SetText("<color=red>Bob</color>");
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "Bob");
    // The field is written directly, without another SetText, yet the next Runs call has to show
    // it.
    label->richText = false;
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "<color=red>Bob</color>");
    EXPECT_EQ(label->Runs()[0].color, Color::White());
    // Restyling after the parse is seen too.
    label->color = Color::Black();
    EXPECT_EQ(label->Runs()[0].color, Color::Black());
    // Two lines, the longer 22 characters at half the size each.
    EXPECT_FLOAT_EQ(label->PreferredSize().x, 22 * 20);
    label->SetText("ab\nabcd");
    // The longest line sets the width, 4 characters x 20 = 80; the height is two lines of 40 x
    // 1.2, or 96.
    EXPECT_FLOAT_EQ(label->PreferredSize().x, 80);
    EXPECT_FLOAT_EQ(label->PreferredSize().y, 2 * 40 * 1.2f);
}

}  // namespace
