// The turbo race on the booted game, driven by pointer presses: the offer at home,
// the intro's reveal and accept, the ranking, the icon, and the claim at first place.
#include <gtest/gtest.h>

#include "RaceScreensFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/GameManager.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTurboRace/PanelTurboRace.h"
#include "game/nGame/nTurboRace/PopupTurboRaceIntro.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceHomeIcon.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nReward/PopupReward.h"
#include "support/TempDir.h"

namespace {

using KRV::TurboRace::PanelTurboRace;
using KRV::TurboRace::PopupTurboRaceIntro;
using KRV::TurboRace::TurboRaceBotData;
using KRV::TurboRace::TurboRaceConfig;
using KRV::TurboRace::TurboRaceHomeIcon;
using KRV::TurboRace::TurboRaceManager;
using nGame::nData::PersistentData;
using nGame::nData::Text;
namespace ev = nGame::nGameEvent;

// Plays the turbo race through the booted game: the saved player and clock are prepared first,
// then the game boots and the home queue offers the race. Tests either press buttons by name or
// call the manager directly, then check the panels, the saved race data, the coins and the
// analytics events together. To fix a ranking they overwrite the saved bots after accepting,
// because accepting builds new ones. Points from a win wait in a pending value until home adds
// them to the ranking, and a finished race stays due until its collected flag is saved.
class TurboRaceScreens : public gametest::RaceScreensFixture {
protected:
    void SetUp() override {
        RaceScreensFixture::SetUp();
        // The saved values must be in place before Boot, because the home screen decides on its
        // offer from them.
        Prepare();
        Boot();
    }
    // A returning player at the unlock level, named, on a Wednesday (a race day).
    void Prepare() {
        SetNow("2025-03-12T10:00:00Z");
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(40);
        PersistentData::UserName().SetValue(Text{"Tester"});
    }
    static TurboRaceManager* Manager() { return TurboRaceManager::Instance(); }
    static TurboRaceConfig* Config() { return TurboRaceManager::Config(); }
    // The race's claim events sent (first place's chest or continue).
    int Claims() const {
        // An event counts only if it carries both the race's name and the claim action, so a claim
        // from another event or another action of this race is left out.
        int n = 0;
        for (const auto& e : analytics->Events()) {
            bool race = false, claim = false;
            for (const auto& p : e.params) {
                // Parameter values are variants, and get_if gives null for one that is not a
                // string, so numeric parameters are passed over.
                const auto* v = std::get_if<std::string>(&p.value);
                race |= p.name == "event_name" && v && *v == "treasure_hunt";
                claim |= p.name == "action_name" && v && *v == "claim_reward";
            }
            n += race && claim;
        }
        return n;
    }
    // Until the home queue has shown what it holds.
    void SettleHome() { Step(120); }
};

// Accepting takes two presses. Play only reveals the free lives, and claiming them starts the
// race, so closing the popup between the two leaves no race running.
TEST_F(TurboRaceScreens, TheOfferShowsAtHomeAndPlayRevealsTheLivesThatStartTheRace) {
    SettleHome();
    auto* intro = PopupTurboRaceIntro::gInstance();
    ASSERT_TRUE(Showing(intro)) << "the intro is the home queue's offer";
    EXPECT_FALSE(PersistentData::TurboRaceCollectedFree().Value());
    EXPECT_EQ(Find(intro, "BtnClaim"), nullptr) << "the lives wait for Play";

    PressIn(intro, "BtnContinue");
    ASSERT_TRUE(Find(intro, "BtnClaim"));
    EXPECT_FLOAT_EQ(Config()->TimeLeft(), -1) << "the reveal starts nothing";
    // The end of unlimited lives is kept for comparison, since the grant shows up as a change of
    // this saved time.
    const auto livesBefore = PersistentData::LiveUnlimitedEnd().Value();

    PressIn(intro, "BtnClaim");
    EXPECT_FALSE(Showing(intro));
    EXPECT_TRUE(PersistentData::TurboRaceCollectedFree().Value());
    // The tolerance of 2 seconds allows for the frames that pass while the press is handled.
    EXPECT_NEAR(Config()->TimeLeft(), 1800, 2);
    EXPECT_NE(PersistentData::LiveUnlimitedEnd().Value(), livesBefore) << "the race's free lives";
    ASSERT_TRUE(Showing(PanelTurboRace::gInstance()));
    auto* panel = PanelTurboRace::gInstance();
    // The panel holds one row per bot of the current league, with the player's own row kept
    // separately in playerRecord.
    EXPECT_EQ(panel->botsRecord.size(), Config()->races[PersistentData::TurboRaceIdx().Value()].bots.size());
    EXPECT_TRUE(panel->isEventActive);
}

// Closing the intro does not use up the offer. The icon asks for the ranking panel, but with no
// race accepted the intro comes up again.
TEST_F(TurboRaceScreens, TheIconDuringAnOfferOpensTheIntroAndWinsCountOnlyWhileRacing) {
    SettleHome();
    auto* intro = PopupTurboRaceIntro::gInstance();
    ASSERT_TRUE(Showing(intro));
    PressIn(intro, "BtnClose");
    ASSERT_FALSE(Showing(intro));
    auto* icon = nUI::PanelHome::gInstance()->GetGameObject()->GetComponentInChildren<TurboRaceHomeIcon>(false);
    ASSERT_TRUE(icon);
    engine::GameObject* button = nullptr;
    // The button is looked up by object name among the icon's active children, so the press lands
    // on the object a player would touch.
    for (auto* t : icon->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
        if (t->GetGameObject()->Name() == TurboRaceHomeIcon::BUTTON) button = t->GetGameObject();
    ASSERT_TRUE(button);
    Press(button);
    Step(60);
    EXPECT_TRUE(Showing(intro)) << "the panel redirects to the standing offer";
    EXPECT_FALSE(Showing(PanelTurboRace::gInstance()));

    // Cleared by hand so that the check further down proves the win during a race has set it.
    GameManager::isBackToHome = false;
    // The last number, 7, is the points the win is worth to the race. Before the race is accepted
    // they are dropped and not saved up.
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 40, 30, 7});
    EXPECT_EQ(PersistentData::TurboRacePointToAdd().Value(), 0) << "no race runs";
    EXPECT_FALSE(nUI::nIngame::UILoseEvent::IsTurboRaceActive());
    Manager()->AcceptRace();
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 40, 30, 7});
    // The same win during a race goes to the pending value first and does not change the ranking
    // yet.
    EXPECT_EQ(PersistentData::TurboRacePointToAdd().Value(), 7);
    EXPECT_TRUE(GameManager::isBackToHome);
    EXPECT_TRUE(nUI::nIngame::UILoseEvent::IsTurboRaceActive());

    // The points fly in at home and count in the ranking.
    icon->CheckVisible();
    EXPECT_EQ(PersistentData::TurboRacePoint().Value(), 7);
    EXPECT_EQ(PersistentData::TurboRacePointToAdd().Value(), 0);
}

