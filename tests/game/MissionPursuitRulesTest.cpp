// Mission pursuit's stages, streaks, points and chests, on a stepped calendar.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TableEdits.h"
#include "engine/Resources.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace {

using gametest::Replace;
using KRV::MissionType;
using KRV::MissionPursuit::MissionPursuitDataHandler;
using KRV::MissionPursuit::MissionPursuitTable;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
namespace ev = nGame::nGameEvent;

// Monday to Wednesday. Stage 0 tracks three of its missions (the tournament one is not counted here).
constexpr const char* TABLE = R"({
  "activeDays": [1, 2, 3],
  "stages": [
    {"points": [10, 20, 30],
     "missions": [{"type": 5, "require": 2}, {"type": 1, "require": 5}, {"type": 11, "require": 3},
                  {"type": 10, "require": 1}, {"type": 9, "require": 10}]},
    {"points": [15], "missions": [{"type": 7, "require": 1}]}],
  "chests": [{"pointRequire": 30, "typeChest": "WOOD", "rewards": [{"type": 0, "value": 10}]},
             {"pointRequire": 60, "typeChest": "GREEN", "rewards": [{"type": 0, "value": 20}]},
             {"pointRequire": 100, "typeChest": "RED", "rewards": [{"type": 0, "value": 30}]}]
})";

// Tests the data handler alone, without a booted game, against the small table above. Progress
// goes in by direct calls, and a listener gathers the announcements that come out. Saved values
// outlive the handler, so building a new one stands for a restart.
class MissionPursuitRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RemoteConfigControl::missionPursuit = {};
        // Exactly the unlock level, the edge at which the event has to be available.
        PersistentData::PlayingLevel().SetValue(RemoteConfigControl::missionPursuit.levelUnlock);
        SetNow("2025-03-17T10:00:00Z");  // a Monday
        // The list is static because the listener is a static function, so it has to be emptied
        // for each test.
        notis.clear();
        ev::EventDispatcher::AddListener(&OnNoti);
        Reboot();
        // Starts the period. Reboot leaves this out on purpose of its callers: a restart in the
        // middle of a test has to go on with the running period.
        handler->TryResetEvent();
    }
    // Replaces the handler but not the saved values, and gives the new one a freshly parsed table.
    // What a test finds afterwards has come from storage.
    void Reboot() {
        handler = std::make_unique<MissionPursuitDataHandler>();
        std::string error;
        auto table = MissionPursuitTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        handler->SetTable(std::move(table));
    }
    void Add(MissionType type, int value) { handler->AddMissionProgress({{}, type, value}); }
    void Win(int level, int times = 1) {
        for (int i = 0; i < times; ++i)
            handler->WinGame(level);
    }
    // LoseGame takes no level, so the level lost is set as the playing level first.
    void Lose(int level) {
        PersistentData::PlayingLevel().SetValue(level);
        handler->LoseGame();
    }
    static void OnNoti(const ev::EventMissionPursuitNoti& e) { notis.push_back({e.missionType, e.value}); }

    std::unique_ptr<MissionPursuitDataHandler> handler;
    static inline std::vector<std::pair<MissionType, int>> notis;
};

TEST_F(MissionPursuitRulesTest, TablesThatCannotRunAreRefusedWithAReason) {
    std::string error;
    // The shipped table has to pass the same parser, or refusing the broken ones would say little.
    auto shipped = engine::Resources::LoadText(MissionPursuitDataHandler::ASSET_KEY);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(MissionPursuitTable::FromJsonText(*shipped, &error)) << error;
    // Each pair names a piece of TABLE and what replaces it, so a table breaks one rule at a time.
    // The first text has to match TABLE to the letter, so change both together.
    const std::pair<std::string, std::string> bad[] = {
        {"\"activeDays\": [1, 2, 3]", "\"activeDays\": []"},
        {"{\"pointRequire\": 60,", "{\"pointRequire\": 30,"},  // not rising
        {"{\"pointRequire\": 30,", "{\"pointRequire\": 0,"},
        {"\"points\": [15]", "\"points\": []"},
        {"{\"type\": 7, \"require\": 1}", "{\"type\": 2, \"require\": 1}"},  // a stage of types it does not count
        {"{\"type\": 7, \"require\": 1}", "{\"type\": 7, \"require\": -1}"},
    };
    for (const auto& [from, to] : bad) {
        SCOPED_TRACE(to);
        // Emptied so that a reason left by the case before cannot stand in for a missing one.
        error.clear();
        EXPECT_FALSE(MissionPursuitTable::FromJsonText(Replace(TABLE, from, to), &error));
        EXPECT_FALSE(error.empty());
    }
    // One entry in the collection list against three chests.
    EXPECT_FALSE(MissionPursuitTable::FromJsonText(
        Replace(TABLE, "\"chests\": [", "\"chestsCollection\": [{\"pointRequire\": 5}], \"chests\": ["), &error))
        << "a collection list of another length";
    // The old chest entries move under an unused key, which leaves a valid text with an empty
    // chest list.
    auto t = Replace(TABLE, "\"chests\": [", "\"chests\": [], \"unused\": [");
    EXPECT_FALSE(MissionPursuitTable::FromJsonText(t, &error)) << "no chest";
}

