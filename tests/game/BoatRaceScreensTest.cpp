// The boat race on the booted game, driven by pointer presses: the intro, the crew's
// search, the lanes, the win and its chest, the next intro; the lose path; the strip
// in the win popup; and a kill around the claim.
#include <gtest/gtest.h>

#include "RaceScreensFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceHomeIcon.h"
#include "game/nGame/nBoatRace/BoatRaceInWin.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nBoatRace/PanelBoatRace.h"
#include "game/nGame/nBoatRace/PopupBoatRaceFindPlayer.h"
#include "game/nGame/nBoatRace/PopupBoatRaceIntro.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nReward/ChestUI.h"
#include "game/nUI/nReward/PopupReward.h"
#include "support/TempDir.h"

namespace {

using KRV::BoatRaceBot;
using KRV::BoatRaceDataHandler;
using KRV::BoatRaceInWin;
using KRV::BoatRaceManager;
using KRV::BoatRaceShip;
using KRV::PanelBoatRace;
using KRV::PopupBoatRaceFindPlayer;
using KRV::PopupBoatRaceIntro;
using nGame::nData::PersistentData;
using nGame::nData::Text;
namespace ev = nGame::nGameEvent;

constexpr int64_t FAR = int64_t{1} << 40;  // a scoring moment that never comes in a test

class BoatRaceScreens : public gametest::RaceScreensFixture {
protected:
    void SetUp() override {
        // The base comes first, then the saved values and the clock, then the boot, because the
        // game reads them as it starts. The kill test repeats the Prepare() and Boot() pair on a
        // file store.
        RaceScreensFixture::SetUp();
        Prepare();
        Boot();
    }
    // A returning player past the unlock level, named, on a Friday (a race day).
    void Prepare() {
        SetNow("2025-03-14T10:00:00Z");
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(22);
        PersistentData::UserName().SetValue(Text{"Tester"});
    }
    static BoatRaceManager* Manager() { return BoatRaceManager::Instance(); }
    static BoatRaceDataHandler* Handler() { return BoatRaceManager::DataHandler(); }
    // The bots of the running race at set points, none due to score.
    void SetBots(std::vector<int> points) {
        // The whole list is replaced, so the tests pass four points, the bot count of the first
        // race. The names follow the index (Bot0, Bot1 and so on), and the strip test checks its
        // order by them.
        std::vector<BoatRaceBot> bots;
        for (size_t i = 0; i < points.size(); ++i)
            bots.push_back({"Bot" + std::to_string(i), points[i], FAR});
        Handler()->Data().bots = bots;
        Handler()->Save();
    }
    // The win event is raised directly, with no level played. In a running race each call gives
    // the player one point, while PlayingLevel stays at 22.
    void Win() { ev::EventDispatcher::Raise(ev::EventWinGame{{}, 22, 30, 7}); }
};

TEST_F(BoatRaceScreens, IntroFindSailWinChestAndTheNextIntro) {
    // Sixty steps make a second, so this is two seconds for the home screen to come up and offer
    // the intro.
    Step(120);
    auto* intro = PopupBoatRaceIntro::gInstance();
    ASSERT_TRUE(Showing(intro)) << "offered at the first home visit of a race day";
    ASSERT_EQ(intro->chests.size(), Handler()->boatRaceConfigs.size());
    for (const auto& c : intro->chests)
        EXPECT_FALSE(c->GetComponent<ChestUI>()->IsOpened());
    // No race is won yet (raceId 0), so the bar has no width. After the first win the end of this
    // test expects one race's share of barWidth.
    EXPECT_FLOAT_EQ(intro->progressBar->sizeDelta.x, 0);

    PressIn(intro, "BtnContinue");
    EXPECT_FALSE(Showing(intro));
    EXPECT_TRUE(Showing(PopupBoatRaceFindPlayer::gInstance()));
    EXPECT_FALSE(Handler()->Data().isCompletedStage) << "the race runs";
    Step(200);  // the three seconds of the search
    auto* panel = PanelBoatRace::gInstance();
    ASSERT_TRUE(Showing(panel));
    EXPECT_FALSE(Showing(PopupBoatRaceFindPlayer::gInstance()));
    // The panel is closed with the player's boat last shown at 0. That shown point is what the
    // boat later sails from, so the wins below must happen while the panel is away.
    PressIn(panel, "BtnClose");

    // The bots stay at 2 points or fewer and never come due, so only the player's wins can end
    // this race.
    SetBots({1, 0, 2, 0});
    const int level = Handler()->Race().level;
    for (int i = 0; i < level; ++i)
        Win();
    EXPECT_TRUE(Handler()->Data().isCompletedStage);
    EXPECT_TRUE(Manager()->isOpenPopupInNextHome);
    // The panel is opened by hand here; the flag checked above is what asks for it on the next
    // visit home.
    Manager()->ShowPanelBoatRace();
    // Thirty steps are half a second, just the boat's wait, so cachePoint must still hold the old
    // point although the race data already holds the full score.
    Step(30);
    ASSERT_TRUE(Showing(panel));
    EXPECT_EQ(panel->shipList[0]->cachePoint, 0) << "the player's boat sets off from where it was shown";
    Step(300);  // the half second's wait and the three seconds' sail
    EXPECT_EQ(panel->shipList[0]->cachePoint, level);
    EXPECT_FALSE(panel->shipList[0]->txtPointConainer()->GetGameObject()->ActiveSelf()) << "at the finish";
    const int coins = Coins();
    // The claim button only brings up the reward popup. The coins, the new raceId and the next
    // intro come once TapRewardPopup() has tapped it through, which the kill test below relies on.
    PressIn(panel, "BtnClaim");
    TapRewardPopup();
    EXPECT_GT(Coins(), coins);
    EXPECT_EQ(Handler()->Data().raceId, 1);
    EXPECT_TRUE(Handler()->Data().isViewEndEvent);
    ASSERT_TRUE(Showing(intro)) << "the next race's intro";
    // One race is won, so the first chest is open, the second is still closed, and the bar is one
    // part in boatRaceConfigs.size() of its full width.
    EXPECT_TRUE(intro->chests[0]->GetComponent<ChestUI>()->IsOpened());
    EXPECT_FALSE(intro->chests[1]->GetComponent<ChestUI>()->IsOpened());
    EXPECT_FLOAT_EQ(intro->progressBar->sizeDelta.x,
                    intro->barWidth / static_cast<float>(Handler()->boatRaceConfigs.size()));
}

TEST_F(BoatRaceScreens, LanesAtTheCanvasWidthTheLeaderTieAndTheLoseForm) {
    // The race starts straight from the manager, without the intro; the 200 steps still have to
    // cover the three seconds of the search.
    Manager()->OnClickStartRace();
    Step(200);
    auto* panel = PanelBoatRace::gInstance();
    ASSERT_TRUE(Showing(panel));
    ASSERT_EQ(Handler()->Race().botCount, 4);
    // Four bots and the player share a width of 1080, so a lane is 1080 / 5 = 216 wide and its
    // middle lies at 108 + 216 * i; lane 2 gives 108 + 432 = 540.
    const float expected[] = {108, 324, 540, 756, 972};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(panel->shipList[i]->GetGameObject()->GetRectTransform()->anchoredPosition.x, expected[i]);
    EXPECT_FALSE(panel->shipList[5]->GetGameObject()->ActiveSelf());
    // Five lanes need four dividing lines, at 216, 432, 648 and 864. The sixth boat and the fifth
    // line are left over and must be hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(panel->lineList[i]->anchoredPosition.x, 216.0f * (i + 1));
    EXPECT_FALSE(panel->lineList[4]->GetGameObject()->ActiveSelf());

    // The points come in lane order with the player in lane 0, and the first lane with the highest
    // value wins. So {1, 3, 3} gives lane 1, not lane 2.
    EXPECT_EQ(PanelBoatRace::LeaderLane({3, 3, 1, 0, 2}), 0) << "a tie keeps the player's lane";
    EXPECT_EQ(PanelBoatRace::LeaderLane({0, 0, 0}), 0);
    EXPECT_EQ(PanelBoatRace::LeaderLane({1, 3, 3}), 1);

    // Lost with the banner showing: the plates and the start line rise by 250, never past the finish.
    BoatRaceShip* lane = panel->shipList[1].Get();
    const float height = lane->GetGameObject()->GetRectTransform()->Size().y;
    // The expected positions below are all multiples of this height, so a lane without layout
    // would make them meaningless.
    ASSERT_GT(height, 0);
    lane->SetData("Bo", 0, 5);
    const float startY = lane->GetShipByPoint(0).y;
    lane->SetLose();
    EXPECT_FLOAT_EQ(lane->GetShipByPoint(0).y, startY + 250);
    // Only the start moves up by 250; the full score of 5 still maps to the finish at shipEnd.
    EXPECT_FLOAT_EQ(lane->GetShipByPoint(5).y, height * lane->shipEnd);
    EXPECT_FLOAT_EQ(lane->txtName->GetRectTransform()->anchoredPosition.y, height * lane->namePos + 250);
    // With the start already on the finish, the rise of 250 would carry the boat past it, so the
    // result must be held at shipEnd.
    lane->shipStart = lane->shipEnd;
    EXPECT_FLOAT_EQ(lane->GetShipByPoint(0).y, height * lane->shipEnd);
}

TEST_F(BoatRaceScreens, ALossResetsThePointsOnlyWhileRacingAndALostRaceIsAcknowledged) {
    auto lose = [] { ev::EventDispatcher::Raise(ev::EventLoseGame{}); };
    lose();
    EXPECT_FALSE(Manager()->isOpenPopupInNextHome) << "no race runs";
    Manager()->OnClickStartRace();
    Step(200);
    PressIn(PanelBoatRace::gInstance(), "BtnClose");
    // The bots stand still at 0 and three wins stay short of this race's five points, so the race
    // is still open when the loss comes.
    SetBots({0, 0, 0, 0});
    Win(), Win(), Win();
    EXPECT_TRUE(nUI::nIngame::UILoseEvent::IsBoatRaceActive());
    EXPECT_EQ(nUI::nIngame::UILoseEvent::tests.boatRacePoints(), 3);
    lose();
    EXPECT_EQ(Handler()->Data().playerPoint, 0);
    EXPECT_TRUE(Manager()->isOpenPopupInNextHome);

    // Only this bot is due; the others keep FAR. The loss has put the player back to 0, so the
    // race can only end with a bot at the finish, which is the lost case checked below.
    Handler()->Data().bots->at(2).nextAddPoint = 0;  // long due: it sails home at once
    Handler()->UpdateBotData();
    EXPECT_TRUE(Handler()->Data().isCompletedStage);
    Manager()->ShowPanelBoatRace();
    Step(30);
    auto* panel = PanelBoatRace::gInstance();
    // The panel has a block for each outcome: BtnClaim belongs to a win and BtnContinue to a loss.
    // The intro has a BtnContinue too, so the search is kept to this panel.
    ASSERT_TRUE(Find(panel, "BtnContinue")) << "the lose block";
    EXPECT_FALSE(Find(panel, "BtnClaim"));
    EXPECT_TRUE(panel->shipList[1]->isShowOnLose);
    PressIn(panel, "BtnContinue");
    // Acknowledging a loss closes the event as a claim does, but raceId does not move on, so the
    // intro offers the same race.
    EXPECT_TRUE(Handler()->Data().isViewEndEvent);
    EXPECT_EQ(Handler()->Data().raceId, 0) << "the same race again";
    EXPECT_TRUE(Showing(PopupBoatRaceIntro::gInstance()));
}

TEST_F(BoatRaceScreens, TheWinStripPlacesThePlayerAboveEqualBots) {
    Manager()->OnClickStartRace();
    Step(200);
    PressIn(PanelBoatRace::gInstance(), "BtnClose");
    SetBots({3, 5, 1, 3});
    Handler()->Data().playerPoint = 3;
    // The strip is built on its own under the home panel, with no win popup around it, so
    // Refresh() has to be called by hand.
    auto* strip = engine::Templates::Instantiate(BoatRaceInWin::TEMPLATE, nUI::PanelHome::gInstance()->GetGameObject())
                      ->GetComponent<BoatRaceInWin>();
    strip->Refresh();
    ASSERT_TRUE(strip->GetGameObject()->ActiveSelf());
    // Sorted by points, Bot1 leads with 5. At 3 points the player goes before Bot0 and Bot3, which
    // keep their list order, and Bot2 is last with 1.
    const char* names[] = {"Bot1", "Tester", "Bot0", "Bot3", "Bot2"};
    const char* progress[] = {"5/5", "3/5", "3/5", "3/5", "1/5"};
    for (int i = 0; i < 5; ++i) {
        const auto* row = strip->ships[i].Get();
        const bool player = i == 1;
        EXPECT_EQ(row->goPlayer->ActiveSelf(), player) << i;
        EXPECT_EQ((player ? row->txtPlayerName : row->txtName)->Text(), names[i]) << i;
        EXPECT_EQ((player ? row->txtPlayerProgress : row->txtProgress)->Text(), progress[i]) << i;
    }
    EXPECT_FALSE(strip->ships[5]->GetGameObject()->ActiveSelf());

    // Both flags together mean a race that is over and acknowledged.
    Handler()->Data().isCompletedStage = Handler()->Data().isViewEndEvent = true;
    strip->Refresh();
    EXPECT_FALSE(strip->GetGameObject()->ActiveSelf()) << "nothing runs: no strip";
}

TEST_F(BoatRaceScreens, AKillBeforeTheClaimKeepsTheChestDueAndOneAfterItPaysNoSecond) {
    testsupport::TempDir dir;
    // SetUp() has already booted the game, so that run is dropped first. UseFiles() must come
    // before Prepare(), so that the prepared values land in the directory that Reboot() reads
    // again.
    engine::Runtime::Reset();
    UseFiles(dir.Str());
    Prepare();
    Boot();
    Manager()->OnClickStartRace();
    Step(200);
    PressIn(PanelBoatRace::gInstance(), "BtnClose");
    SetBots({0, 0, 0, 0});
    for (int i = 0; i < Handler()->Race().level; ++i)
        Win();
    const int coins = Coins();
    Manager()->ShowPanelBoatRace();
    // This is more than six seconds, enough for the half second's wait and the three seconds' sail
    // before the claim button is pressed.
    Step(400);
    PressIn(PanelBoatRace::gInstance(), "BtnClaim");
    ASSERT_TRUE(Showing(nUI::nReward::PopupReward::gInstance()));
    Reboot(dir.Str());  // killed while the chest waits
    // The popup was up but not tapped, so the reboot finds the race still unclaimed, with the same
    // raceId and no coins paid.
    EXPECT_FALSE(Handler()->Data().isViewEndEvent);
    EXPECT_EQ(Handler()->Data().raceId, 0);
    EXPECT_EQ(Coins(), coins);

    Manager()->ShowPanelBoatRace();
    Step(400);
    PressIn(PanelBoatRace::gInstance(), "BtnClaim");
    TapRewardPopup();
    const int paid = Coins();
    EXPECT_GT(paid, coins);
    Reboot(dir.Str());  // killed right after the claim
    EXPECT_TRUE(Handler()->Data().isViewEndEvent);
    EXPECT_EQ(Handler()->Data().raceId, 1);
    // Collecting is asked for directly, without a panel. The saved isViewEndEvent marks the chest
    // as paid, so neither a popup nor coins may follow.
    Manager()->CollectRewards();
    Step(60);
    EXPECT_FALSE(Showing(nUI::nReward::PopupReward::gInstance()));
    EXPECT_EQ(Coins(), paid);
    // The game lets go of the files and goes back to the memory store before dir leaves scope and
    // removes its directory.
    engine::Runtime::Reset();
    engine::PlayerPrefs::UseMemoryStore();
}

}  // namespace

