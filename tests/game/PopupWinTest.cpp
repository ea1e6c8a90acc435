// The win popup in the game scene: the arrow's bands and what each claim pays,
// a claim paying once, no video, the daily cap, the piggy strip and the next
// level; levels are won by taps and the claims pressed on the screen.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "PopupManagerFixture.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nPopup/PopupWin.h"

namespace {
using namespace gametest;
using nGame::nData::PersistentData;
using nGame::nGameEvent::EventDispatcher;
using nGame::nRemoteConfig::RemoteConfigControl;
using nUI::nPopup::PopupWin;

// Wins a real two-screw level by taps and then checks what the popup pays and shows. Win loads the
// scene, plays the level and returns the open popup, so ads, saved values and remote settings must
// be put in place before it. The base reward is 20 coins: the plain claim pays it as it is, the
// video claim multiplies it by the band under the arrow. Tests that need more than one setup
// rebuild the scene with TearDown and SetUp, after which earlier popup pointers are no longer
// valid.
class PopupWinTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        PersistentData::PlayingLevel().SetValue(9);  // level 10: every ad is offered
        PersistentData::Coin().SetValue(0);
    }
    // Plays the two-screw level to its win; the popup is open after it.
    PopupWin* Win() {
        Load();
        Tap(1);
        Tap(2);
        Seconds(6);
        PopupWin* popup = PopupWin::gInstance();
        EXPECT_TRUE(popup && popup->IsShow());
        return popup;
    }
    // Stops the sweep with the arrow at x.
    static void ArrowAt(PopupWin* popup, float x) {
        // Without this the sweep would move the arrow off x on the next frame.
        popup->tween.Kill();
        popup->goArrow->GetTransform()->SetLocalPosition({x, PopupWin::ARROW_Y, 0});
    }
};

TEST(PopupWinArrow, BandsForNormalAndBlendedUsers) {
    struct Case {
        float x, normal, blended;
    };
    // The bands mirror each other round 0 and change just past 77 and 234, so the cases sit on
    // both sides of each edge. Blended users get 1.5, 2 and 3 where normal users get 2, 3 and 5.
    for (Case c : {Case{-380, 2, 1.5f}, Case{-234.5f, 2, 1.5f}, Case{-234, 3, 2}, Case{-77.5f, 3, 2}, Case{-77, 5, 3},
                   Case{0, 5, 3}, Case{77, 5, 3}, Case{77.5f, 3, 2}, Case{234, 3, 2}, Case{234.5f, 2, 1.5f},
                   Case{380, 2, 1.5f}}) {
        EXPECT_FLOAT_EQ(PopupWin::MultipleAt(c.x, false), c.normal) << c.x;
        EXPECT_FLOAT_EQ(PopupWin::MultipleAt(c.x, true), c.blended) << c.x;
    }
}

TEST_F(PopupWinTest, TheArrowSweepsTheStripAndItsLabelFollowsTheBand) {
    PopupWin* popup = Win();
    float lo = 1e9f, hi = -1e9f;
    std::set<std::string> shown;
    // 200 frames in all, a little over three seconds, sampled every second frame so that both ends
    // of the sweep are seen.
    for (int i = 0; i < 100; ++i) {
        Step(2);
        float x = popup->goArrow->GetTransform()->LocalPosition().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // The label is the multiple of the 20 base coins cut to a whole number, for example 3 * 20
        // = 60.
        EXPECT_EQ(popup->txtRewardAds->Text(), std::to_string(static_cast<int>(popup->multiple * 20)));
        shown.insert(popup->txtRewardAds->Text());
    }
    // A set drops repeats, so this demands that each of the three bands came up and that no other
    // amount did.
    EXPECT_EQ(shown, (std::set<std::string>{"40", "60", "100"}));
    EXPECT_FALSE(popup->animationWin->IsEnabled()) << "the entrance has played to its end";
    EXPECT_LT(lo, -370);
    EXPECT_GT(hi, 370) << "back and forth across the whole strip";
    EXPECT_TRUE(Shown(popup->goMultiAds));
    EXPECT_FALSE(Shown(popup->goMultiBlended));
}

