// Mission control's periods, shown missions, counters, claims, chests and saved state, on a stepped calendar.
#include <gtest/gtest.h>

#include <functional>
#include "GameFixture.h"
#include "TableEdits.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace {

using gametest::Replace;
using KRV::MissionType;
using KRV::MissionControl::MissionControlDataHandler;
using KRV::MissionControl::MissionControlTable;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
namespace ev = nGame::nGameEvent;

// Friday to Sunday. Stage 0: two WinLevel goals around a tournament one; stage 1 has five open missions.
constexpr const char* TABLE = R"({
  "activeDays": [5, 6, 0], "maximunMissionPerStage": 4,
  "missionConfigs": [{"type": 5, "icon": "ui/icon_check", "description": "MISSION_WIN_LEVEL"}],
  "stages": [
    {"missions": [{"type": 5, "require": 3, "pointId": 0}, {"type": 1, "require": 10, "pointId": 0},
                  {"type": 5, "require": 5, "pointId": 0}, {"type": 7, "require": 1, "pointId": 0}]},
    {"missions": [{"type": 3, "require": 1, "pointId": 1}, {"type": 6, "require": 1, "pointId": 1},
                  {"type": 7, "require": 2, "pointId": 1}, {"type": 5, "require": 1, "pointId": 1},
                  {"type": 5, "require": 2, "pointId": 1}, {"type": 6, "require": 2, "pointId": 1}]}],
  "chests": [{"pointId": 0, "pointRequire": 2, "pointIcon": "a", "description": "d", "rewards": [{"type": 0, "value": 50}]},
             {"pointId": 1, "pointRequire": 2, "pointIcon": "b", "description": "d", "rewards": [{"type": 0, "value": 70}]}],
  "grandReward": [{"type": 0, "value": 500}]
})";

// Each test drives one handler on a stepped clock, with the period, counters and claims kept in
// PersistentData. Reboot swaps the handler for a new one, so whatever is still known afterwards
// was saved. The two listeners record what the handler announces.
class MissionControlRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RemoteConfigControl::missioncontrol = {};
        // Exactly the unlock level, the lowest at which the handler counts as unlocked.
        PersistentData::PlayingLevel().SetValue(RemoteConfigControl::missioncontrol.levelUnlock);
        SetNow("2025-03-14T10:00:00Z");  // a Friday
        // Both records are static and outlive the fixture object, so they would carry over from
        // the test before.
        resets = 0;
        notis.clear();
        ev::EventDispatcher::AddListener(&OnReset);
        ev::EventDispatcher::AddListener(&OnNoti);
        Reboot();
    }
    // A new start of the game on the saved state.
    void Reboot() {
        // The old handler goes with all it held in memory. No period is started here; that takes a
        // call to TryResetEvent.
        handler = std::make_unique<MissionControlDataHandler>();
        std::string error;
        auto table = MissionControlTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        handler->SetTable(std::move(table));
    }
    // Hands the progress event straight to the handler, without going through the dispatcher.
    void Add(MissionType type, int value) { handler->AddMissionProgress({{}, type, value}); }
    static void OnReset(const ev::EventMissionControlReset&) { ++resets; }
    static void OnNoti(const ev::EventMissionControlNoti& e) { notis.push_back({e.missionType, e.value}); }

    std::unique_ptr<MissionControlDataHandler> handler;
    // The listeners are static functions with no fixture to reach, hence static storage for what
    // they record.
    static inline int resets = 0;
    static inline std::vector<std::pair<MissionType, int>> notis;
};