// A win in the last moments must still count after the clock runs out. The player has 25 points
// and 6 pending, so the place is second behind 30 until the pending points make it 31.
TEST_F(TurboRaceScreens, LatePointsChangeTheFinalPlaceAndFirstPlaceClaimsTheChestOnce) {
    SettleHome();
    Manager()->AcceptRace();
    const int eventTime = TurboRaceConfig::EventTime();
    // These bots replace the ones AcceptRace made, and with their moments at the event's end they
    // stand at the given scores.
    PersistentData::TurboRaceBotsData().SetValue(
        {{"Ana", eventTime, 30}, {"Ben", eventTime, 20}, {"Cid", eventTime, 10}, {"Dan", eventTime, 5}});
    PersistentData::TurboRacePoint().SetValue(25);
    // Raised before the clock moves on, because only a win during the race adds pending points.
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 40, 30, 6});  // at the last second
    AdvanceSeconds(eventTime + 10);
    EXPECT_EQ(Manager()->PlayerRank(), 2) << "the pending points do not count yet";
    // The home icon check brings the pending points in. It has to come before the panel opens, so
    // that the panel shows the final place.
    Manager()->CheckHomeIcon();
    EXPECT_EQ(Manager()->PlayerRank(), 1) << "31 beats 30 once they flew in";

    Manager()->ShowPanelTurboRace();
    Step(30);
    auto* panel = PanelTurboRace::gInstance();
    ASSERT_TRUE(Showing(panel));
    EXPECT_FALSE(panel->isEventActive);
    EXPECT_EQ(panel->txtRank->Text(), "#1");
    ASSERT_TRUE(Find(panel, "BtnClaim"));
    EXPECT_FALSE(Find(panel, "BtnContinue"));
    const int coins = Coins();
    PressIn(panel, "BtnClaim");
    // The chest is paid through the reward popup. Tapping it through adds the coins, sets the
    // collected flag and closes the panel behind it.
    TapRewardPopup();
    EXPECT_FALSE(Showing(panel)) << "the reward popup's close hides the panel";
    EXPECT_TRUE(PersistentData::TurboRaceCollectedRank().Value());
    EXPECT_GT(Coins(), coins);
    EXPECT_EQ(Claims(), 1);

    const int paid = Coins();
    // Both ways of settling are called directly, past the buttons, to show that the collected flag
    // itself blocks a second payment.
    Manager()->ClaimRankReward({});
    Manager()->ContinueRace();
    // Ten seconds are allowed for a late popup or coin flight to show before the coins are
    // compared.
    Step(600);
    EXPECT_EQ(Coins(), paid) << "a settled result pays nothing more";
    EXPECT_EQ(Claims(), 1);
    EXPECT_FALSE(Config()->IsOpenable()) << "settled on its start date: hidden until tomorrow";
}

