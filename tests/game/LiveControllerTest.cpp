// Lives: the refill countdown across scene loads, pauses and restarts on the
// calendar clock, unlimited lives, and DecreaseLive as the way out of a level
// that was not won. On stepped frames; the calendar moves only when told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nNotification/NotificationHooks.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"

namespace {
using namespace engine;
using nGame::nController::LevelManager;
using nGame::nController::LiveController;
using nGame::nData::PersistentData;
using nGame::nGameEvent::EventDispatcher;

// Counts lost games, which lets a test tell a loss that was announced from one that was skipped.
struct LoseProbe {
    int count = 0;
    void On(const nGame::nGameEvent::EventLoseGame&) { ++count; }
};

// Each test saves a number of lives and a countdown, loads the game scene and then moves two
// clocks separately. Wait() runs frames for the countdown, and AdvanceSeconds() moves the calendar
// that offline time and unlimited lives are measured by.
class LiveControllerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // By default a load counts as a later one in the same run. Tests of the offline catch-up
        // set the flag to true themselves.
        GameManager::isFirstLoad = false;
        GameManager::isBackToHome = false;
        LevelManager::isSpecialInPlay = false;
        nNotification::NotificationHooks::Reset();
        // Keeps the names of the opened popups in order, so a test can check both which one came
        // up and that none did.
        nUI::PopupManager::SetObserver([this](const std::string& popup, int) { popups.push_back(popup); });
        // Stands in for the real game scene with just the lives display and the HUD. Each load
        // builds a new LiveController and adds to loads, which is how a test sees that a level was
        // started again.
        SceneManager::RegisterScene("Game", [this] {
            ++loads;
            auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
            LiveController::Create(canvas->GetGameObject());
            GameObject::Create("UIIngame")->AddComponent<nUI::UIIngame>();
        });
        EventDispatcher::AddListener(&lose, &LoseProbe::On);
    }
    void TearDown() override {
        // These flags are static and outlive the test, so they are put back here.
        GameManager::isFirstLoad = true;
        LevelManager::isSpecialInPlay = false;
        nNotification::NotificationHooks::Reset();
        GameFixture::TearDown();
    }
    // A game-scene load, as a level start or a return home makes it.
    LiveController* Load() {
        // The step carries out the load and also takes the first second off the countdown. The
        // controller is fetched afterwards because each load makes a new one; a pointer from an
        // earlier load belongs to the old scene.
        SceneManager::LoadScene("Game");
        Step();
        return LiveController::gInstance();
    }
    // The last active time is set to the present, so a later AdvanceSeconds() is exactly the time
    // spent away.
    static void Save(int lives, int counter) {
        PersistentData::Live().SetValue(lives);
        PersistentData::LiveCounter().SetValue(counter);
        PersistentData::LastActiveTime().SetValue(Now());
    }
    // Seconds of real time pass in one-second frames.
    void Wait(int seconds) { Step(seconds, 1.0); }
    static int Lives() { return PersistentData::Live().Value(); }
    static std::string TimeText(LiveController* c) { return c->txtTime->Text(); }

    LoseProbe lose;
    int loads = 0;
    std::vector<std::string> popups;
};

// The first life comes when the saved counter runs out and each further one after 1800 seconds.
// With 2 lives, 100 left and 4000 seconds away, 3900 remain after the first life, enough for two
// more, so the total is 5. Lives stop at the maximum of 5 however long the absence was.
TEST_F(LiveControllerTest, OfflineCatchUpAtTheFirstLoadOfARun) {
    struct Case {
        int lives, counter, offline;
        int wantLives;
        int wantWait;  // -1: full
    };
    const Case cases[] = {
        {3, 600, 2000, 4, 400},  // one life earned, 1800 - 1400 left
        {2, 100, 4000, 5, -1},   // three earned: full
        {1, 1800, 0, 1, 1800},   // nothing passed
        {4, 300, 298, 4, 2},     // just short of a life
        {3, 300, 301, 4, 1799},  // a second past due
        {0, 900, 1800 * 10, 5, -1},
    };
    for (const Case& c : cases) {
        // Joins both numbers into one label: 302000 is the case with 3 lives and 2000 seconds
        // offline.
        SCOPED_TRACE(c.lives * 100000 + c.offline);
        Save(c.lives, c.counter);
        AdvanceSeconds(c.offline);
        // Set before each load, because the catch-up under test belongs to the first load of a
        // run.
        GameManager::isFirstLoad = true;
        LiveController* live = Load();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(Lives(), c.wantLives);
        if (c.wantWait < 0) {
            EXPECT_EQ(TimeText(live), "Full");
            EXPECT_FALSE(live->IsCounting());
        } else {
            // The chain's first step has already taken a second off.
            EXPECT_EQ(live->waitTime, c.wantWait - 1);
            EXPECT_TRUE(live->IsCounting());
        }
        EXPECT_EQ(live->txtLive->Text(), std::to_string(c.wantLives));
    }
}

