// Day arithmetic, rule streams and bot names shared by the live events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "game/etc/EventDays.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nTournament/NameGenerator.h"

namespace {

using Dravik::Utility::NameGenerator;
using etc::EventDays;
using namespace std::chrono;

sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

TEST(EventDaysTest, WeekdaysAndRangesWrap) {
    // Weekdays run from 0 for Sunday to 6 for Saturday, and a set of days is a mask in which bit n
    // stands for weekday n.
    EXPECT_EQ(EventDays::Weekday(Day(2025, 3, 3)), 1);  // a Monday
    EXPECT_EQ(EventDays::Weekday(Day(2025, 3, 9)), 0);
    EXPECT_EQ(EventDays::UtcWeekday(etc::DateTime{Day(2025, 3, 9)} + hours{23} + minutes{59}), 0);
    EXPECT_EQ(EventDays::UtcWeekday(etc::DateTime{Day(1, 1, 1)}), 1) << "the earliest instant is a Monday";
    EXPECT_EQ(EventDays::Range(1, 4), 0b0011110);
    // Days 5, 6, 0 and 1 give 32 + 64 + 1 + 2 = 99: a range whose end lies before its start wraps
    // over the weekend.
    EXPECT_EQ(EventDays::Range(5, 1), 0b1100011) << "past Saturday";
    EXPECT_EQ(EventDays::Range(3, 3), EventDays::Only(3));
    EXPECT_EQ(EventDays::Range(1, 0), 0x7F) << "a full week";
    // -1 is not a weekday, so the result is the empty set, not a wrapped range. In the same way
    // even the full mask does not contain day 7.
    EXPECT_EQ(EventDays::Range(-1, 3), 0);
    EXPECT_FALSE(EventDays::Contains(0x7F, 7));
}

TEST(EventDaysTest, NextDaySearchIncludesTodayAndStopsAfterAWeek) {
    const sys_days monday = Day(2025, 3, 3);
    EXPECT_EQ(EventDays::NextDay(monday, EventDays::Only(4)), monday + days{3});
    EXPECT_EQ(EventDays::NextDay(monday, EventDays::Only(1)), monday);
    // With false the search looks for the first day that is not in the set. Monday to Thursday are
    // in it, so the answer is Friday, four days on. A full mask then has no answer.
    EXPECT_EQ(EventDays::NextDay(monday, EventDays::Range(1, 4), false), monday + days{4});
    EXPECT_EQ(EventDays::NextDay(monday, EventDays::Only(0)), monday + days{6});
    EXPECT_EQ(EventDays::NextDay(monday, 0x7F, false), std::nullopt);
    EXPECT_EQ(EventDays::NextDay(monday, 0), std::nullopt);
}

TEST(RuleRandomTest, OneRunSeedReplaysEveryHandlerAndHandlersDrawApart) {
    auto draw = [](const char* handler) {
        std::vector<int> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(etc::RuleRandom::For(handler).Range(0, 1000000));
        return v;
    };
    etc::RuleRandom::SeedRun(7);
    auto a = draw("tournament"), b = draw("race");
    etc::RuleRandom::SeedRun(7);
    EXPECT_EQ(draw("tournament"), a);
    EXPECT_EQ(draw("race"), b);
    EXPECT_NE(a, b);

    engine::RandomStream mine(1);
    // A twin with the same seed predicts the first value without drawing from the injected stream
    // itself.
    engine::RandomStream same(1);
    etc::RuleRandom::Inject("tournament", &mine);
    EXPECT_EQ(&etc::RuleRandom::For("tournament"), &mine);
    EXPECT_EQ(draw("tournament").front(), same.Range(0, 1000000));
    // Inject keeps the address, as the check above shows, and the stream is a local. The injection
    // must be undone before the test ends, or a later lookup of this name would reach a dead
    // object.
    etc::RuleRandom::Inject("tournament", nullptr);
    EXPECT_NE(&etc::RuleRandom::For("tournament"), &mine);
}

TEST(NameGeneratorTest, TableHoldsElevenCountriesOfTwentyDistinctPlainNames) {
    const auto& table = NameGenerator::Table();
    std::vector<std::string> countries;
    int spaced = 0;
    for (const auto& e : table) {
        countries.push_back(e.country);
        for (const auto* list : {&e.givenNames, &e.familyNames}) {
            ASSERT_EQ(list->size(), 20u) << e.country;
            EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), 20u) << e.country << " repeats a name";
            for (const auto& n : *list) {
                EXPECT_LE(n.size(), 10u) << n;
                // The unsigned type matters: std::isalpha has undefined behaviour for negative
                // values other than EOF, which a plain char can hold for bytes outside ASCII.
                for (unsigned char c : n)
                    EXPECT_TRUE(std::isalpha(c) || c == ' ') << n;
                // The tests below split a full name at its first space, so a family name may
                // contain one, but a space in a given name would cut it in two.
                if (n.find(' ') != std::string::npos) {
                    EXPECT_EQ(list, &e.familyNames) << "a given name with a space: " << n;
                    ++spaced;
                }
            }
        }
    }
    EXPECT_EQ(countries, (std::vector<std::string>{"India", "Brazil", "Indonesia", "Mexico", "Türkiye", "US", "Egypt",
                                                   "Pakistan", "Philippines", "Japan", "Korea"}));
    EXPECT_EQ(spaced, 1);
}

