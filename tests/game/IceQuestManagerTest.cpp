// The ice quest in the booted game, with real pointer presses on a stepped clock: the intro, the name, the
// find sequence and the run's start; steps shown at home after wins; an elimination closing the run; nine wins
// paying the prize once, also over a restart on the same files; the lose popup's row.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "UiTap.h"
#include "game/GameManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nIceQuest/IceQuestHomeIcon.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nGame/nIceQuest/IceQuestPopups.h"
#include "game/nGame/nIceQuest/PanelIceQuest.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "support/TempDir.h"

namespace {

using KRV::IceQuest::IceQuestConfig;
using KRV::IceQuest::IceQuestManager;
using KRV::IceQuest::PanelIceQuest;
using KRV::IceQuest::PopupIceQuestEnd;
using KRV::IceQuest::PopupIceQuestIntro;
using KRV::IceQuest::PopupIceQuestReward;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nUI::nIngame::UILoseEvent;
namespace ev = nGame::nGameEvent;

// Boots the whole game for each test and drives the quest through raised events and button
// presses, then reads the panels and the saved values to see what came of them. A run needs two
// presses of BtnContinue in the panel: the first confirms the find sequence and starts the run,
// the second closes the panel. Wins change the saved progress at once, but their steps play only
// at a later home visit, so tests call Home() after Win() when they want to see the panel.
class IceQuestManagerTest : public gametest::ShopFixture {
protected:
    // The quiet flag, session count and level must be in place before Boot(), so that the first
    // home visit already finds the quest unlocked.
    void SetUp() override {
        ShopFixture::SetUp();
        quietIceQuest = false;
        Prepare();
        Boot();
        ASSERT_NE(Manager(), nullptr);
    }
    // Kept apart from SetUp() because a test that moves to a new set of files has to write these
    // values again before it boots.
    static void Prepare() {
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(24);  // level 25 as shown: the unlock
    }
    static IceQuestManager* Manager() { return IceQuestManager::Instance(); }
    static IceQuestConfig* Config() { return IceQuestManager::DataHandler(); }
    // A null panel counts as not showing, so a gInstance() result can be passed in unchecked.
    static bool Showing(lib::qvm::PanelUI* p) { return p && p->IsShow(); }
    // Presses the active button of that name inside the popup.
    void PressIn(lib::qvm::PanelUI* p, const std::string& name) {
        // An ASSERT in a helper leaves only the helper; the calling test runs on, though it is
        // already marked as failed.
        ASSERT_NE(p, nullptr);
        for (auto* b : p->GetGameObject()->GetComponentsInChildren<lib::qvm::UIButton>(false))
            if (b->GetGameObject()->Name() == name) {
                gametest::TapCentreOf(b->GetGameObject());
                Step();
                // Stops at the first match, so the button list is not walked further after a press
                // that may have changed the panel.
                return;
            }
        FAIL() << "no active " << name;
    }
    // The steps after the event give a queued popup time to open, so callers can check Showing()
    // straight away.
    void Home() {
        ev::EventDispatcher::Raise(ev::EventHomeOpen{});
        Step(60);
    }
    // Starts a run through the panel's find sequence, named already.
    void StartRun() {
        // With a name saved, BtnPlay leads straight to the panel; without one the rename popup
        // would come in between.
        PersistentData::UserName().SetValue(Text{"ana"});
        Step(60);  // the boot's home visit has queued the intro
        if (Showing(PopupIceQuestIntro::gInstance()))
            PressIn(PopupIceQuestIntro::gInstance(), "BtnPlay");
        else
            Manager()->StartEvent();
        PanelIceQuest* panel = PanelIceQuest::gInstance();
        // BtnContinue serves both the find sequence and the hint, so the sequence must be complete
        // before the press counts as the confirmation.
        ASSERT_TRUE(StepUntil([&] { return panel->isFindComplete; }, 5));
        PressIn(panel, "BtnContinue");
        ASSERT_TRUE(Config()->IsRunning());
        Step(20);  // the hint pops in
        PressIn(panel, "BtnContinue");
        Step(60);
        // Leaves the panel hidden, so a test that later finds it showing knows that its own step
        // opened it.
        ASSERT_FALSE(Showing(panel));
    }
    void Win() { ev::EventDispatcher::Raise(ev::EventWinGame{{}, 30, 0, 0}); }
};

TEST_F(IceQuestManagerTest, TheFirstHomeVisitOffersTheIntroThenNameFindAndConfirmStartTheRun) {
    Home();
    auto* intro = PopupIceQuestIntro::gInstance();
    ASSERT_TRUE(Showing(intro)) << "the queued panel routes to the intro while a run may start";
    EXPECT_FALSE(intro->txtTime->Text().empty());
    PressIn(intro, "BtnPlay");
    auto* rename = nUI::nBooster::PopupRename::gInstance();
    ASSERT_TRUE(Showing(rename)) << "no name yet";
    rename->inputField->SetText("ana");
    Step();
    PressIn(rename, "BtnConfirm");
    Step(60);
    PanelIceQuest* panel = PanelIceQuest::gInstance();
    ASSERT_TRUE(Showing(panel));
    EXPECT_TRUE(panel->groupFind->ActiveSelf());
    // The find view shows the saved name "ana" as the single capital "A".
    EXPECT_EQ(panel->findPlayerName->Text(), "A");
    EXPECT_FALSE(Config()->IsRunning()) << "the run starts at the confirmation";
    EXPECT_FALSE(panel->btnClose->ActiveSelf()) << "the find sequence is confirmed, not closed";

    ASSERT_TRUE(StepUntil([&] { return panel->isFindComplete; }, 5));
    EXPECT_EQ(panel->playerFindCount->Text(), "100/100");
    for (const auto& a : panel->botAvatars)
        EXPECT_FLOAT_EQ(a->color.a, 1) << "every avatar revealed";
    PressIn(panel, "BtnContinue");
    EXPECT_FALSE(panel->groupFind->ActiveSelf());
    EXPECT_TRUE(Config()->IsRunning());
    EXPECT_EQ(panel->playerRemain->Text(), "100/100");
    EXPECT_EQ(panel->levelProgress->Text(), "0/9");
    // The number of winners is drawn when the run starts and kept in the save, because the
    // thinning and the prize both depend on it later.
    const int winners = PersistentData::IceQuestPlayerWin().Value();
    EXPECT_GE(winners, 8);
    EXPECT_LE(winners, 12);
    Step(20);
    PressIn(panel, "BtnContinue");
    Step(60);
    EXPECT_FALSE(Showing(panel));
    // Once the start has been seen, the flag must be down, or the next home visit would open the
    // panel again with nothing to tell.
    EXPECT_FALSE(Manager()->isOpenPopupInNextHome);
    Home();
    EXPECT_FALSE(Showing(PanelIceQuest::gInstance())) << "nothing new to show";
}

TEST_F(IceQuestManagerTest, AWinShowsItsStepAtTheNextHomeVisitAndALossClosesTheRunWhenSeen) {
    // Cleared by hand before each win, so that the check afterwards shows what this win did and
    // not an earlier one.
    GameManager::isBackToHome = false;
    Win();
    EXPECT_TRUE(GameManager::isBackToHome) << "a new run is offered at home";
    EXPECT_EQ(PersistentData::IceQuestProgress().Value(), 0);
    StartRun();

    GameManager::isBackToHome = false;
    Win();
    EXPECT_FALSE(GameManager::isBackToHome) << "a step alone does not go home";
    EXPECT_EQ(PersistentData::IceQuestProgress().Value(), 1);
    // After step 1 the band runs from (9 - 1) * 11 = 88 up to, but not including, (10 - 1) * 11 =
    // 99.
    const int left = PersistentData::IceQuestPlayerCurrent().Value();
    EXPECT_GE(left, 88);
    EXPECT_LE(left, 98);
    Home();
    PanelIceQuest* panel = PanelIceQuest::gInstance();
    ASSERT_TRUE(Showing(panel));
    EXPECT_TRUE(panel->isStepRunning);
    // The prompt to continue stays hidden while the step plays, which is why the test waits for
    // isStepRunning to fall before it presses.
    EXPECT_FALSE(panel->tapToContinue2->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !panel->isStepRunning; }, 10));
    EXPECT_EQ(panel->playerRemain->Text(), std::to_string(left) + "/100");
    // Progress counts from 1 and boxList from 0, so one win puts the player on boxList[0].
    EXPECT_EQ(panel->player->GetTransform()->Parent(), panel->boxList[0]->JumpTo()) << "on the first box";
    Step(20);
    PressIn(panel, "BtnContinue");
    Step(60);

    ev::EventDispatcher::Raise(ev::EventLoseGame{});
    EXPECT_TRUE(PersistentData::IceQuestLose().Value());
    EXPECT_FALSE(UILoseEvent::IsIceQuestActive());
    // An eliminated run does not block a new one: the intro comes first (after the ad-free offer a loss brings).
    Home();
    // Hides whatever panel is on top, at most three times, until the intro appears; the limit
    // keeps a missing intro from looping forever.
    for (int i = 0; i < 3 && !Showing(PopupIceQuestIntro::gInstance()); ++i) {
        if (lib::qvm::PanelUI* top = nUI::GUIManager::Instance()->TopPanel()) top->HHide();
        Step(60);
    }
    ASSERT_TRUE(Showing(PopupIceQuestIntro::gInstance()));
    PressIn(PopupIceQuestIntro::gInstance(), "BtnClose");
    Step(60);
    // On a closed day no new run is offered, so the next home visit shows the elimination.
    SetNow("2025-03-15T09:00:00Z");
    Home();
    ASSERT_TRUE(Showing(panel));
    EXPECT_TRUE(panel->context2->ActiveSelf());
    EXPECT_FALSE(panel->player->player->ActiveSelf()) << "the player fell";
    ASSERT_TRUE(StepUntil([&] { return !panel->isStepRunning; }, 10));
    EXPECT_FALSE(PersistentData::IceQuestCollectedReward().Value()) << "closed only when the panel hides";
    Step(20);
    // Hiding the panel is what marks the elimination as seen: it sets the collected flag and
    // starts the cool-down.
    PressIn(panel, "BtnContinue");
    Step(60);
    EXPECT_TRUE(PersistentData::IceQuestCollectedReward().Value());
    EXPECT_GT(Config()->GetTimeInterval(), 0) << "the cool-down runs";

    Manager()->ShowIceQuest();
    Step(30);
    auto* end = PopupIceQuestEnd::gInstance();
    ASSERT_TRUE(Showing(end));
    EXPECT_TRUE(end->txtLose->ActiveSelf());
    EXPECT_FALSE(end->txtWin->ActiveSelf());
    // One second past the 1800 second cool-down. It is still Saturday, so the wait is over but a
    // new run stays closed until Monday.
    AdvanceSeconds(1801);
    ASSERT_TRUE(StepUntil([&] { return !end->IsShow(); }, 3)) << "the end popup closes when the wait is over";
    EXPECT_FALSE(Config()->IsEventResetable()) << "Saturday";
    SetNow("2025-03-17T09:00:00Z");
    EXPECT_TRUE(Config()->IsEventResetable());
}

