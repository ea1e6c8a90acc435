// Mission pursuit's screens: the point bar's fill and, on the booted game, the popup as a player taps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceScreensFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitHomeIcon.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitPopups.h"
#include "game/nGame/nMissionPursuit/UIMissionChest.h"
#include "game/nGame/nMissionPursuit/UIMissionChestController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nReward/PopupReward.h"
#include "support/TempDir.h"

namespace {

using KRV::MissionType;
using KRV::MissionPursuit::MissionPursuitDataHandler;
using KRV::MissionPursuit::MissionPursuitManager;
using KRV::MissionPursuit::PopupMissionPursuit;
using KRV::MissionPursuit::PopupMissionPursuitIntro;
using KRV::MissionPursuit::UIMissionChest;
using KRV::MissionPursuit::UIMissionChestController;
using KRV::MissionPursuit::UIMissionPursuitMission;
using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

// Checks the bar's fill as plain arithmetic, without an engine. With n chests each gets 1/n of the
// bar, however far apart their thresholds lie, and within a stretch the fill grows in line with
// the points since the threshold before.
TEST(MissionPursuitPointBar, EachChestOwnsAnEqualStretchOfTheBarUpToItsThreshold) {
    struct Case {
        std::vector<int> thresholds;
        int point;
        float fill;
    };
    // At 80 points two chests are passed, giving 2/3, and 20 of the 40 points to the third add
    // half of 1/3, together 5/6. Points past the last threshold stay at a full bar, and an empty
    // list gives 0 and no division by the chest count.
    const Case cases[] = {
        {{30, 60, 100}, 45, 0.5f},  // 1/3 + 1/3 x 15/30
        {{30, 60, 100}, 0, 0},
        {{30, 60, 100}, 15, 1.0f / 6},
        {{30, 60, 100}, 30, 1.0f / 3},
        {{30, 60, 100}, 80, 2.0f / 3 + 1.0f / 6},
        {{30, 60, 100}, 100, 1},
        {{30, 60, 100}, 250, 1},
        {{50}, 25, 0.5f},
        {{}, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.point << " over " << c.thresholds.size() << " chests");
        // Thirds and sixths are not exact in floating point, hence the tolerance.
        EXPECT_NEAR(UIMissionChestController::ChestFill(c.thresholds, c.point), c.fill, 1e-6);
    }
}

// The shipped table: stage 0 tracks WinLevel 2, CollectScrews 60 and EarnCoin 50 (10 points each); stage 1
// WinFistTime 3, EarnCoin 100, Winstreak 3; stage 2 starts with WinLevel 8. The first chest opens at 30 points.
class MissionPursuitScreens : public gametest::RaceScreensFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then pursuit is taken out of quiet; the tests boot
        // after this.
        RaceScreensFixture::SetUp();
        quietTurboRace = true;
        quietMissionPursuit = false;
    }
    // A returning player at level 41 on a Monday, an active day: home opening starts a period.
    void BootAtHome() {
        SetNow("2025-03-17T10:00:00Z");
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(40);
        Boot();
        Step(120);
    }
    static MissionPursuitDataHandler* Data() { return MissionPursuitManager::DataHandler(); }
    static PopupMissionPursuit* Popup() { return PopupMissionPursuit::gInstance(); }
    static void Progress(MissionType type, int value) {
        ev::EventDispatcher::Raise(ev::EventMissionProgress{{}, type, value});
    }
    // Null without a popup or a matching row. Stage and mission are both compared because mission
    // indices repeat from stage to stage.
    static UIMissionPursuitMission* Row(int stageIdx, int missionIdx) {
        if (!Popup()) return nullptr;
        for (auto* row : Popup()->GetGameObject()->GetComponentsInChildren<UIMissionPursuitMission>(false))
            if (row->myStageIdx == stageIdx && row->myMissionIdx == missionIdx) return row;
        return nullptr;
    }
    // The list is checked for length first, so an id past the last chest answers null.
    static UIMissionChest* Chest(int id) {
        UIMissionChestController* bar = Popup() ? Popup()->chestController.Get() : nullptr;
        return bar && id < static_cast<int>(bar->missionChests.size()) ? bar->missionChests[id].Get() : nullptr;
    }
    // The number on the screen, which follows the points as they land; the handler's PlayerPoint
    // can be ahead of it.
    static std::string Shown() {
        UIMissionChestController* bar = Popup() ? Popup()->chestController.Get() : nullptr;
        return bar && bar->txtPoint ? bar->txtPoint->Text() : "(none)";
    }
    // The pointer on the row's claim button, then time for the points to land and count.
    void Claim(int stageIdx, int missionIdx) {
        UIMissionPursuitMission* row = Row(stageIdx, missionIdx);
        ASSERT_TRUE(row) << stageIdx << "/" << missionIdx;
        // Asks for the whole chain of parents to be active, since a claim group on a hidden page
        // could not be pressed.
        ASSERT_TRUE(row->claimGroup && row->claimGroup->ActiveInHierarchy()) << stageIdx << "/" << missionIdx;
        Press(row->claimGroup->GetTransform()->Find("BtnClaim")->GetGameObject());
        Step(90);
    }
    // The buttons are indexed by stage. The popup has to be open, and the steps let the page come
    // to rest before a row is pressed.
    void PressTab(int stageIdx) {
        auto& tabs = Popup()->stageController->stageButtons;
        ASSERT_LT(stageIdx, static_cast<int>(tabs.size()));
        Press(tabs[static_cast<size_t>(stageIdx)]->GetGameObject());
        Step(30);
    }
    // Home's queue shows the intro; its start button opens the missions.
    void OpenThroughIntro() {
        // Waits for the queue to bring the intro and does not count on a fixed number of steps.
        ASSERT_TRUE(StepUntil([] { return Showing(PopupMissionPursuitIntro::gInstance()); }));
        PressIn(PopupMissionPursuitIntro::gInstance(), "BtnPlay");
        ASSERT_TRUE(Showing(Popup()));
        EXPECT_FALSE(Showing(PopupMissionPursuitIntro::gInstance()));
    }
};

