// The lose popup in the game scene: its opening, the revive prices, what each
// revive does to the board, the video revive, the give-up flow with and without
// live-event progress at stake, the retry page and the faults it guards
// against. Losses come from taps or from the callers' own calls; the popup's
// buttons are pressed on the screen.
#include <gtest/gtest.h>

#include <chrono>

#include "PopupManagerFixture.h"
#include "game/etc/DateTime.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nPopup/PopupLose.h"
#include "game/nUI/nPopup/PopupOutLive.h"

namespace {
using namespace gametest;
using nGame::nData::PersistentData;
using nGame::nLevel::LevelDef;
using nGame::nRemoteConfig::RemoteConfigControl;
using nUI::nPopup::LevelEndHooks;
using nUI::nPopup::PopupLose;

// Every test shapes def, the config and the saved values first, then loads, because the scene
// builds its level from def as it starts. The popup is reached by filling the row with a tap or by
// calling the launcher with a reason number.
class PopupLoseTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        PersistentData::PlayingLevel().SetValue(9);
        // Enough for three revives at rising prices: 400 + 450 + 500 = 1350, which leaves 650.
        PersistentData::Coin().SetValue(2000);
        PersistentData::Live().SetValue(5);
        // Replaces the level the base setup chose. The scene callback reads def at load time, so a
        // test may still change it before Load.
        def = Row1();
    }
    // A one-slot row and a green box: every red or blue tap fills the row.
    static LevelDef Row1() {
        LevelDef d;
        d.slotCount = 1;
        // Green is the only colour the box accepts, so screws 1, 2 and 4 have nowhere to go but
        // the row. Each revive that adds one slot can therefore be followed by another loss.
        d.boxes = {Box(GREEN, {0})};
        d.layers.push_back({0,
                            1,
                            {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED), Sc(2, 0, 0, BLUE), Sc(4, 2, 0, RED)}),
                             Rect({0, -2}, {0, -3}, {Sc(3, 0, -3, GREEN)})}});
        return d;
    }
    // Taps a screw into the row's last free slot and waits for the popup.
    PopupLose* LoseBy(int id) {
        Tap(id);
        // 42 frames, a little more than the half second between the loss and the popup.
        Seconds(0.7);
        PopupLose* popup = PopupLose::gInstance();
        EXPECT_TRUE(popup && popup->IsShow());
        return popup;
    }
    int Slots() const { return static_cast<int>(Row()->slots.size()); }
};

TEST_F(PopupLoseTest, ALossOpensHalfASecondLaterOnTheRevivePage) {
    Load();
    Tap(1);
    // A third of a second, still inside the delay: the popup object exists already but is hidden.
    Step(20);
    PopupLose* popup = PopupLose::gInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(Logic()->isLose) << "taps are ignored from the loss on";
    EXPECT_FALSE(Logic()->isLoseShow);
    // Brings the total to 50 frames, past the 30 that the delay takes.
    Seconds(0.5);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(Logic()->isLoseShow);
    EXPECT_TRUE(Logic()->isPause);
    EXPECT_EQ(popup->txtTitle->Text(), "Out of Space!");
    EXPECT_EQ(popup->txtContent->Text(), "Get an extra slot and keep playing!");
    EXPECT_EQ(popup->txtCost->Text(), "400");
    EXPECT_TRUE(Shown(popup->arIcons[0]));
    EXPECT_FALSE(Shown(popup->arIcons[1]));
    EXPECT_TRUE(Shown(popup->btnKeepPlaying));
    EXPECT_TRUE(Shown(popup->btnReviveAds));
    EXPECT_FALSE(Shown(popup->btnRetry));
    EXPECT_EQ(popups, std::vector<std::string>{"lose 0"});
}