TEST(NameGeneratorTest, CountryCodesSelectEntriesAndAnythingElseGivesEmpty) {
    const std::map<std::string, std::string> codes = {{"in", "India"},  {"br", "Brazil"},   {"id", "Indonesia"},
                                                      {"mx", "Mexico"}, {"tr", "Türkiye"},  {"us", "US"},
                                                      {"eg", "Egypt"},  {"pk", "Pakistan"}, {"ph", "Philippines"},
                                                      {"jp", "Japan"},  {"kr", "Korea"},    {"Japan", "Japan"}};
    engine::RandomStream random(3);
    for (const auto& [code, country] : codes) {
        const auto* entry = NameGenerator::Find(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->country, country);
        std::string name = NameGenerator::GenerateRandomName(code, random);
        auto space = name.find(' ');
        ASSERT_NE(space, std::string::npos);
        const auto& given = entry->givenNames;
        EXPECT_NE(std::find(given.begin(), given.end(), name.substr(0, space)), given.end()) << name;
    }
    // Codes are matched exactly: upper case and a leading space are not forgiven, and an unknown
    // key gives empty text, not a name from some other country.
    for (const char* none : {"", "fr", "IN", "Narnia", " in"})
        EXPECT_EQ(NameGenerator::GenerateRandomName(none, random), "");
    EXPECT_TRUE(NameGenerator::GenerateRandomName(0, random).empty());
}

TEST(NameGeneratorTest, OneSeedOneSequenceAndEveryCountryComesUp) {
    engine::RandomStream a(11), b(11);
    EXPECT_EQ(NameGenerator::GenerateRandomName(50, a), NameGenerator::GenerateRandomName(50, b));
    std::map<std::string, int> byCountry;
    engine::RandomStream r(5);
    for (int i = 0; i < 11000; ++i) {
        // Everything after the first space is the family name, which identifies the country. A
        // family name listed under two countries would count for both, so the counts could add up
        // to more than 11000.
        std::string name = NameGenerator::GetRandomInDictionary(r);
        for (const auto& e : NameGenerator::Table())
            if (std::find(e.familyNames.begin(), e.familyNames.end(), name.substr(name.find(' ') + 1)) !=
                e.familyNames.end())
                ++byCountry[e.country];
    }
    EXPECT_EQ(byCountry.size(), 11u);
    // 11000 draws over eleven countries leave 700 well below the average, which allows for chance,
    // and the fixed seed makes the result repeatable.
    for (const auto& [country, n] : byCountry)
        EXPECT_GT(n, 700) << country;  // about 1000 each
}

}  // namespace
