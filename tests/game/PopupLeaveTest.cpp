// The leave popup, opened through the launcher as the in-level settings do: a
// plain leave, the warning with live-event progress at stake, the special level.
#include <gtest/gtest.h>

#include "PopupManagerFixture.h"
#include "game/nUI/nPopup/PopupLeave.h"

namespace {
using namespace gametest;
using nGame::nData::PersistentData;
using nUI::nPopup::LevelEndHooks;
using nUI::nPopup::PopupLeave;

// A press runs the click handler, the handler starts a scene transition, and the transition's
// covered callback takes the life and reloads the scene. The tests replace the transition hook to
// stop or observe that chain.
class PopupLeaveTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        // Set after the base setup, so one lost life reads 4 and an untouched count reads 5.
        PersistentData::Live().SetValue(5);
    }
    PopupLeave* Open() {
        nUI::PopupManager::ShowPopupLeave();
        Step();
        PopupLeave* popup = PopupLeave::gInstance();
        // A non-fatal check, because the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(popup && popup->IsShow());
        return popup;
    }
};

TEST_F(PopupLeaveTest, LeavingCostsALifeAndTheReloadOpensTheHomeScreen) {
    std::vector<std::function<void()>> covered;
    // Keeps the callback instead of running it, which freezes the fade at its start and lets the
    // test look at the state before the screen is covered.
    LevelEndHooks::sceneTransition = [&](std::function<void()> onCovered, bool, bool) {
        covered.push_back(std::move(onCovered));
    };
    Load();
    PopupLeave* popup = Open();
    EXPECT_TRUE(Shown(popup->Content1));
    EXPECT_FALSE(Shown(popup->Content2));
    Click(Find(popup, "BtnLeave"));
    // Click lets 15 frames pass, so the debounce has ended and this press does reach the button.
    // The single stored callback shows that leaving starts only once.
    Click(Find(popup, "BtnLeave"));  // a second press while the fade covers the screen
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_EQ(PersistentData::Live().Value(), 5) << "the life goes when the screen is covered";
    covered[0]();
    Step(3);
    EXPECT_EQ(PersistentData::Live().Value(), 4);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(PopupLeaveTest, WithEventProgressAtStakeTheFirstPressWarns) {
    LevelEndHooks::isHaveLoseEvent = [] { return true; };
    std::vector<std::string> transitions;
    LevelEndHooks::sceneTransition = [&](std::function<void()> onCovered, bool skipOpen, bool skipClose) {
        // False, true gives "open no close": the fade in is played and the fade out is skipped.
        transitions.push_back(std::string(skipOpen ? "no open" : "open") + (skipClose ? " no close" : " close"));
        if (onCovered) onCovered();
    };
    Load();
    PopupLeave* popup = Open();
    Click(Find(popup, "BtnLeave"));
    EXPECT_FALSE(Shown(popup->Content1));
    EXPECT_TRUE(Shown(popup->Content2));
    EXPECT_EQ(popup->step, 1);
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    Click(Find(popup, "BtnLeave"));
    Step(3);
    // One entry for two presses: the first only swapped the contents and started no transition.
    EXPECT_EQ(transitions, std::vector<std::string>{"open no close"});
    EXPECT_EQ(PersistentData::Live().Value(), 4);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(PopupLeaveTest, TheSpecialLevelLeavesAtOnceWithoutTakingALife) {
    LevelEndHooks::isHaveLoseEvent = [] { return true; };
    // Set before Load, since the level is placed from def while the scene starts.
    def.isSpecial = true;
    Load();
    PopupLeave* popup = Open();
    Click(Find(popup, "BtnLeave"));
    Step(3);
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(PopupLeaveTest, TheCloseButtonStaysInTheLevel) {
    Load();
    PopupLeave* popup = Open();
    EXPECT_TRUE(Logic()->isPause);
    Click(Find(popup, "BtnClose"));
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(Logic()->isPause);
    // Gives a wrongly requested reload time to show up in the load count.
    Step(5);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(PersistentData::Live().Value(), 5);
}

}  // namespace