// With 6 points only Dan's 5 are below the player, so three bots are ahead and the place is
// fourth.
TEST_F(TurboRaceScreens, FourthPlaceSeesContinueAndNoChest) {
    SettleHome();
    Manager()->AcceptRace();
    const int eventTime = TurboRaceConfig::EventTime();
    PersistentData::TurboRaceBotsData().SetValue(
        {{"Ana", eventTime, 30}, {"Ben", eventTime, 20}, {"Cid", eventTime, 10}, {"Dan", eventTime, 5}});
    PersistentData::TurboRacePoint().SetValue(6);
    AdvanceSeconds(eventTime + 1);
    Manager()->ShowPanelTurboRace();
    Step(30);
    auto* panel = PanelTurboRace::gInstance();
    ASSERT_TRUE(Showing(panel));
    EXPECT_EQ(panel->txtRank->Text(), "#4");
    EXPECT_FALSE(Find(panel, "BtnClaim"));
    EXPECT_FALSE(Find(panel, "Chest"));
    PressIn(panel, "BtnContinue");
    EXPECT_TRUE(PersistentData::TurboRaceCollectedRank().Value());
    // Continue settles the race and sends the same claim event as the chest does, so it counts as
    // one claim although nothing is paid.
    EXPECT_EQ(Claims(), 1);
    EXPECT_FALSE(Showing(panel));
}

// The result must be saved as settled only together with the payment. If the flag were set when
// the popup opened, a kill at that point would lose the chest. If it were set after the coins, a
// kill in between could pay twice.
TEST_F(TurboRaceScreens, AKillBeforeTheClaimKeepsTheChestDueAndOneAfterItPaysNoSecond) {
    testsupport::TempDir dir;
    // The set-up has already booted the game on another store, so it is taken down and booted
    // again on files that outlive a reboot. The player has to be prepared again for the new store.
    engine::Runtime::Reset();
    UseFiles(dir.Str());
    Prepare();
    Boot();
    SettleHome();
    Manager()->AcceptRace();
    const int eventTime = TurboRaceConfig::EventTime();
    PersistentData::TurboRaceBotsData().SetValue({{"Ana", eventTime, 3}, {"Ben", eventTime, 2}});
    PersistentData::TurboRacePoint().SetValue(9);
    AdvanceSeconds(eventTime + 1);
    const int coins = Coins();

    Manager()->ShowPanelTurboRace();
    Step(30);
    PressIn(PanelTurboRace::gInstance(), "BtnClaim");
    ASSERT_TRUE(Showing(nUI::nReward::PopupReward::gInstance()));
    Reboot(dir.Str());  // killed while the chest waits to be opened
    // The popup was open but not tapped, so after the restart the race is still unsettled and no
    // coins have been added.
    EXPECT_FALSE(PersistentData::TurboRaceCollectedRank().Value());
    EXPECT_EQ(Coins(), coins);

    Manager()->ShowPanelTurboRace();
    Step(30);
    PressIn(PanelTurboRace::gInstance(), "BtnClaim");
    TapRewardPopup();
    const int paid = Coins();
    EXPECT_GT(paid, coins);
    Reboot(dir.Str());  // killed right after the claim
    EXPECT_TRUE(PersistentData::TurboRaceCollectedRank().Value());
    // The claim is tried again after the restart, when only the saved flag can tell that the chest
    // was paid. No popup may open.
    Manager()->ClaimRankReward({});
    Step(60);
    EXPECT_FALSE(Showing(nUI::nReward::PopupReward::gInstance()));
    EXPECT_EQ(Coins(), paid);
    // The game is taken down and the memory store put back before the temporary folder goes away,
    // so later tests do not use its files.
    engine::Runtime::Reset();
    engine::PlayerPrefs::UseMemoryStore();
}