TEST_F(MissionControlRulesTest, TablesThatCannotRunAreRefusedWithAReason) {
    std::string error;
    auto shipped = engine::Resources::LoadText(MissionControlDataHandler::ASSET_KEY);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(MissionControlTable::FromJsonText(*shipped, &error)) << error;

    // Each pair is one edit that spoils an otherwise good table. In turn: no active day; all seven
    // active, so no day off could end a period; a day outside 0 to 6; stage 1's missions left
    // without their chest; two point ids within one stage; a goal of 0; no mission shown per
    // stage.
    const std::pair<std::string, std::string> bad[] = {
        {"\"activeDays\": [5, 6, 0]", "\"activeDays\": []"},
        {"\"activeDays\": [5, 6, 0]", "\"activeDays\": [0, 1, 2, 3, 4, 5, 6]"},
        {"\"activeDays\": [5, 6, 0]", "\"activeDays\": [5, 7]"},
        {"{\"pointId\": 1, \"pointRequire\"", "{\"pointId\": 2, \"pointRequire\""},
        {"{\"type\": 3, \"require\": 1, \"pointId\": 1}", "{\"type\": 3, \"require\": 1, \"pointId\": 0}"},
        {"{\"type\": 7, \"require\": 1, \"pointId\": 0}", "{\"type\": 7, \"require\": 0, \"pointId\": 0}"},
        {"\"maximunMissionPerStage\": 4", "\"maximunMissionPerStage\": 0"},
    };
    for (const auto& [from, to] : bad) {
        SCOPED_TRACE(to);
        // Cleared on every pass, so a reason left by the previous table cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(MissionControlTable::FromJsonText(Replace(TABLE, from, to), &error));
        EXPECT_FALSE(error.empty());
    }
    // An unknown type stays in its place, never shown, so saved indices keep their meaning.
    auto t = MissionControlTable::FromJsonText(Replace(TABLE, "{\"type\": 1, ", "{\"type\": 40, "), &error);
    ASSERT_TRUE(t) << error;
    // Claims are saved as stage and mission index. Were the unknown mission removed, mission 2
    // would slide to index 1 and a saved claim on it would point at the wrong goal.
    EXPECT_EQ(t->stages[0].missions[1].type, MissionType::None);
}

TEST_F(MissionControlRulesTest, APeriodStartsOnAnActiveDayAndEndsAtTheFirstDayOff) {
    // With days 5, 6 and 0 active, a period opened at any moment from Friday to Sunday ends at
    // Monday 00:00, so a start in Sunday's last second leaves one second to play.
    struct Case {
        const char* now;
        const char* end;  // "" for no period
    } cases[] = {
        {"2025-03-13T23:59:59Z", ""},  // Thursday
        {"2025-03-14T00:00:00Z", "2025-03-17T00:00:00Z"},
        {"2025-03-16T23:59:59Z", "2025-03-17T00:00:00Z"},
        {"2025-03-17T00:00:00Z", ""},  // Monday
        {"2025-03-18T09:00:00Z", ""},  // Tuesday
    };
    // Offsets in seconds: none, 12 hours behind and 14 hours ahead. The expected ends are the same
    // for all three, because days are counted in UTC and not on the player's local clock.
    for (int offset : {0, -12 * 3600, 14 * 3600}) {
        calendar.SetLocalOffset(offset);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.now) + " offset " + std::to_string(offset));
            // Wipes the period saved by the previous case, which might otherwise still be running.
            // The playing level goes with it and has to be set again.
            engine::PlayerPrefs::DeleteAll();
            PersistentData::PlayingLevel().SetValue(RemoteConfigControl::missioncontrol.levelUnlock);
            SetNow(c.now);
            Reboot();
            resets = 0;
            handler->TryResetEvent();
            EXPECT_EQ(PersistentData::MissionControlEnd().Value().value_or(""), c.end);
            // An empty expected end means no period, so the first character tells whether the
            // event should be active and a reset announced.
            EXPECT_EQ(handler->IsActive(), *c.end != '\0');
            EXPECT_EQ(resets, *c.end != '\0' ? 1 : 0);
        }
    }
    PersistentData::PlayingLevel().SetValue(RemoteConfigControl::missioncontrol.levelUnlock - 1);
    EXPECT_FALSE(handler->IsUnLock()) << "unlocked from levelUnlock on";
}

TEST_F(MissionControlRulesTest, ARunningPeriodKeepsItsCountersAndAnEndedOneStaysUntilTheNextStart) {
    // Set before the period starts, since this counter is seeded at the start from the milestones
    // already unlocked and the others begin at 0.
    PersistentData::CurScrewCollectionUnlock().SetValue(3);
    handler->TryResetEvent();
    EXPECT_EQ(handler->GetMissionProgress(MissionType::ScrewCollectionLevel), 3) << "seeded with the milestones";
    Add(MissionType::WinLevel, 2);
    // Still Friday, 11:00, well inside the running period, so TryResetEvent must leave the
    // counters alone.
    AdvanceSeconds(3600);
    handler->TryResetEvent();
    EXPECT_EQ(resets, 1) << "a second home visit starts nothing";
    EXPECT_EQ(handler->GetMissionProgress(MissionType::WinLevel), 2);

    SetNow("2025-03-18T09:00:00Z");  // Tuesday: ended
    Reboot();
    // A day off starts nothing and clears nothing: the ended period's counters wait for the next
    // start.
    handler->TryResetEvent();
    EXPECT_FALSE(handler->IsActive());
    EXPECT_EQ(handler->GetMissionProgress(MissionType::WinLevel), 2) << "the ended period stays saved";

    SetNow("2025-03-21T08:00:00Z");  // the next Friday
    PersistentData::CurScrewCollectionUnlock().SetValue(5);
    // The new period clears WinLevel from 2 to 0 and seeds the screw collection counter again, now
    // with 5.
    handler->TryResetEvent();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::WinLevel), 0);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::ScrewCollectionLevel), 5);

    // A saved end more than a week ahead, or unreadable, is taken as passed.
    for (const char* end : {"2025-04-30T00:00:00Z", "soon"}) {
        PersistentData::MissionControlEnd().SetValue(etc::Text{end});
        EXPECT_FLOAT_EQ(handler->TimeLeft(), 0) << end;
    }
}

