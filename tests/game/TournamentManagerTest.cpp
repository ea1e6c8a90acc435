// The tournament on the booted game, driven as a player drives it: home visits
// that renew it and queue its intro, wins whose points fly into the home icon
// and open the panel at a milestone, the finished panel's claim and continue,
// and the rewards that are paid once whatever happens between two steps.
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/GameManager.h"
#include "game/etc/EventReport.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTournament/PanelTournament.h"
#include "game/nGame/nTournament/PopupTournamentIntro.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentHomeIcon.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nReward/PopupReward.h"

using gametest::ShopFixture;
using KRV::Tournament::PanelTournament;
using KRV::Tournament::PopupTournamentIntro;
using KRV::Tournament::TournamentConfig;
using KRV::Tournament::TournamentManager;
using nGame::nData::PersistentData;
using nGame::nData::Text;
namespace ev = nGame::nGameEvent;

namespace {

class TournamentHome : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        quietTournament = false;
        etc::RuleRandom::Inject(TournamentConfig::RULE_STREAM, &rules);
        SetNow("2025-03-05T10:00:00Z");  // a Wednesday of a Monday-Thursday week
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(24);
        PersistentData::UserName().SetValue("Sam");
        Boot();
        // The boot's home visit started the week and queued the intro; the player closes it.
        Step(30);
        intro = Manager()->FindIntro();
        if (intro && intro->IsShow()) intro->HHide();
        Step(30);
    }
    void TearDown() override {
        etc::RuleRandom::Inject(TournamentConfig::RULE_STREAM, nullptr);
        ::GameManager::isBackToHome = false;
        ShopFixture::TearDown();
    }
    static TournamentManager* Manager() { return TournamentManager::Instance(); }
    static TournamentConfig& Config() { return *TournamentManager::Config(); }
    static PanelTournament* Panel() { return PanelTournament::gInstance(); }
    // A home visit as the home screen makes it, with the queue cleared first.
    void Visit() {
        nUI::GUIManager::Instance()->panelsQueue.clear();
        ev::EventDispatcher::Raise(ev::EventHomeOpen{});
    }
    void Win() { ev::EventDispatcher::Raise(ev::EventWinGame{}); }
    static engine::GameObject* Named(lib::qvm::PanelUI* panel, const std::string& name) {
        if (!panel) return nullptr;
        for (auto* t : panel->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Steps until the reward popup shows (the fly-in and the bar take a few seconds), then claims it.
    bool ClaimReward() {
        for (int f = 0; f < 600 && !RewardShown(); ++f)
            Step();
        nUI::nReward::PopupReward* popup = nUI::nReward::PopupReward::gInstance();
        if (!popup || !popup->IsShow()) return false;
        // A chest opens at the first tap and the next one claims; each waits for the items to grow in.
        for (int tap = 0; tap < 4 && popup->IsShow(); ++tap) {
            Step(40);
            popup->OnClickbtnClaim();
        }
        Step(120);
        return !popup->IsShow();
    }
    static bool RewardShown() {
        auto* popup = nUI::nReward::PopupReward::gInstance();
        return popup && popup->IsShow();
    }
    static int Queued(lib::qvm::PanelUI* panel) {
        for (const auto& q : nUI::GUIManager::Instance()->panelsQueue)
            if (q.panel.Get() == panel) return q.order;
        return 0;
    }
    // Ends the week and puts the player at `points` against bots all at 100.
    void FinishWith(int points) {
        std::vector<KRV::Tournament::TournamentBotData> bots(30, {"Bot", 100});
        PersistentData::TournamentBotsData().SetValue(bots);
        PersistentData::TournamentPoint().SetValue(points);
        SetNow("2025-03-07T09:00:00Z");
        Manager()->DropRankingCache();
    }

    engine::RandomStream rules{11};
    PopupTournamentIntro* intro = nullptr;
};

TEST_F(TournamentHome, HomeVisitRenewsShowsTheIconAndQueuesTheIntroOnce) {
    // The boot's home visit, on a Wednesday.
    EXPECT_EQ(PersistentData::TournamentEndTime().Value().value_or(""), "2025-03-07T00:00:00Z");
    EXPECT_EQ(PersistentData::TournamentBotsData().Value().size(), 30u);
    ASSERT_NE(intro, nullptr) << "made for the renewal";
    EXPECT_FALSE(Manager()->isShowIntro) << "it showed";
    auto* icon = Manager()->cacheHomeIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(icon->txtRank->Text(), "#31") << "no points yet: below every bot";
    EXPECT_FALSE(icon->notice->ActiveSelf());
    Visit();
    EXPECT_EQ(Queued(intro), 0) << "shown once per renewal";

    // The next week's renewal queues it again at its priority.
    PersistentData::TournamentCollectedRank().SetValue(true);
    SetNow("2025-03-10T08:00:00Z");
    Visit();
    EXPECT_EQ(Queued(intro), TournamentManager::INTRO_PRIORITY);
    EXPECT_TRUE(Manager()->isShowIntro);

    // The event line the bots print.
    std::string line;
    for (const auto& [name, text] : etc::EventReport::Lines())
        if (name == "tournament") line = text;
    EXPECT_NE(line.find("state=running end=2025-03-14T00:00:00Z points=0"), std::string::npos) << line;
}

TEST_F(TournamentHome, WinsAddStreakPointsAndLossesResetTheStreakEvenWhileLocked) {
    Visit();
    Win();
    Win();
    EXPECT_TRUE(::GameManager::isBackToHome);
    EXPECT_EQ(PersistentData::TournamentStreak().Value(), 2);
    EXPECT_EQ(PersistentData::TournamentPointToAdd().Value(), 2 + 3) << "the shipped streak table";
    EXPECT_EQ(PersistentData::TournamentPoint().Value(), 0) << "the points count once they fly in";

    PersistentData::PlayingLevel().SetValue(3);
    ev::EventDispatcher::Raise(ev::EventLoseGame{});
    EXPECT_EQ(PersistentData::TournamentStreak().Value(), 0);

    // A win after the end sends home but adds nothing.
    PersistentData::PlayingLevel().SetValue(24);
    ::GameManager::isBackToHome = false;
    SetNow("2025-03-07T01:00:00Z");
    Win();
    EXPECT_TRUE(::GameManager::isBackToHome);
    EXPECT_EQ(PersistentData::TournamentStreak().Value(), 0);
    EXPECT_EQ(PersistentData::TournamentPointToAdd().Value(), 5);
}

// Points crossing two milestones: they fly in, the panel opens, the bar runs and
// one popup pays both; reopening and a new run pay nothing more.
TEST_F(TournamentHome, TwoMilestonesCrossedPayOnceThroughTheBar) {
    PersistentData::TournamentPointToAdd().SetValue(32);  // segments 10 and 20 filled, 2 into the third
    const int coins = Coins();
    Visit();
    EXPECT_EQ(PersistentData::TournamentPoint().Value(), 32);
    EXPECT_EQ(PersistentData::TournamentPointToAdd().Value(), 0);
    ASSERT_TRUE(ClaimReward()) << "the fly-in opens the panel and its bar pays";
    EXPECT_EQ(PersistentData::TournamentProgressMilestone().Value(), 2);
    EXPECT_EQ(Coins(), coins + 50) << "the first segment's coins (the second is a booster)";
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->IsShow());
    EXPECT_EQ(Panel()->txtProgress->Text(), "2/30");

    Panel()->HHide();
    Step(30);
    Manager()->ShowPanelTournament();
    Step(120);
    EXPECT_FALSE(RewardShown()) << "a reopen pays nothing";

    // A new run (the managers' flags gone) on the same saved state pays nothing either.
    engine::Runtime::Reset();
    Boot();
    Visit();
    Step(300);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(PersistentData::TournamentProgressMilestone().Value(), 2);
    EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(TournamentHome, PointsPendingAtAKillArePaidAtTheNextHomeVisit) {
    Visit();
    Win();
    engine::Runtime::Reset();  // the run ends before home opens again
    Boot();
    Visit();
    EXPECT_EQ(PersistentData::TournamentPoint().Value(), 2);
    EXPECT_EQ(PersistentData::TournamentPointToAdd().Value(), 0);
}

TEST_F(TournamentHome, TheFirstFlyInGivesFreeLivesOncePerTournament) {
    Win();
    Visit();
    for (int f = 0; f < 600 && !PersistentData::TournamentCollectedFree().Value(); ++f)
        Step();
    ASSERT_TRUE(PersistentData::TournamentCollectedFree().Value());
    for (int f = 0; f < 120 && !PersistentData::IsLiveUnlimited(); ++f)
        Step();  // the heart lands
    EXPECT_TRUE(PersistentData::IsLiveUnlimited());
    const auto end = PersistentData::LiveUnlimitedEnd().Value();
    Win();
    Visit();
    Step(600);
    EXPECT_EQ(PersistentData::LiveUnlimitedEnd().Value(), end) << "later fly-ins give none";
}

TEST_F(TournamentHome, FinishedPanelClaimsTheRankRewardOnce) {
    Visit();
    FinishWith(150);  // above every bot: rank 1
    Visit();
    auto* icon = Manager()->cacheHomeIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->notice->ActiveSelf()) << "finished, reward waiting";
    const int coins = Coins();
    Press(icon->GetGameObject());
    Step(30);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(Panel()->IsShow());
    EXPECT_EQ(Panel()->txtRank->Text(), "#1");
    engine::GameObject* claim = Named(Panel(), "BtnClaim");
    ASSERT_TRUE(claim && claim->ActiveInHierarchy());
    EXPECT_FALSE(Named(Panel(), "BtnContinue")->ActiveInHierarchy());
    Press(claim);
    ASSERT_TRUE(ClaimReward());
    EXPECT_TRUE(PersistentData::TournamentCollectedRank().Value());
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_FALSE(Panel()->IsShow());
    Visit();
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "idle over the weekend";

    Panel()->OnClickClaim();
    Step(60);
    EXPECT_FALSE(RewardShown()) << "nothing to claim twice";
}