TEST_F(PopupLoseTest, RevivePricesGrowByTheIncreaseAndStartAgainInTheNextScene) {
    // Must come after setup, which puts the config back to its defaults, and before the popup
    // works out a price.
    RemoteConfigControl::reviveData.revive_increase = 50;
    Load();
    int coins = 2000;
    for (int price : {400, 450, 500}) {
        SCOPED_TRACE(price);
        // Each revive adds one empty slot and the next tap fills it again, so every round needs a
        // screw still on the board: 1, then 2, then 4.
        PopupLose* popup = LoseBy(price == 400 ? 1 : price == 450 ? 2 : 4);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->txtCost->Text(), std::to_string(price));
        const int before = Slots();
        Click(popup->btnKeepPlaying);
        // The balance goes 2000, 1600, 1150, 650.
        coins -= price;
        EXPECT_EQ(PersistentData::Coin().Value(), coins);
        EXPECT_EQ(Slots(), before + 1);
        EXPECT_FALSE(popup->IsShow());
        EXPECT_FALSE(Logic()->isLose);
        EXPECT_FALSE(Logic()->isPause) << "play resumes";
    }
    // The reload destroys the old popup together with its count of losses, so the price is back at
    // 400 although 500 was paid last.
    Load();  // a new level: a new popup, counting from 0
    PopupLose* popup = LoseBy(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->loseCount, 0);
    EXPECT_EQ(popup->txtCost->Text(), "400");
}

TEST_F(PopupLoseTest, NotEnoughCoinsOpensTheShopAndThePopupStays) {
    // One coin short of the first price, the closest balance that must be refused.
    PersistentData::Coin().SetValue(399);
    Load();
    PopupLose* popup = LoseBy(1);
    Click(popup->btnKeepPlaying);
    EXPECT_EQ(popups.back(), "shop 17");
    // The loss stays undecided while the shop is open: no coins are taken, no slot is added and
    // the popup can still be used.
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(PersistentData::Coin().Value(), 399);
    EXPECT_EQ(Slots(), 1);
}

TEST_F(PopupLoseTest, EachReasonsReviveUndoesItsCause) {
    // One revive to try: the loss reason, whether the player is of the blended user type, and how
    // many slots the row should gain.
    struct Case {
        int reason;
        bool blended;
        int slotsAdded;
    };
    // Only reason 0, the full row, adds slots: one normally, two for a blended user. The bomb,
    // shutter and ice reasons change screws and leave the row's length alone.
    for (Case c : {Case{0, false, 1}, Case{0, true, 2}, Case{1, false, 0}, Case{2, false, 0}, Case{3, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.reason) + (c.blended ? " blended" : ""));
        // Each case gets a fresh scene and 2000 coins. The first teardown matches the setup the
        // test framework ran, and the last setup is matched by its final teardown.
        TearDown();
        SetUp();
        PersistentData::UserType().SetValue(c.blended ? 1 : 0);
        LevelDef d = Row1();
        auto& screws = d.layers[0].bars[0].screws;
        // The bar's list holds ids 1, 2 and 4 in that order, so index 2 is screw 4. All three
        // obstacles are present in every case, which shows that a revive clears its own cause and
        // leaves the others.
        screws[0].isShutter = true;  // closed
        screws[1].isIce = true;
        screws[2].isBomb = true;
        screws[2].bombCounter = 9;
        def = d;
        Load();
        // As the bomb's blast leaves it: on the level's list of exploded bombs.
        Screw* bomb = S(4);
        Lvl()->screwBombExploded.emplace_back(bomb);
        // Called directly with the reason, so no tap has used a slot or altered a screw
        // beforehand.
        nUI::PopupManager::ShowPopupLose(c.reason);
        Seconds(0.6);
        PopupLose* popup = PopupLose::gInstance();
        ASSERT_TRUE(popup->IsShow());
        const int before = Slots();
        Click(popup->btnKeepPlaying);
        EXPECT_EQ(Slots(), before + c.slotsAdded);
        // Reasons 0 and 1 both disarm the exploded bomb; after a shutter or ice revive it is still
        // a bomb.
        const bool defused = c.reason <= 1;
        EXPECT_EQ(bomb->isBomb, !defused);
        EXPECT_EQ(S(1)->isShutter, c.reason != 2);
        EXPECT_EQ(S(2)->isIce, c.reason != 3);
        // The second argument is the number of earlier losses, 0 for a fresh popup.
        EXPECT_EQ(PersistentData::Coin().Value(), 2000 - PopupLose::PriceOf(c.reason, 0));
        const char* names[] = {"_full", "_bomb", "_shutter", "_ice"};
        const auto status = LevelStatus();
        ASSERT_GE(status.size(), 2u);
        // The loss is reported before the revive, so they are the last two events. For reason 3
        // they read "_end _lose _ice" and "_revive _ice".
        EXPECT_EQ(status[status.size() - 2], std::string("_end _lose ") + names[c.reason]);
        EXPECT_EQ(status.back(), std::string("_revive ") + names[c.reason]);
    }
}

