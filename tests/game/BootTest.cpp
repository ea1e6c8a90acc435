// The game's start-up through the boot scene, the loading screen and the game
// scene; the root objects' own rules; pause, resume and quit from the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootServices.h"
#include "GameFixture.h"
#include "UiTap.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsSetup.h"
#include "game/Ads/GDPRScript.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nBoot/AppLifecycle.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "game/nUI/nBoot/TextLoading.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "game/nUI/nSetting/PopupSetting.h"
#include "game/nUI/nToolTip/ToolTipManager.h"
#include "game/nUI/nTween/TweenManager.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/SimulatedAdNetwork.h"
#include "vexa/core/HookInterfaces.h"

using nGame::nController::GameManager;
using nGame::nData::PersistentData;
using nUI::PanelHome;
using nUI::nBoot::AppLifecycle;
using nUI::nBoot::BootScene;
using nUI::nBoot::LoadUiAsync;
using nUI::nBoot::UISceneTransition;
namespace ev = nGame::nGameEvent;

namespace {

// Runs the real boot sequence on the services from InstallBootServices and counts how often the
// home panel opens and hides. The saved SessionCount decides the route: 0 goes straight into level
// one, a higher value ends on the home screen.
class Boot : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed makes the ad network's draws the same in each run. The network keeps a
        // pointer to `random`, so it is uninstalled in TearDown, before this member is destroyed.
        gametest::InstallBootServices(random, 3);
        ev::EventDispatcher::AddListener(&counts, &Counts::OnHome);
        ev::EventDispatcher::AddListener(&counts, &Counts::OnHide);
    }
    // The base goes first, so the ad network and the remote config service are still there while
    // the game's objects are taken down. The remote values are static and would otherwise carry
    // over into the next test.
    void TearDown() override {
        GameFixture::TearDown();
        Ads::AdsSetup::Uninstall();
        nGame::nRemoteConfig::RemoteConfigControl::SetService(nullptr);
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
    }

    // Boots and steps until the loading screen is gone (at most `seconds`); the frames it took.
    int BootToEnd(double seconds = 10) {
        BootScene::Start();
        int frames = 0;
        // Steps are counted at 60 a second, so the default of 10 s allows 600 frames.
        const int limit = static_cast<int>(seconds * 60);
        // The loading screen needs this frame to come up; without it IsLoading could still be
        // false and the loop would end at once. It is not part of the returned count.
        Step();
        while (LoadUiAsync::IsLoading() && frames < limit) {
            Step();
            ++frames;
        }
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_FALSE(LoadUiAsync::IsLoading()) << "the loading screen never finished";
        return frames;
    }
    // A script that does not exist yet counts as not loaded, so this can be polled from the first
    // frame of the boot on.
    static bool LevelLoaded() {
        Ads::GDPRScript* gdpr = Ads::GDPRScript::Instance();
        return gdpr && gdpr->isLoadLevelSuccess;
    }
    void Press(engine::GameObject* go) {
        gametest::TapCentreOf(go);
        Step();
    }

    struct Counts {
        int homeOpens = 0, homeHides = 0;
        void OnHome(const ev::EventHomeOpen&) { ++homeOpens; }
        void OnHide(const ev::EventHidePanel& e) {
            // The first half keeps null out: with no home panel in the scene, a null lastPanel
            // would equal the null gInstance and be counted as a hide.
            if (e.lastPanel && e.lastPanel == PanelHome::gInstance()) ++homeHides;
        }
    };
    engine::RandomStream random;
    Counts counts;
    // Short names for the fields the listeners write to. Setting homeOpens to 0 in a test
    // therefore resets the counter itself.
    int& homeOpens = counts.homeOpens;
    int& homeHides = counts.homeHides;
};