// Both texts come from static functions, so no booted game is needed. The duration drops zero
// parts and counts whole minutes: 5400 seconds give 1 hr 30 min, and 59 give an empty text. The
// tutorial divides by 3600 without rounding to minutes, so 59 gives 0.0163889.
TEST(TurboRaceTexts, DurationAndTutorialTextsFollowTheRaceLength) {
    struct Case {
        int eventTime;
        const char* duration;
        const char* hours;
    } cases[] = {{5400, " 1 hr 30 min", "1.5"}, {3600, " 1 hr", "1"}, {1800, " 30 min", "0.5"}, {59, "", "0.0163889"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PopupTurboRaceIntro::DurationText(c.eventTime), c.duration) << c.eventTime;
        EXPECT_EQ(PanelTurboRace::TutorialText(c.eventTime),
                  std::string("You will have unlimited lives <br>during ") + c.hours + " hour long competition!");
    }
}

}  // namespace

// The race is still running here, so the chest on the leader's row can only be looked at. Ana and
// Ben are ahead of the player's 12 points, which puts the player third with no chest on the row.
TEST_F(TurboRaceScreens, TheFirstPlaceChestTellsWhatItHoldsUntilATapElsewhereOrItsTimeIsUp) {
    SettleHome();
    Manager()->AcceptRace();
    const int eventTime = TurboRaceConfig::EventTime();
    PersistentData::TurboRaceBotsData().SetValue(
        {{"Ana", eventTime, 30}, {"Ben", eventTime, 20}, {"Cid", eventTime, 10}, {"Dan", eventTime, 5}});
    PersistentData::TurboRacePoint().SetValue(12);
    Manager()->ShowPanelTurboRace();
    Step(30);
    auto* panel = PanelTurboRace::gInstance();
    ASSERT_TRUE(Showing(panel));
    auto* tip = panel->toolTip.Get();
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->group->alpha, 0);
    ASSERT_TRUE(panel->botsRecord[0]->reward);
    EXPECT_FALSE(panel->playerRecord->reward->ActiveSelf()) << "only first place shows a chest";

    // Only active widgets count, because the pool may keep hidden ones from an earlier show.
    auto shown = [&] {
        std::vector<std::string> amounts;
        for (auto& r : tip->rewards)
            if (r && r->GetGameObject()->ActiveSelf()) amounts.push_back(r->txtItemInfo.text);
        return amounts;
    };
    const auto rewards = Config()->RankRewards();
    // At least two rewards are needed for the widget count to show that the tooltip lists them all
    // and not just one.
    ASSERT_GE(rewards.size(), 2u);
    // The first round ends with a tap elsewhere and the second by running out of time, which also
    // shows that the tooltip can be reused after a tap cut it short.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Press(panel->botsRecord[0]->reward.Get());
        // Half a second is longer than the 0.2 second fade in, so the tooltip must be fully
        // visible by now.
        Step(30);
        EXPECT_FLOAT_EQ(tip->group->alpha, 1);
        EXPECT_EQ(shown().size(), rewards.size()) << "one widget per reward, pooled on the second show";
        const engine::Vector3 at = panel->botsRecord[0]->reward->GetTransform()->Position();
        EXPECT_NEAR(tip->GetTransform()->Position().x, at.x, 0.5f);
        EXPECT_NEAR(tip->GetTransform()->Position().y, at.y, 0.5f);
        if (round == 0) {
            // A tap on the player's row (no button there) hides it at once.
            Press(panel->playerRecord->GetGameObject());
            EXPECT_FLOAT_EQ(tip->group->alpha, 0);
        } else {
            // With the half second already stepped this makes 4 seconds, past the 3.4 that fading
            // in, holding and fading out take together.
            Step(int(60 * 3.5f));
            EXPECT_FLOAT_EQ(tip->group->alpha, 0) << "in 0.2 s, held 3 s, out 0.2 s";
        }
    }
    // After two shows there are still only as many widgets as rewards, so the second show created
    // no new ones.
    EXPECT_EQ(tip->rewards.size(), rewards.size());

    // Shown again, then the panel closes: nothing of it is left when it opens next.
    Press(panel->botsRecord[0]->reward.Get());
    Step(30);
    // The panel is closed while the tooltip is in its hold time, so closing has to hide it at once
    // without waiting for the fade.
    PressIn(panel, "BtnClose");
    EXPECT_FLOAT_EQ(tip->group->alpha, 0);
}