TEST_F(PopupLoseTest, ASecondLossWhileOpeningOrOpenChangesNothing) {
    Load();
    nUI::PopupManager::ShowPopupLose(2);
    Step(10);
    // Ten frames in, the popup is still waiting to open. The reason is fixed by the first call, so
    // this one must not replace 2 with 1.
    nUI::PopupManager::ShowPopupLose(1);  // while opening
    Seconds(0.6);
    PopupLose* popup = PopupLose::gInstance();
    ASSERT_TRUE(popup->IsShow());
    nUI::PopupManager::ShowPopupLose(0);  // while open
    nUI::PopupManager::ShowPopupLose(4);
    Seconds(0.6);
    EXPECT_EQ(popup->loseID, 2);
    EXPECT_EQ(popup->txtContent->Text(), "Only closed shutters are left! Remove them and keep playing!");
    // One report and a pause count of 1 for four calls: the three later ones were dropped before
    // they reported or counted anything.
    EXPECT_EQ(popups, std::vector<std::string>{"lose 2"});
    EXPECT_EQ(Logic()->countPopupShow, 1);
}

TEST_F(PopupLoseTest, TheVideoReviveIsOfferedBelowTheDailyCapAndDoesNotCount) {
    RemoteConfigControl::monetData.reward_revive_daily = 2;
    // Makes a video ready in the scripted network; without it the press would end in a message and
    // no revive.
    FillRewarded();
    Load();
    PopupLose* popup = LoseBy(1);
    ASSERT_TRUE(Shown(popup->btnReviveAds));
    Click(popup->btnReviveAds);
    WatchVideo();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Slots(), 2);
    EXPECT_EQ(PersistentData::Coin().Value(), 2000) << "free";
    // The daily count limits this button, yet a revive by video does not raise it.
    EXPECT_EQ(PersistentData::CountRewardHeartDaily().Value(), 0);

    // Equal to the cap of 2, so the button is gone: the count has to be below the cap.
    PersistentData::CountRewardHeartDaily().SetValue(2);
    popup = LoseBy(2);
    EXPECT_FALSE(Shown(popup->btnReviveAds));

    TearDown();
    SetUp();
    // The saved level is 9 and is shown as 10, one below the first level that offers the video.
    // Set after the new setup, which resets the config.
    RemoteConfigControl::monetData.reward_revive_lv = 11;  // the level shown is 10
    Load();
    EXPECT_FALSE(Shown(LoseBy(1)->btnReviveAds));
}

TEST_F(PopupLoseTest, WithoutAVideoNothingIsGrantedAndThePopupStays) {
    Load();
    PopupLose* popup = LoseBy(1);
    // No video was loaded, but the button is offered all the same; the missing ad is noticed only
    // on the press.
    Click(popup->btnReviveAds);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(Slots(), 1);
    EXPECT_EQ(platform::Device::Toasts().back(), "No ads available");
}

TEST_F(PopupLoseTest, GivingUpWithNoEventAtStakeCostsALifeAfterTheInterstitial) {
    FillInterstitial();
    Load();
    PopupLose* popup = LoseBy(1);
    Click(popup->btnGiveUp);
    // The interstitial does not appear on the press itself, so the test waits before it looks at
    // the network.
    Seconds(1.2);
    ASSERT_EQ(ShownUnit(), "inter");
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    // Closing the ad is what lets the give-up finish: the life is taken and the level reloaded
    // only after this.
    Net().Close();
    Step(3);
    EXPECT_EQ(PersistentData::Live().Value(), 4);
    EXPECT_EQ(loads, 2) << "the level starts again";
}

TEST_F(PopupLoseTest, GivingUpWithEventProgressAtStakeWarnsOnceThenLeaves) {
    LevelEndHooks::isHaveLoseEvent = [] { return true; };
    Load();
    PopupLose* popup = LoseBy(1);
    // The first press only turns to the second page, with the life still there. The same button
    // then confirms.
    Click(popup->btnGiveUp);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(Shown(popup->goContent2));
    EXPECT_FALSE(Shown(popup->goContent1));
    EXPECT_EQ(popup->txtTitle->Text(), "Continue?");
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    Click(popup->btnGiveUp);
    Step(3);
    EXPECT_EQ(PersistentData::Live().Value(), 4);
    EXPECT_EQ(loads, 2);
}

