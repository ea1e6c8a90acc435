// The out-of-lives popup in the game scene: when the free life is offered, the
// refill for coins, the free life for a video, and closing it; its buttons are
// pressed on the screen.
#include <gtest/gtest.h>

#include "PopupManagerFixture.h"
#include "game/etc/Utility.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nPopup/PopupOutLive.h"

namespace {
using namespace gametest;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nUI::nPopup::PopupOutLive;

// Drives the out-of-lives popup through the game scene with a player who has no lives, 600 coins
// and saved level 9. Each test opens it through Open, which loads the scene, asks the popup
// manager for the popup and steps a frame, then presses a button and reads the outcome from
// PersistentData and the load count. The setup values must be stored before Open, because the
// scene is loaded there.
class PopupOutLiveTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        PersistentData::PlayingLevel().SetValue(9);
        PersistentData::Live().SetValue(0);
        PersistentData::LiveCounter().SetValue(1800);
        PersistentData::LastActiveTime().SetValue(Now());  // nothing to catch up on
        PersistentData::Coin().SetValue(600);
        RemoteConfigControl::monetData.reward_heart_lv = 5;
    }
    PopupOutLive* Open() {
        Load();
        nUI::PopupManager::ShowPopupOutOfLive();
        Step();
        PopupOutLive* popup = PopupOutLive::gInstance();
        EXPECT_TRUE(popup && popup->IsShow());
        return popup;
    }
};

TEST_F(PopupOutLiveTest, TheFreeLifeShowsStrictlyAboveTheProfilesLevelAndBelowTheDailyCap) {
    struct Case {
        int shownLevel, watched;
        bool offered;
    };
    // The level must be strictly above 5, so 5 hides the button and 6 shows it; three videos
    // watched against a cap of 3 hide it again.
    for (Case c : {Case{5, 0, false}, Case{6, 0, true}, Case{6, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.shownLevel) + " " + std::to_string(c.watched));
        // Each case starts from a fresh scene. The pair stays balanced with the calls gtest makes
        // itself before and after the test body.
        TearDown();
        SetUp();
        RemoteConfigControl::monetData.reward_heart_daily = 3;
        // The saved level is one less than the level shown, so a shown level of 6 is stored as 5.
        PersistentData::PlayingLevel().SetValue(c.shownLevel - 1);
        PersistentData::CountRewardHeartDaily().SetValue(c.watched);
        EXPECT_EQ(Shown(Open()->btnFreeLive), c.offered);
    }
}

TEST_F(PopupOutLiveTest, TheCounterShowsTheTimeToTheNextLife) {
    PopupOutLive* popup = Open();
    auto* live = nGame::nController::LiveController::gInstance();
    ASSERT_NE(live, nullptr);
    Step(60, 1.0 / 60.0);
    // The expected text is formatted from the controller's own remaining time, so the check does
    // not depend on how much the 60 frames took off it.
    EXPECT_EQ(popup->txtTimeCounter->Text(), etc::Utility::ConvertTime2(live->waitTime));
}

TEST_F(PopupOutLiveTest, RefillingTakes550CoinsFillsEveryLifeAndReloads) {
    PopupOutLive* popup = Open();
    Click(Find(popup, "BtnRefill"));
    Step(30);  // the hide animation, then the reload
    // 600 - 550 leaves 50.
    EXPECT_EQ(PersistentData::Coin().Value(), 50);
    EXPECT_EQ(PersistentData::Live().Value(), PersistentData::LiveMax().Value());
    // The first load is the one in Open, the second is the popup's reload.
    EXPECT_EQ(loads, 2);

    TearDown();
    SetUp();
    // One coin short of the price: the press leads to the shop, the popup stays up behind it and
    // no life is given.
    PersistentData::Coin().SetValue(549);
    popup = Open();
    Click(Find(popup, "BtnRefill"));
    EXPECT_EQ(popups.back(), "shop 17");
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(PersistentData::Live().Value(), 0);
}

TEST_F(PopupOutLiveTest, AVideoGivesOneLifeCountsTheDayAndReloads) {
    // The video has to be ready before the button is pressed.
    FillRewarded();
    PopupOutLive* popup = Open();
    Click(popup->btnFreeLive);
    WatchVideo();
    Step(30);
    EXPECT_EQ(PersistentData::Live().Value(), 1);
    EXPECT_EQ(PersistentData::CountRewardHeartDaily().Value(), 1);
    EXPECT_EQ(loads, 2);
}

TEST_F(PopupOutLiveTest, ClosingGivesNothingDoesNotReloadAndShowsTheHomeScreen) {
    PopupOutLive* popup = Open();
    engine::GameObject* homeRoot = engine::GameObject::CreateUI("PanelHome", screen->GetGameObject());
    engine::GameObject::CreateUI("Content", homeRoot);
    auto* home = homeRoot->AddComponent<nUI::PanelHome>();
    Step();
    Click(Find(popup, "BtnClose"));
    Step(30);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(home->IsShow());
    EXPECT_EQ(PersistentData::Live().Value(), 0);
    // Only the load made by Open is counted.
    EXPECT_EQ(loads, 1);
}

}  // namespace
