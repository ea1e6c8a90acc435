// The level studio's solver, validator and replay on small levels whose
// answers are known.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "replay/ReplayCommand.h"
#include "replay/StudioReplay.h"
#include "solve/SolveCommand.h"
#include "solver/Solver.h"
#include "studio/LevelFiles.h"
#include "validate/Validate.h"

namespace {

using nGame::nLevel::LevelDef;
using studio::SolveStatus;

// SCREW_TEST_DATA replaces the folder tests/data, which is otherwise relative to the working
// directory. The name may climb out of the folder, as ../../assets/levels/level 1.json does to
// reach a shipped level.
std::string Data(const std::string& name) {
    const char* env = std::getenv("SCREW_TEST_DATA");
    return (env ? std::string(env) : std::string("tests/data")) + "/" + name;
}

// A level that does not load fails the test but does not stop it: the caller gets an empty
// LevelDef. The problem list is checked first because problems[0] needs at least one entry.
LevelDef Load(const std::string& name) {
    auto read = nGame::nLevel::LevelLoader::LoadFile(Data(name));
    EXPECT_TRUE(read.Ok()) << name << (read.problems.empty() ? "" : ": " + read.problems[0].ToString());
    return read.level.value_or(LevelDef{});
}

// Each case loads its own level, lets its change edit the level or the options, and solves. A
// solved answer must also win in the replay, so a solution that exists in the solver's model alone
// fails here.
TEST(StudioSolver, AnswersKnownLevels) {
    struct Case {
        const char* name;
        std::string file;
        std::function<void(LevelDef&, studio::SolveOptions&)> change;
        SolveStatus status;
        // A part of the solver's reason. The empty string is found in any text, so the solved
        // cases accept whatever reason they get.
        const char* reason;
    };
    auto none = [](LevelDef&, studio::SolveOptions&) {};
    // Some files appear twice so that one value decides the answer: short-slot.json turns from
    // Unsolvable to Solved with slotCount 2. A budget of two states gives Unknown, not Unsolvable,
    // because a search cut short proves nothing.
    const Case cases[] = {
        {"solvable, with ice, a rope and a shutter", "studio/solvable.json", none, SolveStatus::Solved, ""},
        {"one holding slot short", "studio/short-slot.json", none, SolveStatus::Unsolvable, "no line"},
        {"the same with the slot it needs", "studio/short-slot.json",
         [](LevelDef& l, studio::SolveOptions&) { l.slotCount = 2; }, SolveStatus::Solved, ""},
        {"a lock whose key lies under the locked bar", "studio/locked-in.json", none, SolveStatus::Unsolvable,
         "no line"},
        {"timed, too tight for a human pace", "studio/timed-tight.json", none, SolveStatus::Unsolvable, "70%"},
        {"timed, with a second more", "studio/timed-tight.json",
         [](LevelDef& l, studio::SolveOptions&) { l.timeLimit = 10; }, SolveStatus::Solved, ""},
        {"budget exhausted", "studio/solvable.json", [](LevelDef&, studio::SolveOptions& o) { o.maxStates = 2; },
         SolveStatus::Unknown, "budget"},
        {"a special level, its bars pinned by a group", "levels/level special 1.json", none, SolveStatus::Solved, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDef level = Load(c.file);
        studio::SolveOptions options;
        options.measure = false;
        c.change(level, options);
        studio::SolveResult r = studio::Solve(level, options);
        EXPECT_EQ(r.status, c.status) << r.reason;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        if (c.status == SolveStatus::Solved) {
            EXPECT_FALSE(r.solution.empty());
            studio::ReplayOutcome played = studio::ReplaySolution(level, r.solution);
            EXPECT_TRUE(played.won) << played.outcome << ": " << played.detail;
        } else {
            EXPECT_TRUE(r.solution.empty());
        }
    }
}

TEST(StudioSolver, MeasuresDifficulty) {
    LevelDef level = Load("studio/short-slot.json");
    level.slotCount = 2;
    studio::SolveResult r = studio::Solve(level);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    // Two blue screws pin the bar over the reds; one must be held while the red
    // box is in, and holding both loses.
    EXPECT_EQ(r.measures.minHoldingSlots, 2);
    EXPECT_EQ(r.measures.forcedHolds, 1);
    // Strict bounds on both sides: with two holding slots a careless line can lose, yet some
    // random lines still win.
    EXPECT_GT(r.measures.randomLossShare, 0.0);
    EXPECT_LT(r.measures.randomLossShare, 1.0);
    EXPECT_GT(r.measures.statesExplored, 0);
    // Four taps and two box changes.
    EXPECT_DOUBLE_EQ(r.measures.humanSeconds, 4 * studio::HUMAN_TAP_SECONDS + 2 * studio::HUMAN_BOX_CHANGE_SECONDS);
    // The random play-outs are seeded.
    EXPECT_EQ(studio::Solve(level).measures.randomLossShare, r.measures.randomLossShare);
}

TEST(StudioReplay, ReportsASolutionThatNoLongerWins) {
    LevelDef level = Load("studio/short-slot.json");
    level.slotCount = 2;
    studio::SolveOptions options;
    options.measure = false;
    studio::SolveResult r = studio::Solve(level, options);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    // The unedited pair of level and solution must win first, so that the failures below can be
    // put down to the change made before each.
    ASSERT_TRUE(studio::ReplaySolution(level, r.solution).won);

    // The level changed under the solution: a holding slot fewer.
    level.slotCount = 1;
    studio::ReplayOutcome lost = studio::ReplaySolution(level, r.solution);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.outcome, "lost reason=0");

    // The solution lost its last tap.
    level.slotCount = 2;
    std::vector<int> cut(r.solution.begin(), r.solution.end() - 1);
    // With the last tap gone the line ends before the game does, so it is neither won nor lost; it
    // reports unfinished and says more in the detail.
    studio::ReplayOutcome unfinished = studio::ReplaySolution(level, cut);
    EXPECT_FALSE(unfinished.won);
    EXPECT_EQ(unfinished.outcome, "unfinished");
    EXPECT_FALSE(unfinished.detail.empty());

    // A screw the level does not have.
    studio::ReplayOutcome bad = studio::ReplaySolution(level, {99});
    EXPECT_FALSE(bad.won);
    EXPECT_EQ(bad.outcome, "failed");
    EXPECT_NE(bad.detail.find("99"), std::string::npos);
}

// Moves a bar and its screws up or down.
void ShiftBar(nGame::nLevel::BarDef& bar, float dy) {
    bar.pointA.y += dy;
    bar.pointB.y += dy;
    for (auto& s : bar.screws)
        s.position.y += dy;
}

TEST(StudioValidate, FindsBrokenAndUnfairLevels) {
    struct Case {
        const char* name;
        std::string file;
        int levelNumber;
        std::function<void(LevelDef&)> change;
        const char* problem;  // empty: none expected
    };
    auto none = [](LevelDef&) {};
    // Read from the game's config so that the hammer case follows the level the booster unlocks
    // on. The table below copies the number, so it has to be set first; it stays 0 when there is
    // no Hammer entry.
    int hammerLevel = 0;
    if (const auto* h = nGame::nConfig::GameAllConfig::Instance().GetBooster(nGame::nConfig::TypeBooster::Hammer))
        hammerLevel = h->levelUnlock;
    // studio/solvable.json has no problems as level number 0 but breaks a rule for the first screw
    // as number 1, so the number given decides which checks apply.
    const Case cases[] = {
        {"a fair level", "studio/solvable.json", 0, none, ""},
        {"the shipped level 1", "../../assets/levels/level 1.json", 1, none, ""},
        {"level 1's first screw covered", "studio/solvable.json", 1, none, "first screw must not be covered"},
        {"level 1's first screw iced", "studio/short-slot.json", 1,
         [](LevelDef& l) {
             l.layers[0].bars[0].screws[0].isIce = true;
             ShiftBar(l.layers[1].bars[0], 1.0f);
         },
         "first screw must carry no blocker"},
        {"the loader's own checks", "studio/solvable.json", 0, [](LevelDef& l) { l.boxes.pop_back(); },
         "screws but 0 box slots"},
        {"a tap that picks a higher screw", "studio/solvable.json", 0,
         [](LevelDef& l) { ShiftBar(l.layers[1].bars[0], 1.0f); }, "a tap at its centre picks screw 6"},
        {"a half-hidden screw", "studio/solvable.json", 0, [](LevelDef& l) { ShiftBar(l.layers[1].bars[0], 0.15f); },
         "half hidden by a bar on layer 1 as authored"},
        {"more holes than the wood draws", "studio/solvable.json", 0,
         [](LevelDef& l) {
             auto& bar = l.layers[0].bars[0];
             // The bar has three screws, so 61 copies make 64, one past the limit. Steps of 0.095
             // spread them from x -2.9 to 2.8, and ids from 100 to 160 keep the copies distinct
             // from each other.
             for (int i = 0; i < 61; ++i) {
                 auto s = bar.screws[1];
                 s.id = 100 + i;
                 s.position.x = -2.9f + 0.095f * i;
                 bar.screws.push_back(s);
             }
         },
         "64 holes, but the wood draws at most 63"},
        {"a bar above the holding row", "studio/solvable.json", 0,
         [](LevelDef& l) { ShiftBar(l.layers[2].bars[0], 5.0f); }, "outside the board's room"},
        {"a bar past the side of the view", "studio/solvable.json", 0,
         [](LevelDef& l) {
             auto& bar = l.layers[0].bars[0];
             bar.pointB.x = 7;
             bar.screws[2].position.x = 7;
         },
         "outside the board's room"},
        {"no bar for the hammer's lesson", "studio/solvable.json", hammerLevel,
         [](LevelDef& l) {
             // Adding the same 11 to each order leaves the layers stacked as before relative to
             // one another; what changes is how high the orders are.
             for (auto& layer : l.layers)
                 layer.layerOrder += 11;
         },
         "the hammer unlocks on this level"},
        {"a bar left standing on its lower pin", "studio/locked-in.json", 0, none, "stands balanced above it"},
    };
    // At 0 the hammer case would check a level without a number, and at 1 the first level's own
    // rules would apply too.
    ASSERT_GT(hammerLevel, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDef level = Load(c.file);
        c.change(level);
        auto problems = studio::Validate(level, c.levelNumber);
        // The problems are joined into one text: an expected message may come from any of them,
        // and other problems beside it do not fail the case. A case with an empty expected text
        // allows none at all.
        std::string all;
        for (const auto& p : problems)
            all += p.ToString() + "\n";
        if (!*c.problem)
            EXPECT_TRUE(problems.empty()) << all;
        else
            EXPECT_NE(all.find(c.problem), std::string::npos) << all;
    }
}

TEST(StudioCommands, ExitStatusTellsTheAnswer) {
    // One capture spans the six runs, so the checks below look for pieces of their joined output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(studio::RunSolve({Data("studio/solvable.json"), "--no-measure"}), studio::EXIT_SOLVED);
    EXPECT_EQ(studio::RunSolve({Data("studio/locked-in.json")}), studio::EXIT_UNSOLVABLE);
    EXPECT_EQ(studio::RunSolve({"--max-states", "2", Data("studio/solvable.json")}), studio::EXIT_UNKNOWN);
    EXPECT_EQ(studio::RunSolve({Data("studio/no-such-level.json")}), studio::EXIT_BAD_LEVEL);
    EXPECT_EQ(studio::RunSolve({"--slots", "ten", Data("studio/solvable.json")}), studio::EXIT_USAGE);
    EXPECT_EQ(studio::RunVerify({Data("studio/solvable.json"), Data("studio/locked-in.json")}), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("solved=1 unsolvable=0 unknown=0 bad=0"), std::string::npos) << out;
    EXPECT_NE(out.find("locked-in.json: FAILED validate"), std::string::npos) << out;
    EXPECT_NE(out.find("verify: ok=1 failed=1"), std::string::npos) << out;
    EXPECT_EQ(studio::LevelNumberFromPath("assets/levels/level 12.json"), 12);
    // The 3 of a special level is not taken as its number: it yields 0, the value the validator
    // cases above pass for levels checked without a number.
    EXPECT_EQ(studio::LevelNumberFromPath("assets/levels/level special 3.json"), 0);
}

}  // namespace