TEST_F(PopupLoseTest, TheGiveUpPageListsOnlyTheEventsAtStakeWithTheirValues) {
    using nUI::nIngame::LoseEvent;
    using nUI::nIngame::UILoseEvent;
    // The test switches are static and outlive the fixture. A destructor restores them even when a
    // fatal check returns early.
    struct Reset {
        ~Reset() { UILoseEvent::tests = {}; }
    } reset;
    UILoseEvent::tests.tournamentTimeLeft = [] { return true; };
    PersistentData::TournamentStreak().SetValue(3);
    // Uses the real event check, so the warning page and its rows are decided from the same data.
    LevelEndHooks::isHaveLoseEvent = [] { return UILoseEvent::IsHaveEvent(); };
    Load();
    PopupLose* popup = LoseBy(1);
    Click(popup->btnGiveUp);
    ASSERT_TRUE(Shown(popup->goContent2)) << "the tournament's streak is at stake";
    auto* events = popup->goContent2->GetComponentInChildren<UILoseEvent>();
    ASSERT_NE(events, nullptr);
    // Fatal, because a row is read by index further down.
    ASSERT_EQ(events->setups.size(), 6u);
    for (const auto& row : events->setups)
        EXPECT_EQ(Shown(row.go), row.loseEvent == LoseEvent::Tournament) << static_cast<int>(row.loseEvent);
    // The 3 in the text is the streak saved above.
    EXPECT_EQ(events->setups[3].text->Text(), "x3");
    EXPECT_NE(events->textLose->Text().find("Tournament"), std::string::npos) << events->textLose->Text();
}

TEST_F(PopupLoseTest, TheCloseButtonGivesUpAndOnTheSpecialLevelNoLifeIsLost) {
    LevelEndHooks::isHaveLoseEvent = [] { return true; };
    def.isSpecial = true;
    Load();
    PopupLose* popup = LoseBy(1);
    Click(Find(popup, "BtnClose"));
    // A single press is enough, although the hook says an event is at stake.
    Step(3);
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    EXPECT_EQ(loads, 2) << "the special level leaves at once, no warning page";
}

TEST_F(PopupLoseTest, TheRetryPageOpensAtOnceAndClosingItKeepsTheLevelGoing) {
    // Room for both taps of this test, so neither of them can cause a loss of its own.
    def.slotCount = 3;
    Load();
    Tap(1);  // the level has started
    // The popup is checked right after the call with no frame in between, unlike a real loss,
    // which waits.
    nUI::PopupManager::ShowPopupLose(PopupLose::REASON_RETRY);
    PopupLose* popup = PopupLose::gInstance();
    ASSERT_TRUE(popup->IsShow()) << "no half-second wait";
    EXPECT_FALSE(Logic()->isLose) << "not a loss";
    EXPECT_TRUE(Shown(popup->goContent2));
    EXPECT_TRUE(Shown(popup->btnRetry));
    EXPECT_TRUE(Shown(popup->btnKeepStreak));
    EXPECT_FALSE(Shown(popup->btnKeepPlaying));
    EXPECT_FALSE(Shown(popup->btnReviveAds));
    Click(popup->btnKeepStreak);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(Logic()->isLoseShow);
    EXPECT_FALSE(Logic()->isPause);
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    Step(5);
    EXPECT_EQ(loads, 1);
    // Taps are ignored while the level is paused or lost, so a screw that reaches the row proves
    // that closing the page released both.
    Tap(2);
    EXPECT_EQ(S(2)->currentState, Screw::eScrewState::InHole) << "play goes on";
}