TEST_F(BoatRaceScreens, TheHeaderTellsWhatTheRaceAsksAndItsChestWhatItHolds) {
    Step(120);
    PressIn(PopupBoatRaceIntro::gInstance(), "BtnContinue");
    Step(200);
    auto* panel = PanelBoatRace::gInstance();
    ASSERT_TRUE(Showing(panel));

    // The description stands in the header, clear of the sea below it.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 text[4], sea[4];
    panel->txtDescription->GetRectTransform()->GetWorldCorners(text);
    panel->rectSea->GetWorldCorners(sea);
    EXPECT_FALSE(panel->txtDescription->Text().empty());
    EXPECT_GT(text[0].y, sea[1].y) << "the text's foot is above the sea's top";

    auto* tip = panel->chestToolTip.Get();
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);
    Press(panel->chest->GetGameObject());
    Step(30);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 1);
    const auto& rewards = Handler()->Race().Rewards();
    ASSERT_EQ(tip->itemInfos.size(), rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i)
        EXPECT_EQ(tip->itemInfos[i]->txtItemInfo.text.empty(), false) << i;
    EXPECT_TRUE(tip->upArrow->GetGameObject()->ActiveSelf()) << "the chest is high: the bubble hangs below it";

    // The check follows without a step, so a press elsewhere must hide the bubble at once rather
    // than fade it out.
    Press(panel->rectSea->GetGameObject());  // the sea is no button
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);
    Press(panel->chest->GetGameObject());
    // The whole cycle takes 0.3 + 3 + 0.3 = 3.6 s; 3.7 s at 60 steps a second is 222 steps, which
    // leaves a tenth of a second to spare.
    Step(int(60 * 3.7f));
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0) << "in 0.3 s, held 3 s, out 0.3 s";
}