TEST_F(MissionPursuitRulesTest, AStageTracksAsManyCountedMissionsAsItHasPointsAndUnlocksByReachedCounters) {
    // Stage 0 has three points. Its counted missions are 0, 2, 3 and 4, since index 1 has a type
    // that pursuit does not count; the first three get the points and 4 is left over.
    EXPECT_EQ(handler->GetAvailableMissionInStage(0), (std::vector<int>{0, 2, 3}));
    EXPECT_FALSE(handler->IsMissionTracking(0, 1)) << "a type pursuit does not count";
    EXPECT_FALSE(handler->IsMissionTracking(0, 4)) << "past the points";
    // Mission 2 is the second one tracked, so it earns the second entry, 20, and not the 30 at
    // array index 2.
    EXPECT_EQ(handler->GetMissionPoint(0, 2), 20) << "the tracked position, not the array index, picks the points";
    EXPECT_EQ(handler->GetMissionPoint(0, 4), 0);
    Add(MissionType::BowlingRumblePoint, 5);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::BowlingRumblePoint), 0);

    EXPECT_EQ(handler->GetUnlockedStage(), 0);
    // Reaches the goal of stage 1's mission while stage 0 is still open, so the refusal below
    // comes from the lock and not from missing progress.
    Add(MissionType::UseBooster, 1);
    EXPECT_FALSE(handler->CollectMission(1, 0, 15)) << "a locked stage's mission";
    Add(MissionType::WinLevel, 2);
    Add(MissionType::WinFistTime, 1);
    EXPECT_EQ(handler->GetUnlockedStage(), 0);
    Add(MissionType::Winstreak, 3);
    // The streak was stage 0's last open goal. Stage 1's booster goal was reached before, so the
    // answer jumps from 0 to 2, one past the last stage index.
    EXPECT_EQ(handler->GetUnlockedStage(), 2) << "reached, not claimed, opens the next stages";
    EXPECT_FALSE(handler->IsCompleteStage(0));
    // The place before the first stage counts as complete.
    EXPECT_TRUE(handler->IsCompleteStage(-1));
    // Three missions from stage 0 and one from stage 1.
    EXPECT_EQ(handler->CountCompletableMission(), 4);
    for (int i : {0, 2, 3})
        EXPECT_TRUE(handler->CollectMission(0, i, handler->GetMissionPoint(0, i)));
    EXPECT_TRUE(handler->IsCompleteStage(0));
    EXPECT_EQ(handler->Collected().pointGained, 60);
}

TEST_F(MissionPursuitRulesTest, ALossEndsTheStreakButKeepsTheBestAndOnlyTheLastLostLevelIsNoFirstWin) {
    Win(1, 3);
    Lose(4);
    Win(5, 2);
    // Three wins, a loss and two wins: the running streak is 2 while the best stays 3.
    EXPECT_EQ(handler->GetMissionProgress(MissionType::Winstreak), 2);
    EXPECT_EQ(handler->MaxWinstreak(), 3);
    const auto& streakGoal = *handler->GetMissionData(0, 2);  // Winstreak, require 3
    EXPECT_EQ(handler->GetRowProgress(streakGoal), 3) << "the best streak shows once it has reached the goal";
    Add(MissionType::WinLevel, 2);
    Add(MissionType::WinFistTime, 1);
    // With a goal of 3, the running streak of 2 would keep stage 0 closed; the best streak opens
    // stage 1, whose own booster goal is not reached.
    EXPECT_EQ(handler->GetUnlockedStage(), 1) << "the best streak counts for unlocking";
    EXPECT_EQ(handler->CountCompletableMission(), 3) << "the streak row is claimable, so it is counted";
    EXPECT_TRUE(handler->CollectMission(0, 2, 20));

    // Empties the saved counters and builds a new handler, so the first wins below are counted
    // from zero.
    PersistentData::MissionPursuitData().SetValue(etc::Text{});
    Reboot();
    Lose(12);
    Win(12);
    // Level 12 is the one lost last, so its win does not count as a first win; 13 was not lost and
    // adds the 1.
    Win(13);
    EXPECT_EQ(handler->GetMissionProgress(MissionType::WinFistTime), 1) << "level 13 alone";
    EXPECT_EQ(PersistentData::LastGameLose().Value(), 12);
}

