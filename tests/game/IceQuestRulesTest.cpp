// The ice quest's run on a stepped calendar: the states and what a win, a loss, the clock and a claim do in each,
// the seeded thinning, the prize, the cool-down, the notices and the repairs of saved values.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/Resources.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nIceQuest/IceQuestConfig.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace {

using KRV::IceQuest::IceQuestConfig;
using KRV::IceQuest::IceQuestTable;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

// A fixed table keeps the expected numbers independent of the shipped one. Days count from 0 for
// Sunday to 6 for Saturday, so 1 to 5 means Monday to Friday.
constexpr const char* TABLE =
    R"({"openDays": [1, 2, 3, 4, 5], "botAvatars": ["screw/screw_phillips_red"], "minPlayerWin": 8,
        "maxPlayerWin": 12, "totalCoin": 4000})";

// Tests IceQuestConfig directly, with no scene or panels: each test writes saved values, moves the
// clock, calls a rule and reads the saved values back. Config and saved data work as a pair, since
// the run's state lives in PersistentData and the config derives ready, running, finished or
// eliminated from it. SetUp() leaves an unlocked player on an open day, with a seeded stream
// behind the random draws.
class IceQuestRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();  // Wednesday 10:00 UTC
        config.SetTable(IceQuestTable::FromJsonText(TABLE, nullptr));
        ASSERT_TRUE(config.IsEnabled());
        RemoteConfigControl::iceQuest = {};
        // The rules draw from the fixture's own stream, so the same seed gives the same winners
        // and thinning in each test run.
        etc::RuleRandom::Inject(IceQuestConfig::RULE_STREAM, &random);
        PersistentData::PlayingLevel().SetValue(24);  // level 25 as shown
    }
    // The injected stream is a member of this fixture, so it must be taken out before the fixture
    // is destroyed, or the rules would keep a dangling pointer.
    void TearDown() override {
        etc::RuleRandom::Inject(IceQuestConfig::RULE_STREAM, nullptr);
        RemoteConfigControl::iceQuest = {};
        GameFixture::TearDown();
    }
    // A run at `progress`, started `ago` seconds back.
    void Run(int progress, bool lost = false, double ago = 3600) {
        // Turns the clock back, starts the run and turns it forward again, so the start time is
        // written by TryResetEvent() itself. The earlier moment must also be on an open day, or
        // the assertion stops the helper.
        AdvanceSeconds(-ago);
        ASSERT_TRUE(config.IsEventResetable());
        config.TryResetEvent();
        AdvanceSeconds(ago);
        // Written after the start, which would otherwise begin the run afresh over them.
        PersistentData::IceQuestProgress().SetValue(progress);
        PersistentData::IceQuestLose().SetValue(lost);
    }
    IceQuestConfig config;
    engine::RandomStream random{7};
};

TEST_F(IceQuestRulesTest, AFreshInstallIsReadyOnAnOpenDayFromTheUnlockLevel) {
    EXPECT_TRUE(config.IsEventResetable());
    // The saved level is one below the shown one, so 23 is level 24, one short of the unlock.
    PersistentData::PlayingLevel().SetValue(23);  // level 24 as shown
    EXPECT_FALSE(config.IsUnlock());
    EXPECT_FALSE(config.IsEventResetable());
    PersistentData::PlayingLevel().SetValue(24);
    SetNow("2025-03-15T10:00:00Z");  // Saturday
    // Unlocking and the calendar are separate conditions: the level still qualifies on Saturday,
    // but the closed day alone prevents a start.
    EXPECT_TRUE(config.IsUnlock());
    EXPECT_FALSE(config.IsAvailable());
    EXPECT_FALSE(config.IsEventResetable());
}