TEST_F(MissionPursuitScreens, ClaimsCountTheBarUpMoveTheTabOnAndLockedRowsIgnoreTaps) {
    BootAtHome();
    ASSERT_TRUE(Data() && Data()->IsActive());
    // Eight wins serve two goals at once: the 2 of stage 0 and the 8 of stage 2, which the locked
    // row needs at the end.
    Progress(MissionType::WinLevel, 8);
    Progress(MissionType::CollectScrews, 60);
    Progress(MissionType::EarnCoin, 50);
    OpenThroughIntro();
    EXPECT_EQ(Popup()->stageController->SelectedStage(), 0);
    EXPECT_EQ(Shown(), "0");
    for (const auto& item : Popup()->flyItems)
        EXPECT_FALSE(item->ActiveSelf()) << "the fly objects wait hidden";
    // The tag stands on a chest that the shown count has not reached yet; it has to go at 30.
    ASSERT_TRUE(Chest(0) && Chest(0)->IsTagShowing());

    Claim(0, 0);
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(Row(0, 0)->completeGroup->ActiveSelf(), true);
    Claim(0, 1);
    // Two of three claims are made, for 20 points, so neither the tab nor the first chest may
    // change.
    EXPECT_EQ(Popup()->stageController->SelectedStage(), 0) << "one mission of the stage is still open";
    EXPECT_TRUE(Chest(0)->IsTagShowing());
    Claim(0, 2);
    EXPECT_EQ(Popup()->stageController->SelectedStage(), 1) << "the stage's last claim moves the tab on";
    EXPECT_EQ(Shown(), "30");
    EXPECT_FALSE(Chest(0)->IsTagShowing()) << "the count passed the first chest";
    // The claim button takes the tag's place once the chest can be opened.
    EXPECT_TRUE(Chest(0)->buttonClaim->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Chest(1)->IsTagShowing());

    // Stage 2's first mission is reached (8 wins) but stage 1 is not: its rows are locked.
    PressTab(2);
    UIMissionPursuitMission* locked = Row(2, 0);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->IsLocked());
    EXPECT_FALSE(locked->pointIcon->ActiveSelf());
    // The locked row still shows its claim group because its goal is reached, so the press really
    // lands on a button and it is the lock that has to refuse it.
    ASSERT_TRUE(locked->claimGroup->ActiveInHierarchy());
    Press(locked->claimGroup->GetTransform()->Find("BtnClaim")->GetGameObject());
    Step(90);
    EXPECT_FALSE(Data()->IsCollectedMission(2, 0));
    EXPECT_EQ(Data()->PlayerPoint(), 30);
    // Stage 1 opened when the goals of stage 0 were reached, though its own missions are still
    // unfinished.
    EXPECT_FALSE(Row(1, 0)->IsLocked()) << "the stage to reach next is open";
}

TEST_F(MissionPursuitScreens, TheIconBadgeAndTheChestTooltipFollowThePoints) {
    BootAtHome();
    auto* icon = MissionPursuitManager::Instance()->GetHomeIcon();
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->noti->ActiveSelf());
    Progress(MissionType::WinLevel, 2);
    Progress(MissionType::EarnCoin, 50);
    // The badge counts reached missions that are not yet claimed: wins and coins make 2, and the
    // screws add the third.
    EXPECT_EQ(icon->notiTxt->Text(), "2");
    Progress(MissionType::CollectScrews, 60);
    EXPECT_EQ(icon->notiTxt->Text(), "3");
    OpenThroughIntro();
    Claim(0, 0);
    Claim(0, 2);
    PressIn(Popup(), "Chest0");
    KRV::UIChestToolTip* tip = Popup()->chestController->chestToolTip.Get();
    // Two claims of 10 give 20 points and the first chest asks for 30, so the tooltip says 10.
    EXPECT_EQ(tip->txtDescription->Text(), "10 more points to open this chest!");
    Claim(0, 1);
    PressIn(Popup(), "BtnClose");
    // The third claim brings the points to 30. With a chest ready, the badge shows the bang in
    // place of a count.
    EXPECT_EQ(icon->notiTxt->Text(), "!") << "a chest waits to be opened";
}