TEST_F(PopupWinTest, TheMultipliedClaimPaysTheArrowsBandAfterTheVideo) {
    struct Case {
        float x;
        bool blended;
        int paid;
    };
    // Position 150 lies between 77 and 234, so a normal user gets 3 * 20 = 60 and a blended one 2
    // * 20 = 40; the outer band at 300 pays a blended user 1.5 * 20 = 30.
    for (Case c : {Case{0, false, 100}, Case{150, false, 60}, Case{-300, false, 40}, Case{0, true, 60},
                   Case{-150, true, 40}, Case{300, true, 30}}) {
        SCOPED_TRACE(std::to_string(c.x) + (c.blended ? " blended" : " normal"));
        TearDown();
        SetUp();
        // Set before the level is won, so that the popup opens with the strip for that kind of
        // user.
        PersistentData::UserType().SetValue(c.blended ? 1 : 0);
        FillRewarded();
        PopupWin* popup = Win();
        EXPECT_EQ(Shown(popup->goMultiBlended), c.blended);
        ArrowAt(popup, c.x);
        // The label follows the arrow on a frame, so one has to pass after the arrow is placed.
        Step();
        EXPECT_EQ(popup->txtRewardAds->Text(), std::to_string(c.paid));
        Click(popup->btnClaimAds);
        // The outermost band would pay less than the centre, so a reading taken after the video
        // would show up as a wrong amount.
        ArrowAt(popup, -380);  // the reading is frozen at the press
        WatchVideo();
        EXPECT_EQ(PersistentData::Coin().Value(), c.paid);
        EXPECT_EQ(PersistentData::CountRewardWinDaily().Value(), 1);
    }
}

TEST_F(PopupWinTest, TheWinListenersSeeTheLevelJustWonBeforeItAdvances) {
    // Copies the values while the event is being handled, because the saved level has already
    // moved on when Win returns.
    struct Probe {
        int seenSaved = -1, seenId = -1, screws = 0;
        void On(const nGame::nGameEvent::EventWinGame& e) {
            seenSaved = PersistentData::PlayingLevel().Value();
            seenId = e.levelId;
            screws = e.screwCount;
        }
    } probe;
    EventDispatcher::AddListener(&probe, &Probe::On);
    Win();
    EXPECT_EQ(probe.seenSaved, 9);
    EXPECT_EQ(probe.seenId, 9);
    EXPECT_EQ(probe.screws, 2);
    // The level advances only after the listeners have run: 9 during the event, 10 afterwards.
    EXPECT_EQ(PersistentData::PlayingLevel().Value(), 10);
    ASSERT_FALSE(LevelStatus().empty());
    EXPECT_EQ(LevelStatus().back(), "_end _win");
    // The probe is a local variable and must leave the dispatcher before it ends.
    EventDispatcher::RemoveListener(&probe, &Probe::On);
}

TEST_F(PopupWinTest, APlainClaimPaysOnceAfterTheInterstitialAndReloadsOnce) {
    FillInterstitial();
    PopupWin* popup = Win();
    // The button says what it does and what it pays.
    std::string caption;
    // The separator after each label makes the check cover the number and order of the labels as
    // well as their words.
    for (engine::Label* l : popup->btnCompleted->GetGameObject()->GetComponentsInChildren<engine::Label>(true))
        caption += l->Text() + "|";
    EXPECT_EQ(caption, "Claim|20|");
    Click(popup->btnCompleted);
    // The interstitial does not appear at the press itself, so some time has to pass before it is
    // looked for.
    Seconds(1.2);
    ASSERT_EQ(ShownUnit(), "inter");
    EXPECT_EQ(PersistentData::Coin().Value(), 0) << "paid when the ad is done";
    Net().Close();
    Step(2);
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
    // Nothing pays again: another press of either claim, a resume that re-arms the buttons.
    Click(popup->btnCompleted);
    Click(popup->btnClaimAds);
    engine::Runtime::Get().SendApplicationPause(true);
    engine::Runtime::Get().SendApplicationPause(false);
    Click(popup->btnCompleted);
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
    // The reload is still pending here, so the repeated presses have not brought it forward.
    EXPECT_EQ(loads, 1);
    // Just past the 2.25 s delay; the further three seconds below would reveal a second reload
    // queued by the extra presses.
    Seconds(2.3);
    EXPECT_EQ(loads, 2) << "the next level 2.25 s after the claim";
    Seconds(3);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(PersistentData::PlayingLevel().Value(), 10);
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
}

