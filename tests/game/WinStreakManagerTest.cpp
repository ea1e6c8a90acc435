// The win streak in the booted game: counting from the level events, the home queue, a milestone claimed with
// real taps (paid once, booked with the grant) and the leftovers of an ended period handed out at home.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "UiTap.h"
#include "engine/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nWinStreak/PopupWinStreak.h"
#include "game/nGame/nWinStreak/UIWinStreakLose.h"
#include "game/nGame/nWinStreak/WinStreakHomeIcon.h"
#include "game/nGame/nWinStreak/WinStreakTemplates.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nReward/PopupReward.h"

namespace {

using KRV::Winstreak::PopupWinStreak;
using KRV::Winstreak::WinStreakConfig;
using KRV::Winstreak::WinstreakManager;
using nGame::nData::PersistentData;
using nGame::nData::Text;
namespace ev = nGame::nGameEvent;

// Each test runs against the booted game rather than a bare config. SetUp() leaves a period under
// way with the event switched on, and the tests then drive the manager through raised events,
// direct calls or taps.
class WinStreakManagerTest : public gametest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        nGame::nRemoteConfig::RemoteConfigControl::win_streak_active = 1;
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(25);
        // The period is saved before Boot(), so the game starts in the middle of one. An empty or
        // unreadable end date would make the config open a new period and reset the counters.
        PersistentData::WinStreakEndDate().SetValue(Text{"2025-03-14T23:59:59Z"});
        PersistentData::ShowWinStreakToday().SetValue(false);
        Boot();
        manager = WinstreakManager::Instance();
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests use manager and
        // config without checking them again.
        ASSERT_NE(manager, nullptr);
        config = WinstreakManager::DataHandler();
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->IsActive());
    }
    // The tap is followed by a Step() so that its effect has happened by the time the caller
    // looks.
    void Press(engine::GameObject* go) {
        gametest::TapCentreOf(go);
        Step();
    }
    // Gives the order of the first queue entry that holds this panel, or -1 when the panel is not
    // queued.
    int Queued(lib::qvm::PanelUI* panel) const {
        for (const auto& q : nUI::GUIManager::Instance()->panelsQueue)
            if (q.panel.Get() == panel) return q.order;
        return -1;
    }

    WinstreakManager* manager = nullptr;
    WinStreakConfig* config = nullptr;
};

// A win's level matters only for the popup here: 25 and 26 both count, but neither is LevelUnlock,
// so nothing is planned for the next home visit.
TEST_F(WinStreakManagerTest, WinsCountLossesResetTheStreakAndTheFirstCountedWinGoesHome) {
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 25, 0, 0});
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 26, 0, 0});
    EXPECT_EQ(PersistentData::WinStreak().Value(), 2);
    EXPECT_FALSE(manager->isOpenPopupInNextHome);
    // Losing clears the running streak and keeps the best, which is what the milestones are
    // measured against.
    ev::EventDispatcher::Raise(ev::EventLoseGame{});
    EXPECT_EQ(PersistentData::WinStreak().Value(), 0);
    EXPECT_EQ(PersistentData::WinStreakMax().Value(), 2);
    EXPECT_TRUE(nUI::nPopup::LevelEndHooks::IsWinStreakActive());

    // Cleared first, so that the true expected below can only come from the win at LevelUnlock.
    GameManager::isBackToHome = false;
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, config->LevelUnlock, 0, 0});
    EXPECT_TRUE(manager->isOpenPopupInNextHome);
    EXPECT_TRUE(GameManager::isBackToHome);
    // Opening home turns the flag into a queue entry, and the entry's order must be the manager's
    // own priority.
    ev::EventDispatcher::Raise(ev::EventHomeOpen{});
    EXPECT_EQ(Queued(manager->GetPopupWinStreak()), WinstreakManager::POPUP_PRIORITY);

    nGame::nRemoteConfig::RemoteConfigControl::win_streak_active = 0;
    // The streak already stands at 1 from the win at LevelUnlock after the loss, so an ignored win
    // leaves it at 1 and a counted one would make it 2.
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 30, 0, 0});
    EXPECT_EQ(PersistentData::WinStreak().Value(), 1) << "switched off, wins do not count";
}

