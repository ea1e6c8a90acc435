// The headless autoplay as CI and people run it: its arguments, its lines and
// its exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "RunHeadless.h"
#include "support/TempDir.h"

namespace {

using apptest::RunHeadless;
using apptest::RunResult;

TEST(Autoplay, BadArgumentsAreRefused) {
    for (const char* args :
         {"--autoplay", "--autoplay 0", "--autoplay x", "--autoplay 1 --frames 3", "--autoplay 1 --shot a.png",
          "--autoplay 1 --level a.json --replay b.json", "--frames 1 --seed 3", "--autoplay 1 --seed -1",
          "--autoplay 1 --seed 4294967296", "--autoplay 1 --start-time yesterday",
          "--autoplay 1 --start-time 2025-02-30T00:00:00Z", "--autoplay 1 --time-per-home 60",
          "--autoplay 1 --start-time 2025-03-03T06:00:00Z --time-per-home -5"}) {
        EXPECT_EQ(RunHeadless(args).status, 2) << args;
    }
}

TEST(Autoplay, OneLinePerLevelThenTheSummaryFromAFreshFolder) {
    auto dir = std::filesystem::temp_directory_path() / ("autoplay-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    RunResult r = RunHeadless("--autoplay 1 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.out;
    const std::regex line(R"(level: 1 outcome=(won|lost) coins=\d+ lives=\d+ game_time=\d+\.\d\d\n)");
    EXPECT_TRUE(std::regex_search(r.out, line)) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(autoplay: won=(\d+) lost=(\d+) level=(\d+)\n)"))) << r.out;
    EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]), 1);
    // A later run of the same player opens home, presses Play and goes on from the saved level.
    const int reached = std::stoi(m[3]);
    r = RunHeadless("--autoplay 1 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("level: " + std::to_string(reached) + " outcome="), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

// A pinned seed and calendar make a run repeatable to the byte, and the saved state
// starts on the run's calendar, not on today's.
TEST(Autoplay, OneSeedAndStartTimeGiveTheSameRun) {
    const std::string args = "--autoplay 2 --seed 7 --start-time 2025-03-07T23:59:00Z --time-per-home 3600";
    auto dir = std::filesystem::temp_directory_path() / ("autoplay-seed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    RunResult first = RunHeadless(args + " --data-dir " + dir.string());
    RunResult second = RunHeadless(args);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
    std::ifstream install(dir / "install.json");
    std::string text((std::istreambuf_iterator<char>(install)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"firstInstall\":1741391940"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

// With no life left the bot waits for one to refill on the run's clocks: it neither loops
// on the out-of-lives popup until the hang check fires nor pays for a life.
TEST(Autoplay, WithNoLifeLeftItWaitsForOneToRefill) {
    testsupport::TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); PRAGMA user_version=1;"
        "INSERT INTO prefs VALUES ('PlayingLevel', 0, '40'); INSERT INTO prefs VALUES ('Live', 0, '0');"
        "INSERT INTO prefs VALUES ('LiveCounter', 0, '1800');"
        "INSERT INTO prefs VALUES ('LastActiveTime', 0, '\"2025-03-03T06:00:00Z\"');";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    RunResult r = RunHeadless("--autoplay 2 --seed 1 --start-time 2025-03-03T06:00:00Z --data-dir " + dir.Str());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("autoplay: won=2 lost=0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("coins=240 lives=1"), std::string::npos) << "a refilled life, no coins spent: " << r.out;
}

}  // namespace
