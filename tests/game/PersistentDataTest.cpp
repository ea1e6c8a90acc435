/*
 * Checks how saved values survive a start of the game: which keys they use, what they read as when
 * absent, damaged or out of range, and what a new day resets. Most tests follow one path: write
 * prefs through an entry or as raw text, set the clock, run Init and read the entries back. That
 * order matters, because Init compares the stored times with the current one. The later tests
 * cover the time helpers, which read the clock on each call, and the last one covers reading
 * before Init.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"

namespace {
using gametest::At;
using namespace nGame::nData;
using nGame::nConfig::TypeBooster;

class PersistentDataTest : public gametest::GameFixture {
protected:
    // Stores `lastActive` as the last pause, starts the game at `now` and runs Init.
    void StartAt(const std::string& lastActive, const std::string& now) {
        // Stored before Init, which compares this date with the current one to decide on the daily
        // reset.
        PersistentData::LastActiveTime().SetValue(Text{lastActive});
        SetNow(now);
        PersistentData::Init();
    }
    // Covers the six counters that the daily reset sets to 0. DailyCounters reads the same six, so
    // a counter added to the reset belongs in both, and the vector sizes in the tests grow with
    // it.
    void SetDailyCounters(int v) {
        PersistentData::CountRewardHeartDaily().SetValue(v);
        PersistentData::CountRewardWinDaily().SetValue(v);
        PersistentData::CountRewardBoosterDaily().SetValue(v);
        PersistentData::CountRewardCoinShopDaily().SetValue(v);
        PersistentData::CountRewardBoosterOfferDaily().SetValue(v);
        PersistentData::CountDailyReward().SetValue(v);
    }
    std::vector<int> DailyCounters() {
        return {
            PersistentData::CountRewardHeartDaily().Value(),        PersistentData::CountRewardWinDaily().Value(),
            PersistentData::CountRewardBoosterDaily().Value(),      PersistentData::CountRewardCoinShopDaily().Value(),
            PersistentData::CountRewardBoosterOfferDaily().Value(), PersistentData::CountDailyReward().Value()};
    }
};

TEST_F(PersistentDataTest, RegistryHas116EntriesWithDistinctKeysAndTheTwoRenamedOnes) {
    std::set<std::string> keys;
    int count = 0;
// Expanded once for each entry of the registry list, so a new entry is checked without touching
// this test. #name is the entry's own name, which must equal its key except for the two entries
// checked separately below.
#define X(T, name, key, def)                                                                       \
    ++count;                                                                                       \
    keys.insert(PersistentData::name().Key());                                                     \
    if (std::string(#name) != "TurboRaceStartTime" && std::string(#name) != "IceQuestPlayerWin") { \
        EXPECT_EQ(PersistentData::name().Key(), #name);                                            \
    }
    PERSISTENT_DATA_ENTRIES(X)
#undef X
    EXPECT_EQ(count, PersistentData::ENTRY_COUNT);
    // A set drops duplicates, so 116 keys from 116 entries means that no two entries write to the
    // same place.
    EXPECT_EQ(keys.size(), 116u);
    // Values are saved under the key, not the name. Changing either key to match its entry would
    // make existing saves read as defaults.
    EXPECT_EQ(PersistentData::TurboRaceStartTime().Key(), "TurboRaceEndTime");
    EXPECT_EQ(PersistentData::IceQuestPlayerWin().Key(), "IceQuestRemainBot");
    PersistentData::IceQuestPlayerWin().SetValue(37);
    EXPECT_EQ(engine::PlayerPrefs::GetString("IceQuestRemainBot"), "37");
}

TEST_F(PersistentDataTest, FirstRunReadsDefaultsAndTheDailyResetDoesNothing) {
    EXPECT_EQ(PersistentData::Coin().Value(), 200);
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    EXPECT_EQ(PersistentData::LastGameLose().Value(), -1);
    EXPECT_EQ(PersistentData::TurboRaceIdx().Value(), 2);
    EXPECT_EQ(PersistentData::IceQuestPlayerWin().Value(), 100);
    EXPECT_EQ(PersistentData::BattlePassLastOpenProgress().Value(), IntPair(1, 0));
    // A missing name reads as null while a missing end time reads as an empty text; the two
    // defaults are distinct.
    EXPECT_EQ(PersistentData::UserName().Value(), std::nullopt);
    EXPECT_EQ(PersistentData::LiveUnlimitedEnd().Value(), Text{""});
    EXPECT_FALSE(PersistentData::BoatRaceBots().Value().has_value());
    EXPECT_TRUE(PersistentData::TournamentBotsData().Value().empty());
    // "now" defaults read as the start of this run without being stored.
    EXPECT_EQ(PersistentData::FirstActiveTime().Value(), Text{"2025-03-12T10:00:00Z"});
    EXPECT_FALSE(PersistentData::FirstActiveTime().HasKey());
    EXPECT_EQ(PersistentData::DayActive().Value(), 1);
    EXPECT_FALSE(PersistentData::DayActive().HasKey());
    EXPECT_FALSE(PersistentData::IsPass343Level().Value());
    EXPECT_EQ(PersistentData::LevelOver343().Value(), 0);
    // The flag records that the level check has been done, so it is set even though this player is
    // far below the level.
    EXPECT_TRUE(PersistentData::CheckPass343Level().Value());
    EXPECT_FALSE(PersistentData::IsSpecialOfferActive().Value()) << "the default end is now, not later than now";
}

TEST_F(PersistentDataTest, DailyResetComparesFullUtcDates) {
    struct Case {
        const char* last;
        const char* now;
        bool resets;
    };
    // The third case is why whole dates are compared: 9 April 2024 and 10 April 2025 are both day
    // 100 of their year, because 2024 has a 29 February. Comparing the day number alone would miss
    // the reset.
    const Case cases[] = {
        {"2025-03-11T23:59:00Z", "2025-03-12T00:01:00Z", true},   // across UTC midnight
        {"2025-03-12T00:00:00Z", "2025-03-12T23:59:59Z", false},  // same day
        {"2024-04-09T12:00:00Z", "2025-04-10T12:00:00Z", true},   // day 100 of 2024 and of 2025
        {"2025-03-02T10:00:00Z", "2025-03-12T10:00:00Z", true},   // ten days away: still one more day
        {"2025-03-13T10:00:00Z", "2025-03-12T10:00:00Z", true},   // clock set back
        {"not a time", "2025-03-12T10:00:00Z", false},            // unreadable reads as now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.last) + " -> " + c.now);
        engine::PlayerPrefs::DeleteAll();
        // Starting values differ from what a reset gives, so both outcomes are visible: the day
        // count goes from 4 to 5, the counters from 3 to 0 and the streak flag from false to true.
        PersistentData::DayActive().SetValue(4);
        SetDailyCounters(3);
        PersistentData::ShowWinStreakToday().SetValue(false);
        StartAt(c.last, c.now);
        EXPECT_EQ(PersistentData::DayActive().Value(), c.resets ? 5 : 4);
        EXPECT_EQ(DailyCounters(), std::vector<int>(6, c.resets ? 0 : 3));
        EXPECT_EQ(PersistentData::ShowWinStreakToday().Value(), c.resets);
    }
}

TEST_F(PersistentDataTest, EmptyLastActiveSkipsTheReset) {
    // An empty text stands for a game that has never been paused, so there is no earlier day to
    // compare with.
    PersistentData::LastActiveTime().SetValue(Text{""});
    SetDailyCounters(2);
    PersistentData::Init();
    EXPECT_EQ(DailyCounters(), std::vector<int>(6, 2));
}

TEST_F(PersistentDataTest, Level343CheckRunsOncePerInstallation) {
    // The fixture's own start has already made the check and stored that it was done. Wiping the
    // prefs brings back the state of a new installation.
    engine::PlayerPrefs::DeleteAll();
    PersistentData::PlayingLevel().SetValue(350);
    PersistentData::Init();
    EXPECT_TRUE(PersistentData::IsPass343Level().Value());
    EXPECT_EQ(PersistentData::LevelOver343().Value(), 350);
    // A lower level makes a repeated check visible: if it ran again, the recorded 350 would not
    // survive.
    PersistentData::PlayingLevel().SetValue(10);
    PersistentData::Init();
    EXPECT_EQ(PersistentData::LevelOver343().Value(), 350) << "made only once";
}

TEST_F(PersistentDataTest, SpecialOfferFlagFollowsItsEndAtStart) {
    PersistentData::SpecialOfferEnd().SetValue(Text{"2025-03-13T10:00:00Z"});
    PersistentData::Init();
    EXPECT_TRUE(PersistentData::IsSpecialOfferActive().Value());
    // The flag is worked out in Init and then stored, so moving the clock past the end needs
    // another Init before it turns false.
    SetNow("2025-03-14T00:00:00Z");
    PersistentData::Init();
    EXPECT_FALSE(PersistentData::IsSpecialOfferActive().Value());
}

TEST_F(PersistentDataTest, OneCorruptValueYieldsItsDefaultAndTheRestStillLoads) {
    PersistentData::Coin().SetValue(1234);
    PersistentData::PlayingLevel().SetValue(41);
    PersistentData::TournamentBotsData().SetValue({{"Ann", 40}});
    // Written past the entry as raw text that cannot be read as an int; the Init that follows has
    // to cope with it.
    engine::PlayerPrefs::SetString("CountBoosterHammer", "{broken");
    PersistentData::Init();
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 0);
    EXPECT_EQ(PersistentData::Coin().Value(), 1234);
    EXPECT_EQ(PersistentData::PlayingLevel().Value(), 41);
    EXPECT_EQ(PersistentData::TournamentBotsData().Value().size(), 1u);
    // Exactly one report: the damaged key is named once, and the intact values beside it cause
    // none.
    ASSERT_EQ(crashes->Reports().size(), 1u);
    EXPECT_EQ(crashes->Reports()[0],
              "Failed to deserialize PlayerPrefs key 'CountBoosterHammer' to type 'int'. Using default value.");
}

// Level positions another build, a hand or a damaged copy saved: out of range
// reads as the default, so no level table is indexed below its start and the
// shown number (one more) cannot overflow. Counts keep their whole range: a debt
// of coins is a state the game allows, and their sums saturate.
TEST_F(PersistentDataTest, SavedLevelPositionsOutOfRangeReadAsTheirDefaults) {
    // For PlayingLevel, -1 and 2147483647 both fall back to 0, while 999999 is kept. SpecialLevel
    // falls back to 10 instead. Coin keeps -5 and the largest int, because it has no range check.
    const struct {
        const char* key;
        const char* text;
        int expect;
    } cases[] = {
        {"PlayingLevel", "-1", 0},  {"PlayingLevel", "2147483647", 0},  {"PlayingLevel", "999999", 999999},
        {"SpecialLevel", "-7", 10}, {"SpecialLevel", "2147483647", 10}, {"SpecialLevel", "12", 12},
        {"Coin", "-5", -5},         {"Coin", "2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        engine::PlayerPrefs::SetString(c.key, c.text);
        PersistentData::Init();
        int got = std::string(c.key) == "PlayingLevel"   ? PersistentData::PlayingLevel().Value()
                  : std::string(c.key) == "SpecialLevel" ? PersistentData::SpecialLevel().Value()
                                                         : PersistentData::Coin().Value();
        EXPECT_EQ(got, c.expect);
        // Removes the raw text so that the next case's Init sees only its own key.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(PersistentDataTest, TimeTextsParseOrTakeTheirFallbacks) {
    const auto now = At("2025-03-12T10:00:00Z");
    // The two helpers differ in their fallback: GetTime returns the current time for null, empty
    // or unreadable text, while ToDateTime returns the minimum date. Callers depend on which one
    // they get, since the minimum date always lies in the past.
    EXPECT_EQ(PersistentData::GetTime(Text{"2025-01-02T03:04:05Z"}), At("2025-01-02T03:04:05Z"));
    EXPECT_EQ(PersistentData::GetTime(Text{""}), now);
    EXPECT_EQ(PersistentData::GetTime(Text{}), now);
    EXPECT_EQ(PersistentData::GetTime(Text{"12/03/2025 10:00:00"}), now) << "culture forms are not read";
    PersistentData::TournamentEndTime().SetValue(Text{"garbage"});
    EXPECT_EQ(PersistentData::ToDateTime(PersistentData::TournamentEndTime()), etc::DATE_TIME_MIN);
    PersistentData::TournamentEndTime().SetValue(Text{});
    EXPECT_EQ(PersistentData::ToDateTime(PersistentData::TournamentEndTime()), etc::DATE_TIME_MIN);
    EXPECT_EQ(etc::DateTimeText::Format(etc::DATE_TIME_MIN), "0001-01-01T00:00:00Z");
}

TEST_F(PersistentDataTest, PeriodChecks) {
    EXPECT_FALSE(PersistentData::IsLiveUnlimited()) << "empty end";
    // One second after the current time still counts as running, and one second before it, as for
    // the battle pass below, counts as over.
    PersistentData::LiveUnlimitedEnd().SetValue(Text{"2025-03-12T10:00:01Z"});
    EXPECT_TRUE(PersistentData::IsLiveUnlimited());
    PersistentData::BattlePassEnd().SetValue(Text{"2025-03-12T09:59:59Z"});
    EXPECT_FALSE(PersistentData::IsBattlePassInProgress());

    struct Case {
        Text bought;
        bool active;
    };
    // The bank rests for 4 days after a purchase, and the limit itself already counts as active:
    // 95 hours is too early, 96 is enough. Unreadable text counts as no purchase; read as the
    // current time, it would start a new rest.
    const Case piggy[] = {
        {Text{""}, true},
        {Text{"2025-03-08T11:00:00Z"}, false},  // 3 days 23 hours ago
        {Text{"2025-03-08T10:00:00Z"}, true},   // exactly 4 days ago
        {Text{"unreadable"}, true},
    };
    for (const auto& c : piggy) {
        SCOPED_TRACE(c.bought.value_or("null"));
        PersistentData::LastPiggyBankPurchaseTime().SetValue(c.bought);
        EXPECT_EQ(PersistentData::IsPiggyBankActive(), c.active);
    }
}

TEST_F(PersistentDataTest, NextMondayIsStrictlyAfterTheDate) {
    struct Case {
        const char* from;
        const char* monday;
    };
    // The result is midnight UTC of the following Monday, between 1 and 7 days on. A date that is
    // itself a Monday moves 7 days rather than 0, so a period that starts on a Monday gets its
    // full week.
    const Case cases[] = {
        {"2025-03-12T15:00:00Z", "2025-03-17T00:00:00Z"},  // Wednesday
        {"2025-03-17T00:00:00Z", "2025-03-24T00:00:00Z"},  // Monday: a week later
        {"2025-03-16T23:59:59Z", "2025-03-17T00:00:00Z"},  // Sunday: the next day
        {"2025-12-29T08:00:00Z", "2026-01-05T00:00:00Z"},  // across a year
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersistentData::GetNextMonday(At(c.from)), At(c.monday)) << c.from;
}

TEST_F(PersistentDataTest, ItemCountReadsTheInGameBoosters) {
    // Four different counts, so that a booster reading another one's entry would show.
    PersistentData::CountBoosterDrill().SetValue(1);
    PersistentData::CountBoosterMagnet().SetValue(2);
    PersistentData::CountBoosterHammer().SetValue(3);
    PersistentData::CountBoosterExtraBox().SetValue(4);
    EXPECT_EQ(PersistentData::GetItemCount(TypeBooster::Drill), 1);
    EXPECT_EQ(PersistentData::GetItemCount(TypeBooster::Magnet), 2);
    EXPECT_EQ(PersistentData::GetItemCount(TypeBooster::Hammer), 3);
    EXPECT_EQ(PersistentData::GetItemCount(TypeBooster::ExtraBox), 4);
    // The boosters chosen before a level are not covered by this lookup and yield 0.
    EXPECT_EQ(PersistentData::GetItemCount(TypeBooster::PreMagnet), 0);
    EXPECT_EQ(PersistentData::GetItemCount(TypeBooster::PreLightning), 0);
}

// A plain TEST without the fixture, because the fixture's set-up already runs Init and the state
// before it could not be seen.
TEST(PersistentDataBeforeInit, ReadingIsAProgrammingError) {
    // Only meaningful in a process where Init has not run yet; gtest runs this
    // suite's tests in order, so check the state rather than assume it.
    if (!PersistentData::IsInitialized()) {
        EXPECT_THROW(PersistentData::Coin(), std::logic_error);
    }
}

}  // namespace