// The catch-up has to save its result at once: the new lives, the rest of the countdown and the
// time. Counting the 2000 seconds again from the old values would give a fifth life.
TEST_F(LiveControllerTest, ARestartWithoutAPauseSaveDoesNotGrantTheSameLivesTwice) {
    Save(3, 600);
    AdvanceSeconds(2000);
    GameManager::isFirstLoad = true;
    Load();
    ASSERT_EQ(Lives(), 4);
    // Killed without a pause, started again a moment later.
    AdvanceSeconds(5);
    Load();
    EXPECT_EQ(Lives(), 4);
    // 400 seconds were left after the catch-up. 5 went by before the second load, and the load's
    // own step takes 1 more.
    EXPECT_NEAR(LiveController::gInstance()->waitTime, 400 - 5 - 1, 1);
}

TEST_F(LiveControllerTest, TheCountdownGrantsALifeEveryHalfHourAndStopsWhenFull) {
    Save(3, 10);
    LiveController* live = Load();
    // The step inside Load() has already taken one of the 10 seconds.
    EXPECT_EQ(live->waitTime, 9);
    EXPECT_EQ(TimeText(live), "00:09");
    Wait(9);
    EXPECT_EQ(Lives(), 4);
    // The granted life and the fresh half hour are saved together, so a restart at this moment
    // goes on from 1800.
    EXPECT_EQ(PersistentData::LiveCounter().Value(), 1800);
    Wait(1800);
    EXPECT_EQ(Lives(), 5);
    // A few more frames let the countdown see that the lives are full and end itself.
    Wait(3);
    EXPECT_FALSE(live->IsCounting());
    EXPECT_EQ(TimeText(live), "Full");
    // The value -1 is used when nothing was reported to the notification side, so a missing report
    // fails the comparison.
    EXPECT_EQ(nNotification::NotificationHooks::LiveWaitTime().value_or(-1), 1800);
}

TEST_F(LiveControllerTest, PauseSavesTheCountdownAndResumeCatchesUp) {
    Save(2, 1800);
    LiveController* live = Load();
    Wait(100);
    // Read from the controller and not worked out, so the test does not depend on how many seconds
    // the load itself used.
    const int before = live->waitTime;
    Runtime::Get().SendApplicationPause(true);
    EXPECT_EQ(PersistentData::LiveCounter().Value(), before);
    EXPECT_EQ(PersistentData::LastActiveTime().Value().value_or(""), Now());
    // A quick pause and resume earns nothing.
    AdvanceSeconds(0.4);
    Runtime::Get().SendApplicationPause(false);
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(live->waitTime, before);
    // A long one earns what the time allows.
    Runtime::Get().SendApplicationPause(true);
    // The first life is due after the seconds that were left and the second 1800 later. The last
    // 60 seconds already count toward the third, which leaves 1740.
    AdvanceSeconds(before + 1800 + 60);
    Runtime::Get().SendApplicationPause(false);
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(live->waitTime, 1800 - 60);
    // Quitting saves the countdown in the same way as a pause.
    Runtime::Get().SendApplicationQuit();
    EXPECT_EQ(PersistentData::LiveCounter().Value(), 1800 - 60);
}

// With full lives no countdown is running, and the saved counter is 0. The loss has to begin a
// full 1800 seconds; going on from 0 would give the life straight back.
TEST_F(LiveControllerTest, LosingFromFullStartsAFreshCountdownAndReloadsTheLevel) {
    Save(5, 0);
    Load();
    const int loadsBefore = loads;
    LiveController::gInstance()->DecreaseLive(true);
    Step();
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(PersistentData::LiveCounter().Value(), 1800);
    EXPECT_EQ(lose.count, 1);
    EXPECT_EQ(loads, loadsBefore + 1);
    // The reloaded scene has its own controller, so it is asked for again. Its first step has
    // taken one second.
    EXPECT_EQ(LiveController::gInstance()->waitTime, 1800 - 1);
    EXPECT_TRUE(popups.empty());
}

TEST_F(LiveControllerTest, TheCountdownKeepsRunningAcrossLevelEnds) {
    Save(3, 1000);
    Load();
    Wait(200);
    LiveController::gInstance()->DecreaseLive(true);
    Step();
    EXPECT_EQ(Lives(), 2);
    // The countdown goes on from about 800 and does not begin again at 1800. The two seconds of
    // tolerance cover the first step of each of the two loads.
    EXPECT_NEAR(LiveController::gInstance()->waitTime, 1000 - 200, 2);
}

TEST_F(LiveControllerTest, TheLastLiveOnARetryKeepsTheLevelAndOpensTheOutOfLivesPopup) {
    Save(1, 1000);
    Load();
    Wait(300);
    const int loadsBefore = loads;
    // Passing true asks for a retry. With no life left there is nothing to retry with, so the
    // scene stays and the popup opens.
    LiveController::gInstance()->DecreaseLive(true);
    Step();
    EXPECT_EQ(Lives(), 0);
    EXPECT_EQ(loads, loadsBefore);
    EXPECT_EQ(popups, std::vector<std::string>{"out_of_live"});
    // The countdown does not jump back to the counter saved at the level's start.
    EXPECT_NEAR(LiveController::gInstance()->waitTime, 1000 - 300, 2);
}

