#include <gtest/gtest.h>

#include <limits>

#include "GameFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/etc/UtilityExtension.h"

namespace {
using etc::ClockExtension;
using etc::Text;
using etc::Utility;
using etc::UtilityExtension;
using gametest::At;

using UtilityTest = gametest::GameFixture;

TEST_F(UtilityTest, CountdownTexts) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case countdown[] = {{0, "00:00"},        {59, "00:59"},    {3599, "59:59"}, {3600, "01:00:00"},
                              {86399, "23:59:59"}, {90000, "1d 1h"}, {172800, "2d "}, {200000, "2d 7h"}};
    for (const auto& c : countdown) {
        EXPECT_EQ(Utility::ConvertTime(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(Utility::ConvertTime2(c.seconds), c.text) << c.seconds;
    }
    const Case heart[] = {{45, "45s"},   {60, "1m "},    {90, "1m 30s"},  {5400, "1h 30m"},
                          {7200, "2h "}, {86400, "1d "}, {93600, "1d 2h"}};
    for (const auto& c : heart)
        EXPECT_EQ(Utility::ConvertTimeRewardHeart(c.seconds), c.text) << c.seconds;
}

TEST_F(UtilityTest, OlderCountdownTexts) {
    struct Case {
        int seconds;
        const char* letters;
        const char* fourPart;
    };
    const Case cases[] = {{0, "0M 0S", "00:00:00:00"},     {65, "1M 5S", "00:00:01:05"},
                          {3600, "1H 0M", "00:01:00:00"},  {12000, "3H 20M", "00:03:20:00"},
                          {86400, "1D 0H", "01:00:00:00"}, {190861, "2D 5H", "02:05:01:01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::ConvertTimeOld(c.seconds), c.letters) << c.seconds;
        EXPECT_EQ(Utility::ConvertTime2Old(c.seconds), c.fourPart) << c.seconds;
    }
}

TEST_F(UtilityTest, OfflineV2CountsFromALocalTimeInThe64BitDateEncoding) {
    // 2025-03-12 10:00:00 local is 63877370400 s after 0001-01-01; in 100 ns ticks, with the local kind bits.
    const int64_t ticks = int64_t{63877370400} * 10'000'000;
    const int64_t local = ticks | (int64_t{2} << 62);
    calendar.SetLocalOffset(3600);  // UTC+1: local now is 11:00:00.5
    AdvanceSeconds(0.5);
    EXPECT_EQ(Utility::OfflineV2(local), 3600) << "3600.5 s, half to even";
    EXPECT_EQ(Utility::OfflineV2(ticks), 3600) << "the kind bits do not count";
    calendar.SetLocalOffset(0);
    EXPECT_EQ(Utility::OfflineV2(ticks + int64_t{90} * 10'000'000), -90) << "a time ahead counts down";
}

TEST_F(UtilityTest, RoundingIsHalfToEvenAndOverflowGivesTheSmallestInt) {
    const int MIN = std::numeric_limits<int>::min();
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {{90.5, 90}, {91.5, 92},  {-2.5, -2},          {2.4999, 2},
                          {3e9, MIN}, {-3e9, MIN}, {std::nan(""), MIN}, {2147483647.0, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(Utility::RoundToInt(c.value), c.rounded) << c.value;
}

TEST_F(UtilityTest, ElapsedAndRemainingSecondsOfTimeTexts) {
    AdvanceSeconds(0.5);  // now 10:00:00.5
    EXPECT_EQ(Utility::Offline(Text{"2025-03-12T09:58:30Z"}), 90) << "90.5 s ago, half to even";
    EXPECT_EQ(Utility::Offline(Text{""}), 0);
    EXPECT_EQ(Utility::Offline(Text{"yesterday"}), 0);
    EXPECT_EQ(Utility::Offline(Text{"0001-01-01T00:00:00Z"}), std::numeric_limits<int>::min())
        << "too many seconds for an int";
    EXPECT_EQ(Utility::CountTime(Text{"2025-03-12T10:01:00Z"}), 60) << "59.5 s ahead, half to even";
    EXPECT_EQ(Utility::CountTime(Text{}), 0);
    EXPECT_EQ(Utility::GetTime(Text{"x"}), etc::DateTimeText::UtcNow());
    EXPECT_EQ(Utility::ConvertTimeStamp(0), etc::DateTimeText::UtcNow());
    EXPECT_EQ(Utility::ConvertTimeStamp(1741773600123), At("2025-03-12T10:00:00.123Z"));
}

TEST_F(UtilityTest, InvariantTimeTextForm) {
    struct Case {
        const char* text;
        const char* parsed;  // nullptr: unreadable
    };
    const Case cases[] = {
        {"2025-03-12T10:00:00Z", "2025-03-12T10:00:00Z"},
        {"2025-03-12 10:00:00", "2025-03-12T10:00:00Z"},        // no zone: UTC
        {"2025-03-12T12:30:00+02:30", "2025-03-12T10:00:00Z"},  // offset folded in
        {"2025-03-12T10:00:00.1234567Z", "2025-03-12T10:00:00.123456Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
        {"2025-02-29T00:00:00Z", nullptr},
        {"2025-13-01T00:00:00Z", nullptr},
        {"2025-03-12T24:00:00Z", nullptr},
        {"3/12/2025 10:00:00 AM", nullptr},
        {"2025-03-12T10:00:00Zjunk", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto t = etc::DateTimeText::Parse(c.text);
        if (!c.parsed) {
            EXPECT_FALSE(t) << c.text;
        } else {
            ASSERT_TRUE(t) << c.text;
            EXPECT_EQ(etc::DateTimeText::Format(*t), c.parsed);
        }
    }
}

TEST_F(UtilityTest, TimestampsAreExactRoundedSeconds) {
    const auto t = At("2025-03-12T10:00:00Z");
    EXPECT_EQ(ClockExtension::ToTimeStamp(t), 1741773600);
    EXPECT_EQ(ClockExtension::ToTimeStamp(t + std::chrono::seconds{10}), 1741773610);
    EXPECT_EQ(ClockExtension::ToDateTime(1741773600), t);
    EXPECT_EQ(ClockExtension::ToTimeStamp(t + std::chrono::milliseconds{500}), 1741773600) << "half to even";
    EXPECT_EQ(ClockExtension::ToTimeStamp(t + std::chrono::milliseconds{1500}), 1741773602);
    EXPECT_EQ(ClockExtension::ToTimeStamp(At("2040-01-01T00:00:00Z")), 2208988800) << "past 2038: 64 bits";
    EXPECT_EQ(ClockExtension::ToTimeStamp(etc::DATE_TIME_MIN), -62135596800);
    EXPECT_EQ(ClockExtension::ToTimeStamp(At("1969-12-31T23:59:59.5Z")), 0) << "-0.5 rounds to even";
}

TEST_F(UtilityTest, CountdownClockStep) {
    EXPECT_EQ(ClockExtension::GetClockUpdateTime(90000).seconds, 1.0f);
    EXPECT_EQ(ClockExtension::GetClockUpdateTime(90001).seconds, 3600.0f);
    // A countdown started 30 hours before its end refreshes hourly until 25 hours remain.
    float left = 30 * 3600;
    engine::WaitForSecondsRealtime wait = ClockExtension::GetClockUpdateTime(left);
    std::vector<float> waits;
    while (left > 86000) {
        waits.push_back(wait.seconds);
        left -= wait.seconds;
        ClockExtension::UpdateClock(wait, left);
    }
    EXPECT_EQ(std::count(waits.begin(), waits.end(), 3600.0f), 5);
    EXPECT_EQ(waits[5], 1.0f);
}

TEST_F(UtilityTest, NumbersAndNumerals) {
    EXPECT_EQ(UtilityExtension::IntToRoman(1994), "MCMXCIV");
    EXPECT_EQ(UtilityExtension::IntToRoman(4), "IV");
    EXPECT_EQ(UtilityExtension::IntToRoman(3999), "MMMCMXCIX");
    EXPECT_EQ(UtilityExtension::IntToRoman(0), "");
    EXPECT_EQ(Utility::Convert(999), "999");
    EXPECT_EQ(Utility::Convert(1500), "1.5K");
    EXPECT_EQ(Utility::Convert(123456), "123K");
    EXPECT_EQ(Utility::Convert(2e6), "2M");
    EXPECT_EQ(Utility::Convert(1e15), "1aa");
    EXPECT_EQ(Utility::format()[29], "az");
    EXPECT_FALSE(UtilityExtension::DateFromString(Text{""}));
    EXPECT_EQ(UtilityExtension::DateFromString(Text{"2025-03-12T10:00:00Z"}), At("2025-03-12T10:00:00Z"));
}

TEST_F(UtilityTest, RandomHelpersStayInRange) {
    engine::Random::InitState(7);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    UtilityExtension::Suffer(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (int i = 0; i < 50; ++i) {
        int pick = UtilityExtension::GetRandomInList(list);
        EXPECT_TRUE(pick >= 1 && pick <= 6);
        EXPECT_LE(Utility::GetRandomPositionInCircle(2.0f).Magnitude(), 2.0001f);
    }
}

struct Row : engine::Component {};

TEST_F(UtilityTest, PooledWidgetsAreReused) {
    engine::Templates::Register("Row", [](engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("Row", parent);
        go->AddComponent<Row>();
        return go;
    });
    std::vector<engine::Ref<Row>> pool;
    Row* a = UtilityExtension::Obtain(pool, "Row");
    Row* b = UtilityExtension::Obtain(pool, "Row");
    EXPECT_NE(a, b) << "both active: a second one is made";
    Row* c = UtilityExtension::Obtain(pool, "Row");
    EXPECT_EQ(pool.size(), 3u);
    UtilityExtension::Free(pool);
    EXPECT_FALSE(c->GetGameObject()->ActiveSelf());
    EXPECT_EQ(UtilityExtension::Obtain(pool, "Row"), a) << "the first inactive one comes back";
    engine::Templates::Unregister("Row");
}

TEST_F(UtilityTest, GameLogIsSilentUnlessEnabledButAlwaysReports) {
    std::vector<std::string> console;
    int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view m) { console.emplace_back(m); });
    GameLog::Log("hello");
    GameLog::LogWarning("careful");
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(crashes->Reports(), std::vector<std::string>{"careful"});
    crashes->SetCollectionEnabled(false);
    GameLog::IsEnableLog = true;
    GameLog::LogError("broken");
    GameLog::Log("hello");
    EXPECT_EQ(console, (std::vector<std::string>{"broken", "hello"}));
    EXPECT_EQ(crashes->Reports().size(), 1u) << "collection off";
    engine::Log::RemoveListener(id);
    GameLog::IsEnableLog = false;
}

}  // namespace