// With no session on record the game skips the home screen: the panel exists at the end but has
// never been opened, and isFirstLoad is already cleared because a level was started.
TEST_F(Boot, TheFirstRunStartsLevelOneAtOnceAndCountsTheSession) {
    ASSERT_EQ(PersistentData::SessionCount().Value(), 0);
    BootScene::Start();
    Step();
    // Before the first frame's end the saved state is open, the handlers loaded and the services registered.
    ASSERT_NE(nGame::nData::UserDataManager::Instance(), nullptr);
    // Adding or removing a data handler changes this number.
    EXPECT_EQ(nGame::nData::UserDataManager::Instance()->dataHandlers.size(), 14u);
    EXPECT_NE(nNotification::NotificationController::Instance(), nullptr);
    EXPECT_TRUE(Vexa::IRemoteConfig::Exist());
    EXPECT_TRUE(Vexa::IFirebaseTracking::Exist());
    EXPECT_TRUE(Vexa::IAntiCheat::Exist());
    int frames = 0;
    while (!LevelLoaded() && frames < 600) {
        Step();
        ++frames;
    }
    // The bar's second, the scene load, and no two-second wait for the level.
    EXPECT_LT(frames, 120);
    // The counter runs on from the first loop, so 900 is the limit for both loops together.
    while (LoadUiAsync::IsLoading() && frames < 900) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(LoadUiAsync::IsLoading());
    ASSERT_NE(nGame::nLevel::Level::gInstance(), nullptr);
    ASSERT_NE(PanelHome::gInstance(), nullptr);
    EXPECT_FALSE(PanelHome::gInstance()->IsShow());
    EXPECT_EQ(homeOpens, 0);
    EXPECT_EQ(PersistentData::SessionCount().Value(), 1);
    // Written because nothing was saved before; the next test shows that an existing value is
    // kept.
    EXPECT_EQ(PersistentData::FirstActiveTime().Value().value_or(""), Now());
    EXPECT_FALSE(GameManager::isFirstLoad);
    EXPECT_FALSE(engine::PlayerPrefs::GetString("firstTimeLoad", "").empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, BootScene::GAME);
}

// Counterpart of the first run: a saved session count makes the boot hold the level back for 2 s
// and finish on the home screen.
TEST_F(Boot, ALaterRunWaitsTwoSecondsForTheLevelThenOpensHomeWithoutTheFade) {
    PersistentData::SessionCount().SetValue(3);
    // Deliberately not a time, so that overwriting it would be noticed.
    PersistentData::FirstActiveTime().SetValue(std::string("earlier"));
    BootScene::Start();
    int frames = 0;
    while (!LevelLoaded() && frames < 900) {
        Step();
        ++frames;
    }
    // 120 frames at 60 a second are the 2 s.
    EXPECT_GE(frames, 120) << "the level waits 2 s of game time on the first load of a later session";
    while (LoadUiAsync::IsLoading() && frames < 1200) {
        Step();
        ++frames;
    }
    ASSERT_NE(PanelHome::gInstance(), nullptr);
    EXPECT_TRUE(PanelHome::gInstance()->IsShow());
    EXPECT_EQ(homeOpens, 1);
    // The skip applies once; later openings of home go through the transition, as the back-to-home
    // test shows.
    EXPECT_FALSE(GameManager::skipSceneTransition) << "the first home screen used up the skip";
    ASSERT_NE(UISceneTransition::instance(), nullptr);
    EXPECT_FALSE(UISceneTransition::instance()->IsShow());
    EXPECT_EQ(PersistentData::SessionCount().Value(), 4);
    EXPECT_EQ(PersistentData::FirstActiveTime().Value().value_or(""), "earlier");
    EXPECT_TRUE(GameManager::isFirstLoad) << "no level has been started yet";
}