TEST_F(LiveControllerTest, TheLastLiveOnTheHudsHomeButtonGoesHomeWithoutThePopup) {
    Save(1, 1000);
    Load();
    const int loadsBefore = loads;
    nUI::UIIngame::Instance()->OnClickBackToHome();
    // The flag is already set before the next frame, so the scene load that follows can see that
    // it leads home.
    EXPECT_TRUE(GameManager::isBackToHome);
    Step();
    EXPECT_EQ(Lives(), 0);
    // Going home needs no life, so here the load takes place even with 0 lives left, unlike the
    // retry.
    EXPECT_EQ(loads, loadsBefore + 1);
    EXPECT_TRUE(popups.empty());
}

TEST_F(LiveControllerTest, ASpecialLevelOrUnlimitedLivesCostNothing) {
    Save(3, 1000);
    Load();
    LevelManager::isSpecialInPlay = true;
    // For a special level DecreaseLive takes no life and also raises no lose event.
    LiveController::gInstance()->DecreaseLive(true);
    Step();
    EXPECT_EQ(Lives(), 3);
    EXPECT_EQ(lose.count, 0);

    LevelManager::isSpecialInPlay = false;
    AdvanceSeconds(1);
    // Unlimited lives are stored as an end time on the calendar, here one hour from now.
    PersistentData::LiveUnlimitedEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(3600)));
    const int loadsBefore = loads;
    LiveController::gInstance()->DecreaseLive(true);
    Step();
    EXPECT_EQ(Lives(), 3);
    // With unlimited lives the loss is still announced and the level loads again; only the life is
    // kept. The special level before added nothing to this count.
    EXPECT_EQ(lose.count, 1);
    EXPECT_EQ(loads, loadsBefore + 1);
}

TEST_F(LiveControllerTest, UnlimitedLivesShowTheirTimeLeftAndTheBadge) {
    Save(2, 1000);
    LiveController* live = Load();
    EXPECT_FALSE(live->goLiveUnlimited->ActiveSelf());
    // No saved end time and an empty text both count as no time left.
    EXPECT_EQ(LiveController::CountTimeUnlimited(std::nullopt), 0);
    EXPECT_EQ(LiveController::CountTimeUnlimited(std::string()), 0);
    PersistentData::LiveUnlimitedEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(120)));
    // The event alone must show the badge; the scene is not loaded again.
    EventDispatcher::Raise(nGame::nGameEvent::EventGetHeartUnlimited{});
    EXPECT_TRUE(live->goLiveUnlimited->ActiveSelf());
    // One frame refreshes the text, and the calendar has not moved, so the full 120 seconds are
    // shown.
    Wait(1);
    EXPECT_EQ(TimeText(live), "02:00");
    // Only the calendar shortens unlimited time. 120 - 30 = 90 seconds shows as 01:30 after the
    // next frame.
    AdvanceSeconds(30);
    Wait(1);
    EXPECT_EQ(TimeText(live), "01:30");
}

TEST_F(LiveControllerTest, TheGoldPassCapCountsUpToEightAndItsResetBringsFiveBack) {
    // Saved before the load, so the controller starts with a maximum of 8 and keeps counting at 5
    // lives, where it would otherwise be full.
    PersistentData::LiveMax().SetValue(LiveController::LIVE_MAX_BATTLE_PASS);
    Save(5, 5);
    LiveController* live = Load();
    EXPECT_EQ(live->MaxLive(), 8);
    Wait(5);
    EXPECT_EQ(Lives(), 6);
    // 6 + 10 would be 16; the gain is cut at the maximum of 8.
    live->IncreaseLive(10);
    EXPECT_EQ(Lives(), 8);
    PersistentData::LiveMax().SetValue(LiveController::LIVE_MAX);
    // The running controller takes over the lowered maximum through this event. The saved lives
    // may be above it then, and the text still reads "Full".
    EventDispatcher::Raise(nGame::nGameEvent::EventResetBattlePass{});
    EXPECT_EQ(live->MaxLive(), 5);
    EXPECT_EQ(TimeText(live), "Full");
}

TEST_F(LiveControllerTest, PlayWithNoLivesOpensTheOutOfLivesPopup) {
    Save(0, 1000);
    LiveController* live = Load();
    // With 0 lives the check opens the popup in place of starting a level.
    live->CheckLive(true);
    EXPECT_EQ(popups, std::vector<std::string>{"out_of_live"});
    live->HideButtonLive();
    EXPECT_FALSE(live->liveObj->ActiveSelf());
    live->ShowButtonLive();
    EXPECT_TRUE(live->liveObj->ActiveSelf());
    EXPECT_NE(live->GetLiveRect(), nullptr);
}

}  // namespace