// A claim has two stages: the tap opens the chest and shows the reward, and only the grant pays
// and books it. The test checks the saved state after each stage.
TEST_F(WinStreakManagerTest, AMilestoneClaimedWithTapsPaysItsChestOnce) {
    PersistentData::WinStreak().SetValue(3);
    PersistentData::WinStreakMax().SetValue(3);
    // Payment is measured against this starting balance, so the test does not depend on how many
    // coins the fixture gives.
    const int coins = Coins();
    manager->ShowPopupWinStreak();
    PopupWinStreak* popup = PopupWinStreak::gInstance();
    ASSERT_TRUE(popup && popup->IsShow());
    Step(150);  // the scroll to the streak has run
    auto* row = popup->winStreakLayers[0].Get();
    // ActiveInHierarchy() also asks the parents, so the button is really on screen. After the
    // claim ActiveSelf() is enough, because the button itself has to be switched off.
    ASSERT_TRUE(row->buttonClaim->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(row->myChest->IsOpened());

    Press(row->buttonClaim->GetGameObject());
    auto* reward = nUI::nReward::PopupReward::gInstance();
    ASSERT_TRUE(reward && reward->IsShow());
    EXPECT_TRUE(row->myChest->IsOpened());
    EXPECT_FALSE(row->buttonClaim->GetGameObject()->ActiveSelf());
    // The saved bits are still 0 at this point, so the refusal cannot rest on them; the manager
    // has to know that a claim is pending.
    EXPECT_FALSE(manager->ClaimMilestone(*row->data)) << "a second claim while the chest is on screen pays nothing";
    EXPECT_EQ(PersistentData::WinStreakChestOpened().Value(), 0) << "booked at the grant, not at the tap";

    Step(30);
    Press(reward->btnClick->GetGameObject());  // opens the chest
    Step(60);
    Press(reward->btnClick->GetGameObject());  // claims
    // The bit number is the milestone's id, not its index: id 1 sets 1 << 1, so the saved value is
    // 2 and bit 0 stays clear.
    EXPECT_EQ(PersistentData::WinStreakChestOpened().Value(), 1 << 1);
    EXPECT_EQ(Coins(), coins + 50) << "the first milestone's coins";
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 1);
    // The second attempt comes well after the grant. It must be refused as well, and the balance
    // must stay where the first claim left it.
    Step(120);
    EXPECT_FALSE(manager->ClaimMilestone(*row->data));
    EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(WinStreakManagerTest, LeftoversOfAnEndedPeriodGoOutAtHomeAndAreBookedAtTheClaim) {
    // Writes the list under the key the config reads, as if an earlier period had left it there.
    // Type 0 is coins, as the 150 added to the balance shows.
    engine::PlayerPrefs::SetString(WinStreakConfig::LEFTOVERS_KEY, R"([{"type": 0, "value": 150}])");
    const int coins = Coins();
    ev::EventDispatcher::Raise(ev::EventHomeOpen{});
    auto* reward = nUI::nReward::PopupReward::gInstance();
    ASSERT_TRUE(reward && reward->IsShow());
    ev::EventDispatcher::Raise(ev::EventHomeOpen{});  // a second visit while it shows adds nothing
    EXPECT_TRUE(config->GetLastEventRewards()) << "still owed until the claim";
    Step(30);
    // One tap is enough for plain coins, while a chest needs one to open and another to claim.
    Press(reward->btnClick->GetGameObject());
    EXPECT_EQ(Coins(), coins + 150);
    EXPECT_FALSE(config->GetLastEventRewards());
    Step(120);
    // With the list cleared by the claim, a further home visit has nothing to hand out, so the
    // reward popup stays hidden.
    ev::EventDispatcher::Raise(ev::EventHomeOpen{});
    EXPECT_FALSE(reward->IsShow());
    EXPECT_EQ(Coins(), coins + 150);
}

// The animation is followed by the running total of steps: 7 at 29, partway at 59, 0 at 91, still
// 0 at 151 and back at 7 by 213. Changing one wait shifts every later check.
TEST_F(WinStreakManagerTest, TheLoseBarDrainsTheStreakRestsAndDrainsAgain) {
    PersistentData::WinStreak().SetValue(7);
    auto* canvas = nUI::GUIManager::Instance()->canvasPopup->GetGameObject();
    auto* bar = KRV::Winstreak::BuildWinStreakLose(canvas)->GetComponent<UIWinStreakLose>();
    EXPECT_TRUE(bar->content->ActiveSelf());
    EXPECT_EQ(bar->topMilestoneTxt->Text(), "8") << "the next milestone above 7";
    EXPECT_EQ(bar->progressTxt->Text(), "7");
    Step(29);  // the pause
    EXPECT_EQ(bar->progressTxt->Text(), "7");
    Step(30);  // halfway down
    const int mid = std::stoi(bar->progressTxt->Text());
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 7);
    Step(32);
    EXPECT_EQ(bar->progressTxt->Text(), "0");
    EXPECT_TRUE(bar->shadow->ActiveSelf());
    Step(60);
    EXPECT_EQ(bar->progressTxt->Text(), "0") << "resting";
    Step(62);
    EXPECT_EQ(bar->progressTxt->Text(), "7") << "and again";

    nGame::nRemoteConfig::RemoteConfigControl::win_streak_active = 0;
    // The bar looks at the switch when its object is enabled, so the object is turned off and on
    // to make it notice the change.
    bar->GetGameObject()->SetActive(false);
    bar->GetGameObject()->SetActive(true);
    EXPECT_FALSE(bar->content->ActiveSelf()) << "hidden while the event is off";
}

}  // namespace