TEST_F(TournamentHome, FinishedWithoutARewardContinuesAndAMondayRenewsWithTheLeagueStep) {
    Visit();
    FinishWith(0);  // below all 30 bots: rank 31, no band, a step down from league 0 stays at 0
    PersistentData::TournamentIdx().SetValue(2);
    Manager()->ShowPanelTournament();
    Step(30);
    ASSERT_TRUE(Panel()->IsShow());
    EXPECT_TRUE(Named(Panel(), "NoReward")->ActiveInHierarchy());
    EXPECT_FALSE(Named(Panel(), "BtnClaim")->ActiveInHierarchy());
    Press(Named(Panel(), "BtnContinue"));
    Step(30);
    EXPECT_TRUE(PersistentData::TournamentCollectedRank().Value());
    EXPECT_FALSE(Panel()->IsShow());
    EXPECT_EQ(PersistentData::TournamentIdx().Value(), 2) << "no renewal on a Friday";

    SetNow("2025-03-10T08:00:00Z");
    Visit();
    EXPECT_EQ(PersistentData::TournamentEndTime().Value().value_or(""), "2025-03-14T00:00:00Z");
    EXPECT_EQ(PersistentData::TournamentIdx().Value(), 1) << "rank 31 steps down";
    EXPECT_EQ(PersistentData::TournamentPoint().Value(), 0);
}