// Home is hidden on the press itself, but the level callback runs when the transition completes,
// by which time the cover is up.
TEST_F(Boot, PlayOnHomeHidesItOnceBehindTheTransitionAndStartsTheLevel) {
    // One earlier session is enough for the boot to end on the home screen, where the play button
    // is.
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    PanelHome* home = PanelHome::gInstance();
    ASSERT_TRUE(home && home->IsShow());
    int played = 0;
    PanelHome::onPlayLevel = [&] { ++played; };
    engine::GameObject* play = engine::GameObject::Find("BtnPlay");
    ASSERT_NE(play, nullptr);
    Press(play);
    EXPECT_FALSE(home->IsShow());
    EXPECT_EQ(homeHides, 1);
    EXPECT_FALSE(GameManager::isFirstLoad);
    ASSERT_TRUE(UISceneTransition::instance()->IsShow());
    // 70 frames are about 1.17 s, a little past the full second.
    Step(70);  // the transition completes after 1 s of real time
    EXPECT_EQ(played, 1);
    EXPECT_EQ(homeHides, 1) << "the hiding steps do not hide a hidden home again";
    // Leaves time for the cover to fade out again after the callback has run.
    Step(40);
    EXPECT_FALSE(UISceneTransition::instance()->IsShow());
    // The callback is static and refers to a local counter, so it must not outlast the test.
    PanelHome::onPlayLevel = nullptr;
}

TEST_F(Boot, PlayWithNoLifeLeftOpensTheOutOfLivesPopupInstead) {
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    PanelHome* home = PanelHome::gInstance();
    ASSERT_TRUE(home && home->IsShow());
    // Emptied after the boot, so the home screen opens as usual and the lives are looked at when
    // the button is pressed.
    PersistentData::Live().SetValue(0);
    std::vector<std::string> opened;
    nUI::PopupManager::SetObserver([&](const std::string& popup, int) { opened.push_back(popup); });
    Press(engine::GameObject::Find("BtnPlay"));
    // Cleared straight after the press, because the observer writes into a local list.
    nUI::PopupManager::SetObserver(nullptr);
    EXPECT_TRUE(home->IsShow());
    EXPECT_TRUE(GameManager::isFirstLoad);
    // The exact list shows that one popup was requested and nothing else with it.
    EXPECT_EQ(opened, std::vector<std::string>{"out_of_live"});
}

TEST_F(Boot, BackToHomeReloadsTheSceneAndOpensHomeThroughTheTransition) {
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    GameManager* root = GameManager::Instance();
    ASSERT_NE(root, nullptr);
    // Home is closed and left to settle first, so that its being shown at the end is due to the
    // reload.
    PanelHome::gInstance()->HHide();
    Step(200);
    // The boot has already opened home once; the count starts again for the reload.
    homeOpens = 0;
    // Has to be set before the load, because the new scene reads it to choose home over the level.
    GameManager::isBackToHome = true;
    engine::SceneManager::LoadScene(BootScene::GAME);
    Step(2);
    EXPECT_EQ(GameManager::Instance(), root) << "the persistent root is kept; the new copy removed itself";
    ASSERT_TRUE(UISceneTransition::instance()->IsShow());
    Step(70);
    EXPECT_EQ(homeOpens, 1);
    EXPECT_TRUE(PanelHome::gInstance()->IsShow());
    // Counting from the reload, home opens after about 60 frames and the flag falls about 60
    // later, near frame 120. The steps add up to 2 + 70 + 60 = 132, which is past both.
    Step(60);
    EXPECT_FALSE(GameManager::isBackToHome) << "cleared 1 s after the opening";
}

// Checks that icon flights and queued popups take turns: a popup in the queue is held back until
// the running flight is gone.
TEST_F(Boot, AHomeIconFlightPlaysInTheGameSceneAndTheHomeQueueWaitsForIt) {
    using nUI::nTween::TweenManager;
    using nUI::nTween::TweenObject;
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    Step(120);  // home's own opening check has run and reported
    PanelHome* home = PanelHome::gInstance();
    TweenManager* runner = TweenManager::instance();
    ASSERT_TRUE(home && home->IsShow());
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(nUI::nToolTip::ToolTipManager::instance(), nullptr);

    // Spawn prepares the flight and RunRemainTween below sets it going. The Ref turns false once
    // the object is destroyed, which is how the test sees the end of the flight.
    engine::Ref<nUI::nTween::TweenUI> flight(runner->Spawn(TweenObject::BattlePass, 3, home->GetTransform()));
    ASSERT_TRUE(flight);
    lib::qvm::PanelUI* queued = nUI::PopupManager::Instance()->PopupSetting();
    ASSERT_NE(queued, nullptr);
    nUI::GUIManager::Instance()->PushPanelToQueue(queued, 1);
    runner->RunRemainTween();
    Step(3);
    ASSERT_TRUE(flight);
    EXPECT_TRUE(flight->isPlaying);
    EXPECT_TRUE(runner->IsRunningTween());
    // Asks the queue outright, so the popup's absence afterwards is a refusal and not a lack of
    // prompting.
    nUI::GUIManager::Instance()->CheckPanelQueue();
    Step(3);
    EXPECT_FALSE(queued->IsShow()) << "the queue waits while the flight plays";
    // At most 10 s, and it stops as soon as the flight is gone.
    for (int f = 0; f < 600 && flight; ++f)
        Step();
    EXPECT_FALSE(flight) << "the flight ends by itself";
    Step(5);
    // The test has not called CheckPanelQueue a second time, so the end of the flight must have
    // set the queue moving.
    EXPECT_TRUE(queued->IsShow()) << "then the queue shows its next popup";
}