TEST_F(IceQuestManagerTest, NineWinsPayThePrizeOnceEvenOverARestartOnTheSameFiles) {
    testsupport::TempDir dir;
    // Drops the game booted by SetUp(). The files are chosen before Init() so the data lives in
    // them, and Prepare() follows Init() so its values land in that data.
    engine::Runtime::Reset();
    UseFiles(dir.Str());
    PersistentData::Init();
    Prepare();
    Boot();
    StartRun();
    // No home visit comes between the wins, so the panel has all nine steps to play at the next
    // one.
    for (int i = 0; i < 9; ++i)
        Win();
    Win();
    EXPECT_EQ(PersistentData::IceQuestProgress().Value(), 9) << "a tenth win counts nothing";
    EXPECT_FALSE(UILoseEvent::IsIceQuestActive()) << "a finished run has nothing to lose";
    // Replaces the drawn 8 to 12 winners with a fixed 8, which makes the prize predictable: 4000 /
    // 8 = 500 coins.
    PersistentData::IceQuestPlayerWin().SetValue(8);
    const int coins = Coins();
    Home();
    PanelIceQuest* panel = PanelIceQuest::gInstance();
    ASSERT_TRUE(Showing(panel));
    auto* reward = PopupIceQuestReward::gInstance();
    ASSERT_TRUE(StepUntil([&] { return Showing(PopupIceQuestReward::gInstance()); }, 15));
    // Fetched again because the popup may have come into being only during the wait.
    reward = PopupIceQuestReward::gInstance();
    EXPECT_FALSE(Showing(panel)) << "the last step hands over to the reward";
    EXPECT_EQ(reward->txtReward->Text(), "500");
    PressIn(reward, "BtnClaim");
    EXPECT_EQ(Coins(), coins + 500);
    reward->HHide();  // a second claim during the fade
    EXPECT_EQ(Coins(), coins + 500);
    Step(120);
    EXPECT_FALSE(Showing(reward));

    // Boots again from the same files, so the coins and the collected flag must both have been
    // saved for the prize to stay paid just once.
    Reboot(dir.Str());
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_TRUE(PersistentData::IceQuestCollectedReward().Value());
    Manager()->CollectReward();
    Step(30);
    EXPECT_FALSE(Showing(PopupIceQuestReward::gInstance())) << "collected: no popup";
    EXPECT_EQ(Coins(), coins + 500);
}