TEST_F(TournamentHome, OpeningWithoutANameAsksForOneFirst) {
    PersistentData::UserName().SetValue("");
    Visit();
    Manager()->ShowPanelTournament();
    Step(30);
    auto* rename = nUI::nBooster::PopupRename::gInstance();
    ASSERT_TRUE(rename && rename->IsShow());
    EXPECT_FALSE(Panel()->IsShow());
    rename->inputField->SetText("Kim");
    Step();
    Press(Named(rename, "BtnConfirm"));
    Step(30);
    EXPECT_TRUE(Panel()->IsShow());
    EXPECT_EQ(Panel()->playerRecord->txtName->Text(), "Kim");
}

TEST_F(TournamentHome, RankingIsReusedForAnHourOfWallClockUntilTheEnd) {
    Visit();
    std::vector<KRV::Tournament::TournamentBotData> bots{{"A", 100}, {"B", 60}, {"C", 20}};
    PersistentData::TournamentBotsData().SetValue(bots);
    Manager()->DropRankingCache();
    EXPECT_EQ(Manager()->PlayerRank(), 4);  // Wednesday 10:00: A 60, B 36, C 12
    PersistentData::TournamentPoint().SetValue(40);
    SetNow("2025-03-06T10:00:00Z");  // a day later: A 85, B 51, C 17
    EXPECT_EQ(Manager()->PlayerRank(), 2) << "the cached scores against the player's new points";
    wall.Advance(TournamentConfig::UPDATE_TIME);
    EXPECT_EQ(Manager()->PlayerRank(), 3) << "an hour later: the scores are read again";
    PersistentData::TournamentPoint().SetValue(59);
    SetNow("2025-03-07T00:00:00Z");  // final: A 100, B 60, C 20
    EXPECT_EQ(Manager()->PlayerRank(), 3) << "once ended, always the final scores";
}

}  // namespace