TEST_F(PopupLoseTest, ARetryOnTheLastLifeOpensTheOutOfLivesPopup) {
    // The retry takes this life and leaves 0, so there is none left to restart with.
    PersistentData::Live().SetValue(1);
    PersistentData::LiveCounter().SetValue(1800);
    PersistentData::LastActiveTime().SetValue(Now());  // nothing to catch up on
    Load();
    nUI::PopupManager::ShowPopupLose(PopupLose::REASON_RETRY);
    Click(PopupLose::gInstance()->btnRetry);
    Step(3);
    EXPECT_EQ(PersistentData::Live().Value(), 0);
    EXPECT_TRUE(nUI::PopupManager::IsShowOutOfLive());
    ASSERT_NE(PopupLose::gInstance(), nullptr) << "the player stays in the level";
    EXPECT_FALSE(PopupLose::gInstance()->IsShow());
    // Still the first load: the restart did not happen, and the lose popup closed to make way for
    // the other one.
    EXPECT_EQ(loads, 1);
}

TEST_F(PopupLoseTest, NoReviveWhenItCouldNotHelp) {
    // A row already past eight slots.
    def.slotCount = 9;
    Load();
    nUI::PopupManager::ShowPopupLose(0);
    Seconds(0.6);
    PopupLose* popup = PopupLose::gInstance();
    ASSERT_NE(popup, nullptr) << testing::PrintToString(popups) << " slots " << Slots();
    // Both ways to revive are withdrawn, paid and by video, while giving up remains as the way
    // out.
    EXPECT_FALSE(Shown(popup->btnKeepPlaying));
    EXPECT_FALSE(Shown(popup->btnReviveAds));
    EXPECT_TRUE(Shown(popup->btnGiveUp));

    // A timed level whose countdown ran out: a slot would not bring the time back.
    TearDown();
    SetUp();
    def.isTimeCounterLevel = true;
    def.timeLimit = 3;
    // Two slots and a single tap leave one free, so the loss can only come from the clock.
    def.slotCount = 2;
    Load();
    Tap(1);  // starts the countdown
    // Repeating teardown and setup does not empty the fixture's own members, so the first half's
    // "lose 0" would still be listed.
    popups.clear();
    // Three seconds of countdown, the half second before the popup opens, and a second to spare.
    Seconds(4.5);
    auto* hud = nUI::UIIngame::Instance();
    ASSERT_EQ(popups, std::vector<std::string>{"lose 0"})
        << hud->timeCounter << " " << hud->isTimeCounterLevel << " " << Logic()->isStart << Logic()->isPause
        << Logic()->countPopupShow;
    popup = PopupLose::gInstance();
    ASSERT_TRUE(popup->IsShow());
    EXPECT_FALSE(Shown(popup->btnKeepPlaying));
    EXPECT_FALSE(Shown(popup->btnReviveAds));
    EXPECT_TRUE(Shown(popup->btnGiveUp));
}

TEST_F(PopupLoseTest, TheOfferAreaFollowsTheSpecialOfferAndTheHardLevelAndAnExpiredOfferVanishes) {
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(90)));
    // Brings in the second offer. With the special offer and the page that is there in any case,
    // that makes three.
    def.isLevelHard = true;
    Load();
    PopupLose* popup = LoseBy(1);
    EXPECT_TRUE(Shown(popup->goIAPOffer));
    EXPECT_TRUE(Shown(popup->goSpecialOffer));
    EXPECT_TRUE(Shown(popup->goKeepUpOffer));
    EXPECT_TRUE(popup->pageOffer->GetGameObject()->ActiveSelf()) << "three pages: the indicator shows";
    EXPECT_EQ(popup->txtSpecialOfferTime->Text(), "01:30");
    // One second past the end of the 90 second offer. The frames that follow let the popup's timer
    // notice it.
    AdvanceSeconds(91);
    Step(60, 1.0 / 60.0);
    Step(2);
    EXPECT_FALSE(Shown(popup->goSpecialOffer)) << "gone within a second";
    // Expiry also clears the saved flag and end time, so the offer is not merely hidden in this
    // popup.
    EXPECT_FALSE(PersistentData::IsSpecialOfferActive().Value());
    EXPECT_EQ(PersistentData::SpecialOfferEnd().Value().value_or("?"), "");

    // Neither offer: one page left, so no indicator, and no offer area.
    TearDown();
    SetUp();
    Load();
    popup = LoseBy(1);
    EXPECT_FALSE(Shown(popup->goIAPOffer));
    EXPECT_FALSE(popup->pageOffer->GetGameObject()->ActiveSelf());
}

}  // namespace