// A data handler that writes down what reached it.
struct Recorder : nGame::nData::DataHandler {
    // Holds the log by reference, so several recorders write into one list and the order between
    // them can be read from it.
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnPause() override { log.push_back(name + " pause"); }
    void OnResume() override { log.push_back(name + " resume"); }
    void OnQuit() override { log.push_back(name + " quit"); }
    std::vector<std::string>& log;
    std::string name;
};

TEST_F(Boot, MinimiseRestoreAndCloseReachEveryHandlerInOrderAndFocusAloneDoesNothing) {
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    std::vector<std::string> log;
    auto* data = nGame::nData::UserDataManager::Instance();
    // Replaces the game's own handlers, so the log holds the calls to these two and nothing is
    // saved.
    data->dataHandlers = {std::make_shared<Recorder>(log, "a"), std::make_shared<Recorder>(log, "b")};
    AppLifecycle life;
    using H = AppLifecycle::Happening;
    using A = AppLifecycle::Action;
    EXPECT_EQ(life.Handle(H::FocusLost), A::None);
    EXPECT_EQ(life.Handle(H::FocusGained), A::None);
    EXPECT_TRUE(log.empty());
    // Minimised and hidden are separate reasons to be paused. The first one pauses, the second
    // adds nothing, and the game resumes when both are lifted: Restored removes one, Shown the
    // other.
    EXPECT_EQ(life.Handle(H::Minimised), A::Pause);
    EXPECT_EQ(life.Handle(H::Hidden), A::None) << "already paused";
    EXPECT_EQ(life.Handle(H::Restored), A::None) << "still hidden";
    EXPECT_EQ(life.Handle(H::Shown), A::Resume);
    // Quit is reported once; a second close request does nothing, so the handlers do not run their
    // quit step twice.
    EXPECT_EQ(life.Handle(H::Close), A::Quit);
    EXPECT_EQ(life.Handle(H::Close), A::None);
    EXPECT_EQ(log, (std::vector<std::string>{"a pause", "b pause", "a resume", "b resume", "a quit", "b quit"}));
}

TEST_F(Boot, TheToastPopsAndFadesOrStays) {
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    GameManager* root = GameManager::Instance();
    ASSERT_TRUE(root && root->tempText);
    engine::GameObject* label = root->tempText->GetGameObject();
    GameManager::ShowText("Hello", true);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(root->tempText->Text(), "Hello");
    EXPECT_EQ(GameManager::LastText(), "Hello");
    // One second in, inside the 1.5 s hold. The 70 frames after that bring it to about 2.17 s,
    // past the end of the fade.
    Step(60);
    EXPECT_TRUE(label->ActiveSelf()) << "held for 1.5 s";
    Step(70);
    EXPECT_FALSE(label->ActiveSelf()) << "faded out by 2 s";
    GameManager::ShowText("Stay", false);
    // Five seconds, well beyond the 2 s of a fading toast.
    Step(300);
    EXPECT_TRUE(label->ActiveSelf());
    GameManager::ShowText("Next", true);
    EXPECT_EQ(root->tempText->Text(), "Next");
    // A fade leaves the label transparent, so the alpha has to be put back or the next text would
    // be invisible.
    EXPECT_FLOAT_EQ(root->tempText->color.a, 1.0f) << "a new toast starts opaque";
}