// The model against the game: random lines of play end the same way in both.
TEST(StudioSolver, RandomLinesEndAsTheGamePlaysThem) {
    // Twenty levels with seeds 1 to 4 give 80 lines of play. The solver's model picks the taps and
    // names how they end, then the game plays the same taps, so a rule the model gets wrong can
    // show up as a different ending. File and seed in the trace let a failure be repeated.
    std::vector<std::string> files = {"studio/solvable.json", "studio/short-slot.json", "studio/locked-in.json",
                                      "levels/level special 1.json", "studio/large-36.json"};
    for (const char* name :
         {"bomb-loss", "bomb-win", "chain-win", "change-takes-held", "completes-box", "full-row", "ice-loss", "key-win",
          "new-box-empty", "rope-refused", "rope-win", "shutter-loss", "shutter-win", "swap-win", "win"})
        files.push_back(std::string("levels/play/") + name + ".json");
    for (const auto& file : files)
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(file + " seed " + std::to_string(seed));
            LevelDef level = Load(file);
            studio::PlayOut line = studio::RandomPlayOut(level, seed);
            ASSERT_FALSE(line.taps.empty()) << line.end;
            studio::ReplayOutcome played = studio::ReplaySolution(level, line.taps);
            // The two sides use different words for a line that ends without a win or a loss: the
            // model says stuck, the replay unfinished.
            std::string expected = line.end == "stuck" ? "unfinished" : line.end;
            // The first word alone is compared: "lost reason=0" becomes "lost". An outcome with no
            // space stays whole, since find gives npos and substr then takes the entire text.
            EXPECT_EQ(played.outcome.substr(0, played.outcome.find(' ')), expected) << played.detail;
        }
}