TEST_F(IceQuestRulesTest, EachStateAnswersWinsLossesTheClockAndClaims) {
    struct Case {
        const char* name;
        int progress;
        bool lost, collected;
        // 3600 is well inside the run's 86400 seconds, while 90000 is 25 hours and so an hour past
        // its end.
        double ago;  // seconds since the run began
        bool ready, winCounts, lossCounts;
        int prize;
    } cases[] = {
        {"running", 3, false, false, 3600, false, true, true, 0},
        {"finished", 9, false, false, 3600, false, false, false, 333},
        {"finished, time over", 9, false, false, 90000, false, false, false, 333},
        {"eliminated", 3, true, false, 3600, true, false, false, 0},
        {"expired", 4, false, false, 90000, true, false, false, 0},
        {"closed", 9, false, true, 90000, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentData::IceQuestStartTime().SetValue(
            Text{etc::DateTimeText::Format(etc::DateTimeText::UtcNow() - std::chrono::seconds{int64_t(c.ago)})});
        // A claim in an earlier row starts a cool-down; cleared here so that it does not make the
        // next row unready.
        PersistentData::IceQuestWaitTime().SetValue(Text{""});
        PersistentData::IceQuestProgress().SetValue(c.progress);
        PersistentData::IceQuestLose().SetValue(c.lost);
        PersistentData::IceQuestCollectedReward().SetValue(c.collected);
        // Twelve winners share 4000 coins, which gives the 333 expected in the finished rows.
        PersistentData::IceQuestPlayerWin().SetValue(12);
        PersistentData::IceQuestPlayerCurrent().SetValue(50);
        EXPECT_EQ(config.IsEventResetable(), c.ready);
        EXPECT_EQ(config.Addpoint(), c.winCounts);
        // Addpoint() may have moved the progress, so the row's state is put back before the loss
        // is tried; the lost flag is restored below for the same reason.
        PersistentData::IceQuestProgress().SetValue(c.progress);
        EXPECT_EQ(config.LoseGame(), c.lossCounts);
        PersistentData::IceQuestLose().SetValue(c.lost);
        const int coins = PersistentData::Coin().Value();
        EXPECT_EQ(config.CollectPrize(), c.prize);
        EXPECT_EQ(PersistentData::Coin().Value(), coins + c.prize);
        // Only a finished, unclaimed run pays, even after its time is over. Claiming closes the
        // run and replaces "waiting for its prize" with the cool-down as the reason it is not
        // ready.
        if (c.prize > 0) {
            EXPECT_TRUE(PersistentData::IceQuestCollectedReward().Value());
            EXPECT_EQ(config.CollectPrize(), 0) << "a second claim pays nothing";
            EXPECT_NEAR(config.GetTimeInterval(), 1800, 1) << "the cool-down starts at the claim";
            EXPECT_FALSE(config.IsEventResetable());
        }
    }
}

TEST_F(IceQuestRulesTest, NineWinsFinishTheRunAndThinningNeverRisesNorPassesTheWinners) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        // Assigns into the injected object instead of injecting another, so the rules pick up the
        // new seed through the pointer they hold.
        random = engine::RandomStream{seed};
        // The previous seed leaves a finished, unclaimed run, which would block a new start;
        // marking it collected and clearing the wait opens the way.
        PersistentData::IceQuestCollectedReward().SetValue(true);
        PersistentData::IceQuestWaitTime().SetValue(Text{""});
        config.TryResetEvent();
        const int winners = PersistentData::IceQuestPlayerWin().Value();
        EXPECT_GE(winners, 8);
        EXPECT_LE(winners, 12);
        EXPECT_EQ(PersistentData::IceQuestPlayerCurrent().Value(), 100);
        int before = 100;
        for (int step = 1; step <= 9; ++step) {
            ASSERT_TRUE(config.Addpoint());
            const int now = PersistentData::IceQuestPlayerCurrent().Value();
            EXPECT_LE(now, before);
            EXPECT_GE(now, winners);
            if (step < 9) {
                // Step 1 leaves 88 to 98 players and step 8 leaves 11 to 21. The winners are a
                // floor under each band, so with 12 winners step 8 cannot go below 12.
                EXPECT_GE(now, std::max(winners, (9 - step) * 11)) << step;
                EXPECT_LT(now, (10 - step) * 11) << step;
            }
            before = now;
        }
        // The last band reaches up to 10, but the floor still holds: 8 winners leave 8 to 10
        // players, and 12 winners leave exactly 12.
        EXPECT_LE(before, std::max(winners, 10));
        EXPECT_FALSE(config.Addpoint()) << "no tenth step";
        EXPECT_EQ(PersistentData::IceQuestProgress().Value(), 9);
        // Two days on is Friday, an open day, so only the unclaimed prize can be what blocks a new
        // run.
        AdvanceSeconds(2 * 86400);
        EXPECT_FALSE(config.IsEventResetable()) << "finished waits for its prize";
        // Back to Wednesday, since two more days for each seed would put the third one on a
        // Sunday.
        SetNow("2025-03-12T10:00:00Z");
    }
}

TEST_F(IceQuestRulesTest, ALossEliminatesOnceWithTheBandOfItsStep) {
    Run(3);
    // 80 lies above the band of step 3, (9 - 3) * 11 = 66 to 76, and 10 winners lie below it, so
    // neither limit cuts into the draw.
    PersistentData::IceQuestPlayerCurrent().SetValue(80);
    PersistentData::IceQuestPlayerWin().SetValue(10);
    ASSERT_TRUE(config.LoseGame());
    const int after = PersistentData::IceQuestPlayerCurrent().Value();
    EXPECT_GE(after, 66);
    EXPECT_LT(after, 77);
    EXPECT_FALSE(config.LoseGame());
    EXPECT_EQ(PersistentData::IceQuestPlayerCurrent().Value(), after);
    EXPECT_TRUE(config.IsEventResetable()) << "no cool-down after an elimination not yet seen";
    config.OnCollectRewardComplete();  // the elimination seen
    EXPECT_FALSE(config.IsEventResetable());
    // Exactly 1800 seconds are enough: the cool-down is over at its limit, not one second later.
    AdvanceSeconds(1800);
    EXPECT_TRUE(config.IsEventResetable());
}