TEST_F(Boot, TheCameraSizeFollowsTheScreenShape) {
    // 2340 / 1080 is 2.1667, the limit itself, and still gives 15. 2400 / 1080 is 2.22 and gives
    // the larger 18, while 1920 / 1080 is 1.78 and stays at 15.
    EXPECT_FLOAT_EQ(GameManager::CameraSizeFor(1080, 2340), 15.0f) << "exactly 13:6";
    EXPECT_FLOAT_EQ(GameManager::CameraSizeFor(1080, 2400), 18.0f);
    EXPECT_FLOAT_EQ(GameManager::CameraSizeFor(1080, 1920), 15.0f);
}

TEST_F(Boot, TheTransitionCompletesAfterOneSecondAndCanStayUp) {
    UISceneTransition* t = UISceneTransition::Create();
    Step();
    int done = 0;
    // With both flags true the cover is opaque at once and remains after the callback; with both
    // false, further down, it fades in from zero and closes by itself.
    t->SetData([&] { ++done; }, true, true);
    t->SShow();
    EXPECT_FLOAT_EQ(t->canvasG->alpha, 1.0f);
    // 55 frames are 0.92 s and 65 are 1.08 s, so the two checks close in on the one-second mark
    // from either side.
    Step(55);
    EXPECT_EQ(done, 0);
    Step(10);
    EXPECT_EQ(done, 1);
    Step(60);
    EXPECT_TRUE(t->IsShow()) << "with the close animation skipped the cover stays";
    t->SetData([&] { ++done; }, false, false);
    t->SShow();
    EXPECT_FLOAT_EQ(t->canvasG->alpha, 0.0f);
    // Half a second is enough for the fade in, the callback follows by frame 65, and the fade out
    // is over by frame 95.
    Step(30);
    EXPECT_GT(t->canvasG->alpha, 0.9f);
    Step(35);
    EXPECT_EQ(done, 2);
    Step(30);
    EXPECT_FALSE(t->IsShow());
    EXPECT_FLOAT_EQ(t->canvasG->alpha, 0.0f);
}

TEST_F(Boot, TheLoadingLabelCyclesItsDots) {
    using nUI::nBoot::TextLoading;
    EXPECT_EQ(TextLoading::NextText("Loading", "Loading"), "Loading.");
    EXPECT_EQ(TextLoading::NextText("Loading.", "Loading"), "Loading..");
    EXPECT_EQ(TextLoading::NextText("Loading..", "Loading"), "Loading...");
    EXPECT_EQ(TextLoading::NextText("Loading...", "Loading"), "Loading");
    // The results fit the rule of length less 7, plus 1, modulo 4. "Loading" has 7 letters and
    // gives 1 dot, "Loading..." has 10 and gives 0, and an empty text gives -6, which wraps to 2.
    EXPECT_EQ(TextLoading::NextText("", "Loading"), "Loading..") << "any text gives a count of 0 to 3 dots";
}

TEST_F(Boot, CheckLevelsPlaysEachLevelAQuarterSecondApart) {
    PersistentData::SessionCount().SetValue(1);
    BootToEnd();
    GameManager* root = GameManager::Instance();
    std::vector<int> loads;
    // PlayingLevel counts from zero, so 1 is added to get the level number passed to CheckLevels.
    int id = engine::SceneManager::AddSceneLoadedListener(
        [&](const engine::Scene&) { loads.push_back(PersistentData::PlayingLevel().Value() + 1); });
    // A range that ends before it starts loads nothing, even after 30 frames, the time of two
    // quarter-second gaps.
    root->CheckLevels(5, 4);
    Step(30);
    EXPECT_TRUE(loads.empty());
    root->CheckLevels(1, 3);
    // Three levels a quarter of a second apart take about 45 frames.
    Step(60);
    // Removed before the test ends, since the listener writes into a local list.
    engine::SceneManager::RemoveSceneLoadedListener(id);
    EXPECT_EQ(loads, (std::vector<int>{1, 2, 3}));
}

}  // namespace