TEST_F(PopupWinTest, AClaimWaitingForItsVideoShutsOutThePlainClaimAndALateRewardPaysNothingMore) {
    FillRewarded();
    PopupWin* popup = Win();
    ArrowAt(popup, 0);
    Click(popup->btnClaimAds);
    Click(popup->btnCompleted);  // ignored while the video is on
    EXPECT_EQ(PersistentData::Coin().Value(), 0);
    // The app comes back while the video shows: the buttons take presses again, and the plain claim pays.
    engine::Runtime::Get().SendApplicationPause(false);
    Click(popup->btnCompleted);
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
    WatchVideo();  // the video pays late
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
    // The late reward is dropped as a whole: it adds no coins and does not use up one of the day's
    // videos.
    EXPECT_EQ(PersistentData::CountRewardWinDaily().Value(), 0);
    Seconds(3);
    // One load from Win and one from the plain claim; the late video starts no reload of its own.
    EXPECT_EQ(loads, 2);
}

TEST_F(PopupWinTest, WithoutAVideoTheArrowRunsAgainAndThePlainClaimStillPays) {
    PopupWin* popup = Win();
    // No rewarded video was filled in this test, so the press fails at once.
    Click(popup->btnClaimAds);
    EXPECT_EQ(nGame::nController::GameManager::LastText(), "No ads available");
    // Both flags must be cleared on failure: one lets the arrow move again, the other lets a claim
    // be pressed.
    EXPECT_FALSE(popup->isStop);
    EXPECT_FALSE(popup->clicked);
    const float x = popup->goArrow->GetTransform()->LocalPosition().x;
    Step(10);
    EXPECT_NE(popup->goArrow->GetTransform()->LocalPosition().x, x) << "the arrow sweeps on";
    Click(popup->btnCompleted);
    // No interstitial was filled either, so the plain claim pays at the press without waiting for
    // an ad.
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
}

TEST_F(PopupWinTest, AVideoClosedBeforeItPaidLetsThePlayerClaimAgain) {
    // The rules are set before the video is filled and shown.
    Net().SetScreenRules(platform::AdFormat::Rewarded, {5.0, true});
    FillRewarded();
    PopupWin* popup = Win();
    Click(popup->btnClaimAds);
    Step(2);
    // Closed two frames after the press, before the video has earned its reward.
    Net().Close();
    Step(3);
    EXPECT_FALSE(popup->clicked);
    Click(popup->btnCompleted);
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
}

TEST_F(PopupWinTest, OnlyThePlainClaimIsOfferedBelowTheLevelOrAtTheDailyCap) {
    RemoteConfigControl::monetData.reward_endgame_daily = 3;
    // The count equals the cap of 3, which already withdraws the offer.
    PersistentData::CountRewardWinDaily().SetValue(3);
    PopupWin* popup = Win();
    EXPECT_FALSE(Shown(popup->goClaimAd));
    EXPECT_FALSE(Shown(popup->goGacha));
    EXPECT_TRUE(popup->btnCompleted->GetGameObject()->ActiveInHierarchy());

    TearDown();
    SetUp();
    RemoteConfigControl::monetData.reward_endgame_lv = 11;
    popup = Win();  // the level after the win is 10
    EXPECT_FALSE(Shown(popup->goClaimAd));
}