TEST_F(WinStreakManagerTest, AClosedChestTellsWhatItHoldsUntilATapElsewhereAndAnOpenedOneTellsNothing) {
    PersistentData::WinStreak().SetValue(3);
    PersistentData::WinStreakMax().SetValue(3);
    PersistentData::WinStreakChestOpened().SetValue(1 << 1);  // the first milestone claimed
    manager->ShowPopupWinStreak();
    PopupWinStreak* popup = PopupWinStreak::gInstance();
    ASSERT_TRUE(popup && popup->IsShow());
    Step(150);
    auto* tip = popup->chestToolTip.Get();
    ASSERT_TRUE(tip);
    auto* opened = popup->winStreakLayers[0].Get();
    auto* closed = popup->winStreakLayers[1].Get();
    ASSERT_TRUE(opened->myChest->IsOpened());
    ASSERT_FALSE(closed->myChest->IsOpened());

    // The wait gives a tooltip time to fade in, so an alpha of 0 afterwards means that none was
    // started.
    Press(opened->buttonChest->GetGameObject());
    Step(30);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0) << "an opened chest holds nothing more";

    Press(closed->buttonChest->GetGameObject());
    Step(30);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 1);
    ASSERT_EQ(tip->itemInfos.size(), closed->data->Rewards().size());
    EXPECT_NEAR(tip->GetTransform()->Position().y, closed->toolTipPosition->Position().y, 0.5f);
    // No wait follows this tap: the tooltip has to be gone after the single Step() inside Press().
    Press(popup->timeTxt->GetGameObject());  // the countdown is no button
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);

    // Hidden, the popup no longer answers: another screen's tooltip keeps its place.
    Press(closed->buttonChest->GetGameObject());
    popup->HHide();
    Step(60);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);
    // Raised by hand, since the hidden popup's own buttons can no longer be tapped.
    ev::EventShowToolTip e;
    e.parent = closed->toolTipPosition.Get();
    e.rewards = closed->data->Rewards();
    ev::EventDispatcher::Raise(e);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);
    // Checked again later because a tooltip fades in: an alpha of 0 right after the event would
    // not yet prove that it was ignored.
    Step(30);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);
}