TEST_F(MissionControlRulesTest, OtherEventsOpenAndCloseTheirMissionsAndTheShownFourFollow) {
    nGame::nData::UserDataManager* data = nullptr;
    {
        engine::ConstructionScope scope;
        data = engine::GameObject::Create("UserDataManager")->AddComponent<nGame::nData::UserDataManager>();
    }
    // Availability is asked of these four events, so their data has to be loaded before the
    // handler is questioned.
    data->Tournament().OnLoad();
    data->IceQuest().OnLoad();
    data->BoatRace().OnLoad();
    data->ScrewCollection().OnLoad();
    PersistentData::PlayingLevel().SetValue(200);  // Friday: the ice quest's day and the boat race's
    const std::string soon = etc::DateTimeText::Format(etc::DateTimeText::UtcNow() + std::chrono::hours{2});
    // The cases below overwrite these settings, and this fixture's own SetUp resets just
    // missioncontrol, so copies are kept and put back at the end.
    const auto iceQuest = RemoteConfigControl::iceQuest;
    const auto boatRace = RemoteConfigControl::boatRace;

    // Two kinds of switch. The tournament and the screw collection run while a saved end time lies
    // ahead, here two hours, and are closed by an empty one. The ice quest and the boat race go by
    // level: at level 200 an unlock level of 1 opens them and 10000 closes them.
    struct Case {
        MissionType type;
        std::function<void(bool)> open;
    } cases[] = {
        {MissionType::BowlingRumblePoint,
         [&](bool o) { PersistentData::TournamentEndTime().SetValue(etc::Text{o ? soon : ""}); }},
        {MissionType::IceQuestWin, [&](bool o) { RemoteConfigControl::iceQuest.unlockLevel = o ? 1 : 10000; }},
        {MissionType::BoatRaceWin, [&](bool o) { RemoteConfigControl::boatRace.levelUnlock = o ? 1 : 10000; }},
        {MissionType::ScrewCollectionLevel,
         [&](bool o) { PersistentData::ScrewCollectionEnd().SetValue(etc::Text{o ? soon : ""}); }},
    };
    for (auto& c : cases) {
        // Closed comes second, so all four events are shut when the loop ends.
        for (bool open : {true, false}) {
            SCOPED_TRACE(std::string(KRV::MissionTypeName(c.type)) + (open ? " open" : " closed"));
            c.open(open);
            EXPECT_EQ(handler->IsMissionAvailable(c.type), open);
        }
    }
    // These goals depend on no other event, so they are available although all four events are
    // closed by now.
    for (MissionType t : {MissionType::WinLevel, MissionType::WinLevelHard, MissionType::UseBooster})
        EXPECT_TRUE(handler->IsMissionAvailable(t));
    // None of these types is offered as a mission, whatever events are running.
    for (MissionType t : {MissionType::None, MissionType::CollectScrews, MissionType::EarnCoin,
                          MissionType::WinFistTime, MissionType::Winstreak})
        EXPECT_FALSE(handler->IsMissionAvailable(t));

    handler->TryResetEvent();
    RemoteConfigControl::boatRace.levelUnlock = 1;
    // Stage 1 has six missions and four places. With the boat race open the first four fill them,
    // and missions 4 and 5 wait.
    EXPECT_EQ(handler->GetAvailableMissionInStage(1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(handler->IsMissionTracking(1, 4));
    Add(MissionType::BoatRaceWin, 1);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::BoatRaceWin), 1);
    RemoteConfigControl::boatRace.levelUnlock = 10000;  // the boat race closes: the fifth mission moves up
    EXPECT_EQ(handler->GetAvailableMissionInStage(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(handler->IsMissionTracking(1, 4));
    // The boat race counter stands at 1 and the goal is 1, so the mission is reached; it is
    // refused purely because it is no longer shown.
    EXPECT_FALSE(handler->CollectMission(1, 0)) << "an untracked mission cannot be claimed";
    Add(MissionType::BoatRaceWin, 1);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::BoatRaceWin), 1) << "progress of a closed event is dropped";
    // Mission 1 is the tournament goal and drops out. Stage 0 has nothing to move up, so three are
    // shown, still under their table indices.
    EXPECT_EQ(handler->GetAvailableMissionInStage(0), (std::vector<int>{0, 2, 3})) << "no tournament";
    RemoteConfigControl::iceQuest = iceQuest;
    RemoteConfigControl::boatRace = boatRace;
}

