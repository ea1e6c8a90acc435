/*
 * Drives the replay mode of the headless runner from outside: a level file and a replay file of
 * steps go in, and the exit status and the printed outcome, game time and board hash are checked.
 * Recorded replays and levels come from the folder Data gives, while replays made up by a test are
 * written with TempFile and removed after the run. Status 0 means that the replay was run,
 * whatever its outcome, and 2 that the input was refused. Tests that care about the outcome
 * therefore also search the output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "RunHeadless.h"
#include "nlohmann/json.hpp"

namespace {

namespace fs = std::filesystem;

using apptest::RunHeadless;
using apptest::RunResult;

// Reads the variable on each call. The fallback is relative to the working directory.
fs::path Data() {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return env ? fs::path(env) : fs::path("tests/data");
}

// Makes a path one shell argument even with spaces in it. A single quote within the path would end
// the quoting early, so paths passed here must not contain one.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The unnamed stream is closed at the end of its statement, so the text is on disk before the
// runner is started. A second call with the same name overwrites the first file, so a test must
// finish with one before it writes the next.
fs::path TempFile(const std::string& name, const std::string& text) {
    fs::path p = fs::temp_directory_path() / ("replay-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(p) << text;
    return p;
}

// Every fixture replay reaches the outcome it was written for, on the board it
// recorded: a change to physics or rules that alters play fails here, and the
// fixture's "board_hash" is then updated on purpose.
TEST(Replay, EveryFixtureReplayReachesItsOutcomeAndBoard) {
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(Data() / "replays")) {
        std::ifstream in(entry.path());
        // Every entry of the folder is taken as a replay: one that is not JSON, or lacks "expect"
        // or "level", throws and ends the test.
        auto doc = nlohmann::json::parse(in);
        std::string expect = doc.at("expect").get<std::string>();
        // The level is named relative to the levels folder and without its extension, so
        // "play/win" would give levels/play/win.json.
        fs::path level = Data() / "levels" / (doc.at("level").get<std::string>() + ".json");
        RunResult r = RunHeadless("--level " + Quoted(level) + " --replay " + Quoted(entry.path()));
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.out;
        // The line break is part of the search, so an expected text that is only the beginning of
        // a longer one does not match.
        EXPECT_NE(r.out.find(expect + "\n"), std::string::npos) << entry.path() << "\n" << r.out;
        EXPECT_NE(r.out.find("game_time: "), std::string::npos) << entry.path();
        ASSERT_TRUE(doc.contains("board_hash")) << entry.path() << " records no board_hash; its run printed\n" << r.out;
        EXPECT_NE(r.out.find("board_hash: " + doc.at("board_hash").get<std::string>() + "\n"), std::string::npos)
            << entry.path() << ": the board ended otherwise than recorded\n"
            << r.out;
        ++seen;
    }
    // An empty folder would pass the loop without a single check, so a minimum number of fixtures
    // is required.
    EXPECT_GE(seen, 10);
}

TEST(Replay, BadArgumentsAndBadReplaysExitTwo) {
    fs::path level = Data() / "levels" / "play" / "win.json";
    struct Case {
        const char* what;
        std::string replayText;
    };
    // The seed 4294967296 is 2^32, one more than 32 bits can hold. The level is a real one
    // throughout, which leaves the replay text as the reason for a refusal.
    for (const Case& c :
         {Case{"not JSON", "{"}, Case{"no steps", R"({"level": "x", "seed": 1})"},
          Case{"unknown screw", R"({"steps": [{"screw": 99}]})"},
          Case{"tap without time", R"({"steps": [{"x": 0, "y": 0}]})"},
          Case{"unknown booster", R"({"steps": [{"booster": "rocket"}]})"},
          Case{"hammer without a place", R"({"steps": [{"booster": "hammer"}]})"},
          // Ids past int would wrap onto a real screw (4294967303 is 7 modulo 2^32).
          Case{"screw id past int", R"({"steps": [{"screw": 4294967303}]})"},
          Case{"negative screw id", R"({"steps": [{"screw": -1}]})"},
          Case{"fractional screw id", R"({"steps": [{"screw": 1.5}]})"},
          Case{"a time past the run limit", R"({"steps": [{"t": 1e9, "x": 0, "y": 0}]})"},
          Case{"a screw and a booster at once", R"({"steps": [{"screw": 1, "booster": "nuke"}]})"},
          Case{"a screw with a place", R"({"steps": [{"screw": 1, "x": 0, "y": 0}]})"},
          Case{"an unknown step key", R"({"steps": [{"screw": 1, "tap": true}]})"},
          Case{"an unknown top key", R"({"steps": [], "speed": 2})"},
          Case{"seed past 32 bits", R"({"seed": 4294967296, "steps": []})"},
          Case{"nested too deep", "{\"steps\": [" + std::string(100, '[') + std::string(100, ']') + "]}"}}) {
        fs::path replay = TempFile("bad.json", c.replayText);
        RunResult r = RunHeadless("--level " + Quoted(level) + " --replay " + Quoted(replay));
        EXPECT_EQ(r.status, 2) << c.what << "\n" << r.out;
        fs::remove(replay);
    }
    // A level without a replay and a replay without a level are both refused when nothing else is
    // asked for.
    EXPECT_EQ(RunHeadless("--level " + Quoted(level)).status, 2);
    EXPECT_EQ(RunHeadless("--replay x.json").status, 2);
    // Not a regular file: refused at once rather than read forever or blocked on.
    EXPECT_EQ(RunHeadless("--level " + Quoted(level) + " --replay /dev/zero").status, 2);
    fs::path fifo = fs::temp_directory_path() / ("replay-" + std::to_string(::getpid()) + "-fifo");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A runner that simply opened it would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(RunHeadless("--level " + Quoted(level) + " --replay " + Quoted(fifo)).status, 2);
    fs::remove(fifo);
    fs::path replay = TempFile("ok.json", R"({"steps": []})");
    EXPECT_EQ(RunHeadless("--level no-such-level.json --replay " + Quoted(replay)).status, 2);
    fs::remove(replay);
}

TEST(Replay, AReplayThatRunsOutOfTapsIsUnfinished) {
    fs::path level = Data() / "levels" / "play" / "win.json";
    fs::path replay = TempFile("short.json", R"({"steps": [{"screw": 1}]})");
    RunResult r = RunHeadless("--level " + Quoted(level) + " --replay " + Quoted(replay));
    // Running out of steps is not an error: the status stays 0 and only the printed outcome tells
    // that the level was neither won nor lost.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("outcome: unfinished\n"), std::string::npos) << r.out;
    fs::remove(replay);
}

// Two thousand taps anywhere on the board, boosters among them, on every fixture level.
TEST(Replay, RandomTapsOnEveryFixtureLevelEndWithAnOutcome) {
    // The fixed seed repeats the same numbers on each run. One generator serves all levels in
    // turn, so the taps a level gets also depend on the order in which the folders are listed.
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> x(-6.0f, 6.0f), y(-9.0f, 8.0f);
    const char* boosters[] = {"hammer", "drill", "magnet", "extra_box"};
    std::vector<fs::path> levels;
    // The iterator does not enter subfolders, so play is listed by itself. The extension check
    // then drops the play folder's own entry from the first listing.
    for (const auto& dir : {Data() / "levels", Data() / "levels" / "play"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") levels.push_back(entry.path());
    EXPECT_GE(levels.size(), 12u);
    for (const fs::path& level : levels) {
        nlohmann::json steps = nlohmann::json::array();
        double t = 0.1;
        for (int i = 0; i < 2000; ++i) {
            // Times strictly increase, by 0.02 to 0.05 a step. At an average of 0.035, the 2000
            // steps cover about 70 seconds.
            t += 0.02 + 0.01 * (rng() % 4);
            // About one step in a hundred is a booster, so some twenty a level. Each is given a
            // place, since a hammer without one is refused.
            if (rng() % 100 == 0)
                steps.push_back({{"booster", boosters[rng() % 4]}, {"t", t}, {"x", x(rng)}, {"y", y(rng)}});
            else
                steps.push_back({{"t", t}, {"x", x(rng)}, {"y", y(rng)}});
        }
        nlohmann::json doc = {{"level", level.stem().string()}, {"seed", 8}, {"steps", steps}};
        fs::path replay = TempFile("random.json", doc.dump());
        RunResult r = RunHeadless("--level " + Quoted(level) + " --replay " + Quoted(replay));
        EXPECT_EQ(r.status, 0) << level << "\n" << r.out;
        // Any outcome will do: random taps are there to show that the run ends by itself and
        // reports, not that it wins.
        EXPECT_NE(r.out.find("outcome: "), std::string::npos) << level << "\n" << r.out;
        fs::remove(replay);
    }
}

}  // namespace