TEST_F(IceQuestManagerTest, TheLoseRowCountsOnlyARunInProgress) {
    EXPECT_FALSE(UILoseEvent::IsIceQuestActive()) << "no run";
    StartRun();
    EXPECT_TRUE(UILoseEvent::IsIceQuestActive());
    // One second more than the run's 86400 seconds.
    AdvanceSeconds(86401);
    EXPECT_FALSE(UILoseEvent::IsIceQuestActive()) << "time over";
}

TEST_F(IceQuestManagerTest, TheHomeIconFollowsTheRunAndOpensTheQuest) {
    Home();
    auto* icon = Manager()->GetHomeIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    StartRun();
    Win();
    Win();
    Manager()->CheckHomeIcon();
    Step(120);
    // Compares with the icon's own conversion for two wins, so this checks that the icon follows
    // the progress, not the formula itself.
    EXPECT_NEAR(icon->fillBar->FillAmount(), KRV::IceQuest::IceQuestHomeIcon::ProgressToFillBar(2), 1e-4);
    EXPECT_FALSE(icon->noti->ActiveSelf());
    gametest::TapCentreOf(icon->GetGameObject());
    Step(30);
    EXPECT_TRUE(Showing(PanelIceQuest::gInstance()));

    // The closed day hides the icon even though two wins are still saved.
    SetNow("2025-03-15T10:00:00Z");  // a Saturday: closed
    Manager()->CheckHomeIcon();
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
}

}  // namespace