TEST_F(IceQuestRulesTest, ThePrizeSharesTheCoinsAmongTheWinners) {
    // The division drops the remainder, so 4000 / 12 pays 333. Zero winners pay nothing, while -4
    // and 250 are read as 100 and pay 4000 / 100 = 40.
    for (auto [winners, prize] : {std::pair{8, 500}, {12, 333}, {0, 0}, {-4, 40}, {250, 40}}) {
        SCOPED_TRACE(winners);
        PersistentData::IceQuestPlayerWin().SetValue(winners);
        EXPECT_EQ(config.PrizePerWinner(), prize) << "out of range reads as 100 winners";
    }
}

TEST_F(IceQuestRulesTest, SavedValuesThatCannotBeOursAreRepaired) {
    PersistentData::IceQuestWaitTime().SetValue(Text{"2030-01-01T00:00:00Z"});
    EXPECT_NEAR(config.GetTimeInterval(), 1800, 1) << "a future wait counts from now, not from 2030";
    // The repair is saved as well, so the wait runs down from the present moment and does not
    // start over at each reading.
    EXPECT_EQ(PersistentData::IceQuestWaitTime().Value(), Text{"2025-03-12T10:00:00Z"});
    PersistentData::IceQuestWaitTime().SetValue(Text{"garbage"});
    // Text that is no date counts as no wait at all, so a damaged value cannot lock the quest.
    EXPECT_EQ(config.GetTimeInterval(), 0);
    // Progress beyond the nine steps is read as 0, not cut down to 9, so a bad value cannot pass
    // for a finished run.
    PersistentData::IceQuestProgress().SetValue(40);
    EXPECT_EQ(config.Progress(), 0);
    // A run length of 5 is replaced by the default of 86400 seconds.
    RemoteConfigControl::iceQuest.eventTime = 5;
    EXPECT_EQ(config.RemoteConfig().eventTime, 86400);
}

TEST_F(IceQuestRulesTest, NoticesAndTheIntroCountdown) {
    Run(2);
    ASSERT_TRUE(config.CheckNotiEnd());
    // Run() started an hour before Wednesday 10:00, so 24 hours later is Thursday 09:00.
    EXPECT_EQ(etc::DateTimeText::Format(*config.CheckNotiEnd()), "2025-03-13T09:00:00Z");
    EXPECT_FALSE(config.CheckNotiReward());
    SetNow("2025-03-14T08:00:00Z");  // Friday, the last open day
    PersistentData::IceQuestStartTime().SetValue(Text{"2025-03-14T07:00:00Z"});
    // A full day from 07:00 would end on the closed Saturday, so the notice comes at 20:00 on
    // Friday instead.
    EXPECT_EQ(etc::DateTimeText::Format(*config.CheckNotiEnd()), "2025-03-14T20:00:00Z");
    PersistentData::IceQuestProgress().SetValue(9);
    // The reward notice is set 30 seconds after the current time, and it exists only once the run
    // is finished.
    EXPECT_EQ(etc::DateTimeText::Format(*config.CheckNotiReward()), "2025-03-14T08:00:30Z");
    EXPECT_NEAR(config.GetEventTotalTime(), 16 * 3600, 1) << "to Saturday 00:00";
    SetNow("2025-03-10T00:00:00Z");
    // From Monday 00:00 to Saturday 00:00 is the longest countdown this table allows, five full
    // days.
    EXPECT_NEAR(config.GetEventTotalTime(), 5 * 86400, 1);
}

TEST_F(IceQuestRulesTest, TheTableCheckNeedsAClosedDayAndAnAvatar) {
    // The rejected tables have no closed day, no avatars, no open day, and a minimum of 20 winners
    // with no maximum given.
    for (const char* bad : {R"({"openDays": [0, 1, 2, 3, 4, 5, 6], "botAvatars": ["a"]})",
                            R"({"openDays": [1], "botAvatars": []})", R"({"openDays": [], "botAvatars": ["a"]})",
                            R"({"openDays": [1], "botAvatars": ["a"], "minPlayerWin": 20})"}) {
        std::string error;
        EXPECT_FALSE(IceQuestTable::FromJsonText(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // The shipped table goes through the same check, so an edit to it that breaks a rule fails
    // here.
    auto shipped = engine::Resources::LoadText(IceQuestConfig::ASSET_KEY);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(IceQuestTable::FromJsonText(*shipped, &error)) << error;
}

}  // namespace