TEST_F(MissionPursuitScreens, AChestOpensOnceAndAKillBeforeItsClaimLeavesItToOpenAgain) {
    testsupport::TempDir dir;
    engine::Runtime::Reset();
    // Storage is pointed at the directory before the boot, so what the game saves can be read back
    // by Reboot.
    UseFiles(dir.Str());
    BootAtHome();
    Progress(MissionType::WinLevel, 2);
    Progress(MissionType::CollectScrews, 60);
    Progress(MissionType::EarnCoin, 50);
    OpenThroughIntro();
    for (int i = 0; i < 3; ++i)
        Claim(0, i);
    const int coins = Coins();
    ASSERT_TRUE(Chest(0)->buttonClaim->GetGameObject()->ActiveInHierarchy());
    Press(Chest(0)->buttonClaim->GetGameObject());
    // The chest changes its look at the tap, while the reward popup comes after a wait and the
    // booking later still.
    EXPECT_FALSE(Chest(0)->buttonClaim->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Chest(0)->collected->ActiveSelf());
    EXPECT_TRUE(Chest(0)->chest->IsOpened());
    // Called directly because the button is hidden by now and could not be pressed.
    Chest(0)->Open();  // a second tap during the wait finds nothing to open
    ASSERT_TRUE(StepUntil([] { return Showing(nUI::nReward::PopupReward::gInstance()); }, 1));
    Reboot(dir.Str());  // killed before the reward popup's claim
    EXPECT_EQ(Coins(), coins);
    // The opening alone was not saved, so after the restart the chest can be claimed again, with
    // its points kept.
    ASSERT_TRUE(Data()->IsChestClaimable(0));
    EXPECT_EQ(Data()->PlayerPoint(), 30) << "the claims were saved";

    // A restarted game does not reopen the popup by itself here, so the manager is asked to show
    // it.
    MissionPursuitManager::Instance()->ShowPopupMissionPursuit();
    Step(60);
    ASSERT_TRUE(Chest(0)->buttonClaim->GetGameObject()->ActiveInHierarchy());
    PressIn(Popup(), "BtnClaimChest0");
    TapRewardPopup();
    EXPECT_EQ(Coins(), coins + 60) << "paid once";
    // The second kill comes straight after the payment. The chest has to be saved as collected
    // along with the coins, or it could be opened for another 60.
    Reboot(dir.Str());  // killed right after it
    EXPECT_TRUE(Data()->IsChestCollected(0));
    EXPECT_FALSE(MissionPursuitManager::Instance()->OpenChest(0));
    EXPECT_EQ(Coins(), coins + 60);
    // Takes the game and its preferences off the directory before dir goes out of scope, and
    // leaves a memory store for the tests that follow.
    engine::Runtime::Reset();
    engine::PlayerPrefs::UseMemoryStore();
}

// A reward popup made earlier in the session (any grant) was registered below the pursuit popup made after
// it; shown again for a chest it is raised above it, and the screen registry must see it there too.
TEST_F(MissionPursuitScreens, AChestRewardPopupMadeBeforeThePursuitPopupIsTheTopPanel) {
    BootAtHome();
    using nGame::nConfig::RewardDefinition;
    using nGame::nConfig::TypeReward;
    // A small grant with no chest, made so that the reward popup exists before the pursuit popup
    // does.
    nUI::PopupManager::ShowPopupReward(-1, {RewardDefinition{TypeReward::coin, 10}}, "test", nullptr);
    Step(60);
    TapRewardPopup();
    // The tap closed the popup but the instance stays, and the same one is expected to be shown
    // again for the chest.
    auto* reward = nUI::nReward::PopupReward::gInstance();
    ASSERT_TRUE(reward);
    Progress(MissionType::WinLevel, 2);
    Progress(MissionType::CollectScrews, 60);
    Progress(MissionType::EarnCoin, 50);
    OpenThroughIntro();
    // The case depends on this order: the reward popup has to start out below the pursuit popup,
    // or its raising would not be tested.
    ASSERT_LT(reward->GetTransform()->GetSiblingIndex(), Popup()->GetTransform()->GetSiblingIndex());
    for (int i = 0; i < 3; ++i)
        Claim(0, i);
    // Read after the 10 coins of the first grant, so the difference below is the chest's 60 alone.
    const int coins = Coins();
    Press(Chest(0)->buttonClaim->GetGameObject());
    ASSERT_TRUE(StepUntil([reward] { return Showing(reward); }, 1));
    EXPECT_EQ(nUI::GUIManager::Instance()->TopPanel(), reward);
    TapRewardPopup();
    EXPECT_EQ(Coins(), coins + 60);
    // Once the reward is claimed, the registry has to hand the top place back to the pursuit
    // popup.
    EXPECT_EQ(nUI::GUIManager::Instance()->TopPanel(), Popup());
}

}  // namespace