// With the video claim and its prize strip hidden the window closes up round what is left: no empty
// band between the piggy strip and the plain claim, and the claim as far from the window's bottom as ever.
TEST_F(PopupWinTest, WithoutTheVideoClaimAndItsStripTheWindowClosesUp) {
    // Returns the window's height, the claim's distance from the window's bottom, the gap from
    // claim to piggy strip and the gap from piggy strip to feature progress. Positions are
    // measured from the window's middle, so half the height is added to reach the bottom edge.
    auto layout = [](PopupWin* popup) {
        auto y = [](const engine::GameObject* go) { return go->GetRectTransform()->anchoredPosition.y; };
        engine::GameObject* window = nUI::nPopup::PopupParts::WindowOf(*popup);
        const float height = window->GetRectTransform()->sizeDelta.y;
        const float claim = y(popup->btnCompleted->GetGameObject());
        return std::array<float, 4>{height, claim + height / 2, y(popup->goPiggyBank.Get()) - claim,
                                    y(popup->goFeatureProgress.Get()) - y(popup->goPiggyBank.Get())};
    };
    // Holds plain numbers and no pointers, so it outlives the scene torn down below.
    const auto full = layout(Win());

    TearDown();
    SetUp();
    RemoteConfigControl::monetData.reward_endgame_lv = 11;
    PopupWin* popup = Win();
    ASSERT_FALSE(Shown(popup->goClaimAd));
    ASSERT_TRUE(Shown(popup->goPiggyBank));
    const auto plain = layout(popup);
    // The 390 is split between the two gaps checked below: 190 under the piggy strip and 200 above
    // it.
    EXPECT_FLOAT_EQ(plain[0], full[0] - 390) << "the strip's and the video claim's bands are gone";
    EXPECT_FLOAT_EQ(plain[1], full[1]) << "the claim keeps its place above the window's bottom";
    EXPECT_FLOAT_EQ(plain[2], full[2] - 190) << "the piggy strip sits right above the claim";
    EXPECT_FLOAT_EQ(plain[3], full[3] - 200) << "and right below the feature's progress";
}

TEST_F(PopupWinTest, ThePiggyBankFillsByAHundredUpToTwelveHundred) {
    struct Case {
        int before, after;
        const char* opening;
    };
    // Adding 100 to 1100 lands exactly on the cap, 1200 stays where it is and opens as Full, and
    // 500 is an ordinary step to 600.
    for (Case c : {Case{1100, 1200, "1100/1200"}, Case{1200, 1200, "Full"}, Case{500, 600, "500/1200"}}) {
        SCOPED_TRACE(c.before);
        TearDown();
        SetUp();
        PersistentData::CurrentPiggyCoin().SetValue(c.before);
        PopupWin* popup = Win();
        EXPECT_EQ(popup->txtPiggyBank->Text(), c.opening);
        EXPECT_NEAR(popup->fillPiggyBank->FillAmount(), c.before / 1200.0f, 1e-4f);
        // The animation runs from half full, 600 of 1200, judged by the amount before this win is
        // added: off for 500, on for 1100 and 1200.
        EXPECT_EQ(popup->animPiggyBank->IsEnabled(), c.before >= 600);
        Click(popup->btnCompleted);
        // The saved amount changes at the press, while the strip's text and fill catch up over the
        // following time.
        EXPECT_EQ(PersistentData::CurrentPiggyCoin().Value(), c.after);
        Seconds(1.5);
        // A bank that opened full keeps its own wording, so the number is compared only where
        // there was room to fill.
        if (c.before < 1200) {
            EXPECT_EQ(popup->txtPiggyBank->Text(), std::to_string(c.after) + "/1200");
            EXPECT_NEAR(popup->fillPiggyBank->FillAmount(), c.after / 1200.0f, 1e-4f);
        }
    }
}

TEST_F(PopupWinTest, TheWinPopupStaysClosedWhileTheLosePopupIsUp) {
    Load();
    Logic()->isLoseShow = true;
    nUI::PopupManager::ShowPopupWin();
    Step();
    EXPECT_EQ(PopupWin::gInstance(), nullptr);
    // The level does not advance either, so a refused popup leaves the progress as it was.
    EXPECT_EQ(PersistentData::PlayingLevel().Value(), 9);
}

TEST_F(PopupWinTest, LevelTwentyOneStartsTheSpecialOfferOnceForTheLowerProfiles) {
    // The win raises the saved level from 20 to 21, the level at which the offer starts.
    PersistentData::PlayingLevel().SetValue(20);
    RemoteConfigControl::monetData.id = 1;
    PopupWin* popup = Win();
    Click(popup->btnCompleted);
    EXPECT_TRUE(PersistentData::IsSpecialOfferActive().Value());
    // The leading colons pick the global GameManager; another class of that name lives in
    // nGame::nController.
    EXPECT_TRUE(::GameManager::isBackShowSpecialOffer);
    EXPECT_TRUE(PersistentData::IsSpecialOfferInProgress());
    // One second past two days, 172801 s, so the offer has run out.
    AdvanceSeconds(2 * 86400 + 1);
    EXPECT_FALSE(PersistentData::IsSpecialOfferInProgress()) << "for two days";
}

}  // namespace