TEST_F(MissionControlRulesTest, OneCounterServesEveryMissionOfItsTypeAndAnnouncesTheFirstCrossedGoal) {
    handler->TryResetEvent();
    Add(MissionType::WinLevel, 1);
    // The number announced is the goal that was crossed, not the amount added or the counter's new
    // value.
    EXPECT_EQ(notis, (decltype(notis){{MissionType::WinLevel, 1}})) << "stage 1's goal of 1";
    notis.clear();
    Add(MissionType::WinLevel, 4);  // 5: crosses 3 and 5 of stage 0 and 2 of stage 1
    // Stage 0 is looked at before stage 1, and its first mission has the goal of 3, so that one is
    // reported.
    EXPECT_EQ(notis, (decltype(notis){{MissionType::WinLevel, 3}})) << "one announcement per addition, the first";
    EXPECT_TRUE(handler->CollectMission(0, 0));
    EXPECT_TRUE(handler->CollectMission(0, 2)) << "the second goal reads the same counter";
    EXPECT_FALSE(handler->CollectMission(0, 0)) << "claimed once";
    EXPECT_FALSE(handler->CollectMission(0, 3)) << "not reached";
    EXPECT_EQ(handler->GetMissionProgress(MissionType::WinLevel), 5) << "a claim does not spend the counter";

    // A goal past the shown four is not announced.
    notis.clear();
    Add(MissionType::WinLevelHard, 1);
    // This brings the counter to 2, the goal of stage 1's mission 5. That mission is outside the
    // shown four, so the single announcement stays the one for the goal of 1.
    Add(MissionType::WinLevelHard, 1);
    EXPECT_EQ(notis, (decltype(notis){{MissionType::WinLevelHard, 1}}));
}

TEST_F(MissionControlRulesTest, AFullChestPaysOnceAndTheGrandChestFollowsTheLast) {
    handler->TryResetEvent();
    const int coins = PersistentData::Coin().Value();
    Add(MissionType::WinLevel, 5);
    Add(MissionType::UseBooster, 2);
    Add(MissionType::WinLevelHard, 1);
    EXPECT_EQ(handler->GetCurrentChest()->pointId, 0);
    // Five wins reach two goals in stage 0 and two in stage 1, the boosters one in each, and the
    // hard win one in stage 1: 4 + 2 + 1 = 7. The hard goal of 2 is not reached.
    EXPECT_EQ(handler->CountCompletableMission(), 7);
    EXPECT_EQ(handler->CheckNotiReward(), etc::DateTimeText::UtcNow() + std::chrono::seconds{30})
        << "stage 0 holds enough reached missions to fill its chest";

    // A chest fills from claimed missions, one mark each, not from reached ones, so both of these
    // claims are needed before it pays.
    handler->CollectMission(0, 0);
    EXPECT_FALSE(handler->TryCollectChest(0)) << "one mark of two";
    handler->CollectMission(0, 2);
    EXPECT_TRUE(handler->TryCollectChest(0));
    handler->CollectMission(0, 3);
    EXPECT_FALSE(handler->TryCollectChest(0)) << "a mark beyond the chest's need pays nothing more";
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 50);
    // The third mark is still counted, giving 3 of 2, though the coins above show the chest's 50
    // were paid once.
    EXPECT_EQ(handler->GetChestProgress(0), 3);
    EXPECT_EQ(handler->GetCurrentChest()->pointId, 1);
    // One chest is still unpaid, so the grand prize stays shut.
    EXPECT_FALSE(handler->IsGrandChestCollectable());

    for (int i : {1, 2})
        handler->CollectMission(1, i);
    EXPECT_TRUE(handler->TryCollectChest(1));
    EXPECT_EQ(handler->GetCurrentChest()->pointId, 1) << "every chest full: the last";
    EXPECT_TRUE(handler->IsGrandChestCollectable());
    EXPECT_EQ(handler->CheckNotiReward(), etc::DateTimeText::UtcNow() + std::chrono::seconds{30});
    handler->CollectGrandPrize();
    EXPECT_FALSE(handler->IsGrandChestCollectable());
    // Reached but unclaimed missions remain in stage 1, yet with both chests and the grand prize
    // taken there is nothing left to remind the player of.
    EXPECT_EQ(handler->CheckNotiReward(), std::nullopt);
    EXPECT_EQ(handler->CheckNotiEnd(), gametest::At("2025-03-17T00:00:00Z"));
    EXPECT_FALSE(handler->GetChestConfig(2)) << "no such chest";
}

