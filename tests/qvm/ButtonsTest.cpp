// The library's buttons: the per-button click debounce on the wall clock, the
// feedback before the action, toggles, tabs and press feedback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/ui/Image.h"
#include "lib/qvm/ButtonFeedback.h"
#include "lib/qvm/Tools.h"
#include "lib/qvm/UIButton.h"
#include "lib/qvm/UIButtonColorTint.h"
#include "lib/qvm/UIButtonScale.h"
#include "lib/qvm/UIButtonTab.h"
#include "lib/qvm/UIButtonToggle.h"
#include "lib/qvm/UITabManager.h"
#include "lib/qvm/UIToggleButton.h"
#include "lib/qvm/UIToggleGroup.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace lib::qvm;

namespace {

// Sound, vibration and the listeners added by MakeButton append to one shared vector, so comparing
// it with an expected list checks the order of the effects as well as their number. The tests call
// the pointer handlers directly, without going through input or hit testing.
class ButtonsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ButtonFeedback::SetSound([this] { feedback.push_back("sound"); });
        ButtonFeedback::SetVibration([this] { feedback.push_back("pulse"); });
    }
    void TearDown() override {
        // The callbacks capture this fixture but are held outside it. They have to be cleared
        // here, or a click in a later test could call into a destroyed object.
        ButtonFeedback::SetSound(nullptr);
        ButtonFeedback::SetVibration(nullptr);
        EngineFixture::TearDown();
    }
    UIButton* MakeButton(const std::string& name) {
        auto* b = GameObject::CreateUI(name)->AddComponent<UIButton>();
        // The name is captured by value because the listener outlives the caller's argument.
        b->onClick.AddListener([this, name] { feedback.push_back("click " + name); });
        return b;
    }
    template <typename T>
    static void Click(T* target) {
        PointerEventData e;
        target->OnPointerClick(e);
    }
    // Advances the wall clock by `seconds` in frames of 1/100 s.
    void Wait(double seconds) { Step(static_cast<int>(seconds * 100 + 0.5), 0.01); }

    std::vector<std::string> feedback;
};