TEST_F(MissionPursuitRulesTest, PointsFillTheBarUpToTheLastChestAndEachChestOpensOnce) {
    Add(MissionType::WinLevel, 2);
    Add(MissionType::Winstreak, 3);
    Add(MissionType::WinFistTime, 1);
    Add(MissionType::UseBooster, 1);
    EXPECT_TRUE(handler->CollectMission(0, 0, 10));
    EXPECT_FALSE(handler->CollectMission(0, 0, 10)) << "claimed twice pays once";
    EXPECT_EQ(handler->PlayerPoint(), 10);
    EXPECT_TRUE(handler->GetColletableChest().empty());
    EXPECT_EQ(handler->CheckNotiReward(), std::nullopt);
    handler->CollectMission(0, 2, 20);
    EXPECT_EQ(handler->GetColletableChest(), std::vector<int>{0});
    // A reached, unopened chest gives a reminder 30 seconds from now; without one there is no time
    // to give.
    EXPECT_EQ(handler->CheckNotiReward(), etc::DateTimeText::UtcNow() + std::chrono::seconds{30});
    EXPECT_TRUE(handler->CollectChest(0));
    EXPECT_FALSE(handler->CollectChest(0)) << "a second tap finds nothing";
    // The second chest asks for 60 points and the player has 30.
    EXPECT_FALSE(handler->CollectChest(1)) << "not reached";
    // The caller passes the points, and 90 in place of the mission's own 30 overshoots the bar: 10
    // + 20 + 90 + 15 = 135. The raw sum is kept, but PlayerPoint stops at the last chest's 100.
    handler->CollectMission(0, 3, 90);
    handler->CollectMission(1, 0, 15);
    EXPECT_EQ(handler->Collected().pointGained, 135);
    EXPECT_EQ(handler->PlayerPoint(), handler->MaxPoint());
    EXPECT_EQ(handler->MaxPoint(), 100);
    EXPECT_EQ(handler->GetColletableChest(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(handler->GetChestConfig(3));
    // The active days run from Monday the 17th to Wednesday the 19th, so the end is Thursday at
    // midnight UTC.
    EXPECT_EQ(handler->CheckNotiEnd(), gametest::At("2025-03-20T00:00:00Z"));
}

TEST_F(MissionPursuitRulesTest, AnnouncementsComeForRisesOnly) {
    Add(MissionType::WinLevel, 0);
    // The counter does go down to -3, but without an announcement.
    Add(MissionType::WinLevel, -3);
    EXPECT_TRUE(notis.empty());
    Add(MissionType::WinLevel, 5);  // from -3 to 2
    // The event carries the new counter, 2, and not the step of 5.
    EXPECT_EQ(notis, (decltype(notis){{MissionType::WinLevel, 2}}));
    notis.clear();
    handler->SetMissionProgress({{}, MissionType::Winstreak, 3});
    // The same value again and the lower one after it change nothing upwards, so they stay silent.
    handler->SetMissionProgress({{}, MissionType::Winstreak, 3});
    handler->SetMissionProgress({{}, MissionType::Winstreak, 1});
    EXPECT_EQ(notis, (decltype(notis){{MissionType::Winstreak, 3}})) << "setting announces a rise once";
    handler->LoseMissionWinstreak();
    EXPECT_EQ(handler->GetMissionProgress(MissionType::Winstreak), 0);
    EXPECT_EQ(notis.size(), 1u);
}

TEST_F(MissionPursuitRulesTest, AStartedGameReadsBackClaimsAndOpenedChestsAndShrugsOffBadTexts) {
    Add(MissionType::WinLevel, 2);
    Win(3, 3);
    handler->CollectMission(0, 0, 10);
    handler->CollectMission(0, 2, 20);
    handler->CollectChest(0);
    Reboot();
    EXPECT_TRUE(handler->IsCollectedMission(0, 2));
    EXPECT_FALSE(handler->CollectChest(0));
    EXPECT_EQ(handler->PlayerPoint(), 30);
    // The best streak is still 0 after three straight wins: no loss has ended the streak, and the
    // running one is not written as the best here.
    EXPECT_EQ(
        PersistentData::MissionPursuitCollected().Value().value_or(""),
        R"({"pointGained":30,"maxWinstreak":0,"chestCollected":[0],"missionsCollected":[{"stageIdx":0,"missionIdx":0},{"stageIdx":0,"missionIdx":2}]})");
    // An unclosed object, a root that is not an object, and a member of the wrong kind. Each has
    // to leave the handler with empty claims.
    for (const char* text : {"{", "[]", R"({"pointGained":"many"})"}) {
        SCOPED_TRACE(text);
        PersistentData::MissionPursuitCollected().SetValue(etc::Text{text});
        Reboot();
        EXPECT_EQ(handler->Collected().pointGained, 0);
        EXPECT_TRUE(handler->Collected().missionsCollected.empty());
    }
    // A new period clears what wins and losses added in between.
    Win(3, 2);
    // The Monday after: the old period ended on the 20th, so TryResetEvent starts a new one and
    // the two wins are gone.
    SetNow("2025-03-24T10:00:00Z");
    handler->TryResetEvent();
    EXPECT_EQ(handler->GetMissionProgress(MissionType::Winstreak), 0);
}

}  // namespace