TEST_F(MissionControlRulesTest, AStartedGameReadsBackEveryClaimAndPaymentAndShrugsOffBadTexts) {
    handler->TryResetEvent();
    Add(MissionType::WinLevel, 5);
    handler->CollectMission(0, 0);
    // No save is asked for between the claim and the restart, so CollectMission must have written
    // it itself.
    Reboot();  // killed after a claim
    EXPECT_TRUE(handler->IsCollectedMission(0, 0));
    EXPECT_EQ(handler->GetMissionProgress(MissionType::WinLevel), 5);

    handler->CollectMission(0, 2);
    // Read before the payment, so the later comparison would show a second 50 if the restart let
    // the chest pay again.
    const int coins = PersistentData::Coin().Value();
    handler->TryCollectChest(0);
    Reboot();  // killed after a payment
    EXPECT_TRUE(handler->IsChestCollected(0));
    EXPECT_FALSE(handler->TryCollectChest(0));
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 50);

    // The exact text is checked because players' saves are read back from it: a renamed key would
    // lose their claims. Missions appear in the order they were claimed.
    EXPECT_EQ(
        PersistentData::MissionControlCollected().Value().value_or(""),
        R"({"isGrandChestCollected":false,"chestCollected":[0],"missionsCollected":[{"stageIdx":0,"missionIdx":0},{"stageIdx":0,"missionIdx":2}]})");
    // Type 4 is the screw collection counter, written at the start of the period even when its
    // seed is 0.
    EXPECT_EQ(PersistentData::MissionControlData().Value().value_or(""),
              R"([{"missionType":4,"pointGained":0},{"missionType":5,"pointGained":5}])");

    // Unknown types and indices are dropped; texts that do not read give empty counters and no claims.
    PersistentData::MissionControlData().SetValue(
        etc::Text{R"([{"missionType":99,"pointGained":4},{"missionType":7,"pointGained":2}])"});
    PersistentData::MissionControlCollected().SetValue(etc::Text{
        R"({"chestCollected":[0,9],"missionsCollected":[{"stageIdx":5,"missionIdx":0},{"stageIdx":0,"missionIdx":1}]})"});
    Reboot();
    // Type 99 is dropped and type 7 is kept with its 2 points, so one bad entry does not cost the
    // others.
    EXPECT_EQ(handler->MissionData().size(), 1u);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::UseBooster), 2);
    // The table has no chest 9 and no stage 5, so those entries go. The claim on stage 0's mission
    // 1 stays, as its indices exist. The text has no isGrandChestCollected key, and the rest is
    // still read.
    EXPECT_EQ(handler->Collected().chestCollected, std::vector<int>{0});
    EXPECT_EQ(handler->Collected().missionsCollected.size(), 1u);
    // A text cut short, an object where the counters expect a list, and a type given as a word.
    // Each goes into both saves, and neither may stop the game from starting.
    for (const char* text : {"[{", "{\"missionType\":5}", "[{\"missionType\":\"five\"}]"}) {
        SCOPED_TRACE(text);
        PersistentData::MissionControlData().SetValue(etc::Text{text});
        PersistentData::MissionControlCollected().SetValue(etc::Text{text});
        Reboot();
        EXPECT_TRUE(handler->MissionData().empty());
        EXPECT_TRUE(handler->Collected().missionsCollected.empty());
        EXPECT_FALSE(handler->IsCollectedGrandChest());
    }
}

}  // namespace