TEST_F(ButtonsTest, AClickSoundsPulsesThenActsAndIsDebouncedPerButtonOnTheWallClock) {
    testsupport::LogCapture log;
    UIButton* a = MakeButton("A");
    UIButton* b = MakeButton("B");
    Time::SetTimeScale(0);  // a paused game still ends the window

    Click(a);
    EXPECT_EQ(feedback, (std::vector<std::string>{"sound", "pulse", "click A"}));
    Wait(0.1);
    Click(a);  // inside its window: nothing, one log line
    Click(b);  // another button is not blocked
    EXPECT_EQ(feedback, (std::vector<std::string>{"sound", "pulse", "click A", "sound", "pulse", "click B"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Click chậm thôi: A"));
    EXPECT_FALSE(log.Has(LogLevel::Info, "Click chậm thôi: B"));

    // The two taps on A bracket the window: it is still open after 0.1 s and has closed by 0.25 s.
    Wait(0.15);  // 0.25 s after the accepted tap
    feedback.clear();
    Click(a);
    EXPECT_EQ(feedback, (std::vector<std::string>{"sound", "pulse", "click A"}));
}

TEST_F(ButtonsTest, TheWindowEndsEvenWhenTheButtonIsSwitchedOffOrDestroyed) {
    UIButton* a = MakeButton("A");
    UIButton* b = MakeButton("B");
    // CanClick does more than answer: a true result also enters the button in DelayButtons for the
    // given time, so these two calls open both windows.
    EXPECT_TRUE(Tools::CanClick(a, 0.2f));
    EXPECT_TRUE(Tools::CanClick(b, 0.2f));
    a->GetGameObject()->SetActive(false);
    Destroy(b->GetGameObject());
    // Both entries are still there after one button was switched off and the other destroyed, so
    // ending a window cannot depend on the button itself still running.
    EXPECT_EQ(Tools::DelayButtons().size(), 2u);
    // 21 frames of 0.01 s, just past the 0.2 s window.
    Wait(0.21);
    EXPECT_TRUE(Tools::DelayButtons().empty());
}

TEST_F(ButtonsTest, DelayedCallsTruncateToWholeMilliseconds) {
    std::vector<int> ran;
    Tools::DelayCallBack([&] { ran.push_back(1); }, 0.0009f);  // 0 ms: at once
    EXPECT_EQ(ran, std::vector<int>{1});
    // 0.0309 s is 30.9 ms, cut to 30.
    Tools::DelayCallBack([&] { ran.push_back(2); }, 0.0309f);  // 30 ms
    Tools::DelayCallBack(nullptr, 0.01f);                      // no action: nothing to run
    // 29 ms pass: too early for the 30 ms call, but long enough for the 10 ms delay with no action
    // to run out harmlessly.
    Step(1, 0.029);
    EXPECT_EQ(ran.size(), 1u);
    // The total is now 30.1 ms, which lies between 30 and 30.9. A delay that was rounded up or
    // kept its fraction would not have fired yet.
    Step(1, 0.0011);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ButtonsTest, ToggleGroupSelectsById) {
    auto* group = GameObject::Create("Group")->AddComponent<UIToggleGroup>();
    std::vector<int> raised;
    group->onValueChange.AddListener([&](int id) { raised.push_back(id); });
    std::vector<UIToggleButton*> options;
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::CreateUI("Option" + std::to_string(i))->AddComponent<UIToggleButton>();
        t->toggleUI = GameObject::Create("Check" + std::to_string(i), t->GetGameObject());
        // AddToggle gives the button its id and its link back to the group; a later click reports
        // that id.
        group->AddToggle(t, i);
        options.push_back(t);
    }
    // Adding a member again is ignored as a whole: the list does not grow and the id stays 0
    // rather than becoming 7.
    group->AddToggle(options[0], 7);  // already a member: unchanged
    ASSERT_EQ(group->toggles.size(), 3u);
    EXPECT_EQ(options[0]->id, 0);
    EXPECT_EQ(options[1]->group, group);

    // The click runs the feedback first, then passes id 1 to the group, which raises the event,
    // stores the selection and shows only that option's check mark.
    Click(options[1]);
    EXPECT_EQ(raised, std::vector<int>{1});
    EXPECT_EQ(group->currentToggle, options[1]);
    EXPECT_EQ(feedback, (std::vector<std::string>{"sound", "pulse"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(options[i]->toggleUI->ActiveSelf(), i == 1) << i;

    group->OnValueChange(1);   // already selected
    group->OnValueChange(-1);  // not in a group
    EXPECT_EQ(raised, std::vector<int>{1});
    // Calling the group directly selects option 2 in the same way as a click, and the earlier
    // selection loses its mark.
    group->OnValueChange(2);
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    EXPECT_TRUE(options[2]->toggleUI->ActiveSelf());
    EXPECT_FALSE(options[1]->toggleUI->ActiveSelf());

    // After ClearToggles a former member passes -1 and is ignored; the selection stays.
    group->ClearToggles();
    EXPECT_TRUE(group->toggles.empty());
    // Leaving the group resets the id to -1, the value the group ignores. The click below
    // therefore changes neither the raised list nor the current toggle.
    EXPECT_EQ(options[0]->id, -1);
    Click(options[0]);
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    EXPECT_EQ(group->currentToggle, options[2]);
}

// Supplies the two hooks the base class needs: one flips the setting, the other reads it. A click
// must flip before it reads, or the group shown would lag one click behind.
class SwitchButton : public UIButtonToggle {
public:
    void InverseState() override { on = !on; }
    bool GetCurrentState() override { return on; }
    bool on = true;
};

TEST_F(ButtonsTest, AnOnOffButtonFlipsItsSettingAndShowsTheMatchingGroup) {
    SwitchButton* sw = nullptr;
    {
        ConstructionScope scope;  // the groups are wired before the button wakes, as a template does
        GameObject* go = GameObject::CreateUI("Switch");
        sw = go->AddComponent<SwitchButton>();
        sw->activeGroup = GameObject::Create("On", go);
        sw->deactiveGroup = GameObject::Create("Off", go);
    }
    // The setting starts as true, so waking at the end of the scope shows the active group without
    // any click.
    EXPECT_TRUE(sw->activeGroup->ActiveSelf());
    EXPECT_FALSE(sw->deactiveGroup->ActiveSelf());
    int clicks = 0;
    sw->onClick.AddListener([&] { ++clicks; });
    // One click turns the setting from true to false, swaps the visible group and still raises
    // onClick once.
    Click(sw);
    EXPECT_FALSE(sw->on);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(sw->activeGroup->ActiveSelf());
    EXPECT_TRUE(sw->deactiveGroup->ActiveSelf());
}

TEST_F(ButtonsTest, TabsStartOnTheFirstAndShowOnlyTheSelectedOnesContents) {
    UITabManager* manager = nullptr;
    std::vector<UIButtonTab*> buttons;
    std::vector<GameObject*> pages;
    std::vector<int> selected;
    {
        ConstructionScope scope;
        manager = GameObject::Create("Tabs")->AddComponent<UITabManager>();
        // The list gets its full size before it is filled, so no later growth moves entries that
        // already hold listeners.
        manager->tabs.resize(3);
        for (int i = 0; i < 3; ++i) {
            auto* b = GameObject::CreateUI("Tab" + std::to_string(i))->AddComponent<UIButtonTab>();
            b->activeButton = GameObject::Create("Mark" + std::to_string(i), b->GetGameObject());
            pages.push_back(GameObject::Create("Page" + std::to_string(i)));
            manager->tabs[i].tabId = "tab" + std::to_string(i);
            manager->tabs[i].uiButton = b;
            manager->tabs[i].tabContents = {pages.back()};
            // The index is captured by value, since the loop variable is gone when the listener
            // runs; selected is captured by reference and outlives the clicks made here.
            manager->tabs[i].onClick.AddListener([&selected, i] { selected.push_back(i); });
            buttons.push_back(b);
        }
    }
    // The first tab is selected by the time one frame has run, and that selection raises its
    // onClick like a later one, hence the initial 0 in the list.
    Step();
    EXPECT_EQ(selected, std::vector<int>{0});
    // Checks every page and every mark, so a tab left open by the previous selection fails as well
    // as one that did not open.
    auto shown = [&](int tab) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pages[i]->ActiveSelf(), i == tab) << i;
            EXPECT_EQ(buttons[i]->activeButton->ActiveSelf(), i == tab) << i;
        }
    };
    shown(0);
    Click(buttons[2]);
    shown(2);
    Click(buttons[1]);  // another button: its own window
    shown(1);
    Click(buttons[1]);  // debounced
    EXPECT_EQ(selected, (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(feedback.empty());  // tabs make no sound and no pulse
    // ClickTab goes straight to the manager and skips the button's debounce. The list grows from
    // {0, 2, 1} to {0, 2, 1, 1}.
    manager->ClickTab(buttons[1]);  // selecting the selected tab raises again
    EXPECT_EQ(selected.back(), 1);
    EXPECT_EQ(selected.size(), 4u);
}

TEST_F(ButtonsTest, PressFeedbackShrinksOrDarkensAndReturnsOnRelease) {
    GameObject* go = GameObject::CreateUI("Press");
    // A scale of 2 in x and y and 1 in z tells a relative change from an absolute one, and shows
    // whether z is left alone.
    go->GetTransform()->SetLocalScale({2, 2, 1});
    auto* image = go->AddComponent<Image>();
    image->color = {1, 0.5f, 0.25f, 0.5f};
    auto* scale = go->AddComponent<UIButtonScale>();
    auto* tint = go->AddComponent<UIButtonColorTint>();
    Step();
    PointerEventData e;

    // A release without a press changes nothing.
    scale->OnPointerUp(e);
    tint->OnPointerUp(e);
    Step(20);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 2.0f);
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.25f, 0.5f}));

    scale->OnPointerDown(e);
    tint->OnPointerDown(e);
    // Twenty frames give the press animation time to finish, so the checks below see its end
    // values.
    Step(20);
    // 1.7 is 2 * 0.85, a shrink relative to the object's own scale. z stays at 1; scaled the same
    // way it would read 0.85.
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.7f, 1e-4);
    EXPECT_NEAR(go->GetTransform()->LocalScale().z, 1.0f, 1e-4);
    // Green goes from 0.5 to 0.4, a factor of 0.8. Alpha is not darkened with it: it rises from
    // 0.5 to 1 while pressed and returns to 0.5 on release.
    EXPECT_NEAR(image->color.g, 0.4f, 1e-4);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4);

    scale->OnPointerUp(e);
    tint->OnPointerUp(e);
    Step(20);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 2.0f, 1e-4);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_FALSE(scale->isScaling);

    // With isBackToOne the rest scale is 1 whatever the object had.
    scale->isBackToOne = true;
    // The object is back at scale 2 here, so a rest scale of 1 can come only from the flag and not
    // from the transform.
    scale->Scale();
    EXPECT_EQ(scale->originalScale.x, 1.0f);
}

}  // namespace
