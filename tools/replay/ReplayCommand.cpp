// `replay` plays a solution in the headless game; `verify` proves levels for
// shipping: validate, solve, and the solution replayed to a win.
#include "replay/ReplayCommand.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/SafeJson.h"
#include "game/nGame/nLevel/LevelDef.h"
#include "nlohmann/json.hpp"
#include "replay/StudioReplay.h"
#include "solver/Solver.h"
#include "studio/LevelFiles.h"
#include "validate/Validate.h"
#include "validate/ValidateCommand.h"

namespace studio {

namespace {

// The stream is a parameter because help that was asked for goes to stdout with status 0, while
// the same text after a bad command line goes to stderr with EXIT_USAGE.
void ReplayUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: level-studio replay [--seed N] [--taps ID,ID,... | --replay FILE] LEVEL\n"
                 "  Plays a solution in the headless game with physics: each tap waits until\n"
                 "  the board is at rest, then taps the screw through the real hit test.\n"
                 "  Without --taps or --replay the level is solved first and its solution played.\n"
                 "    outcome: won | lost reason=R | unfinished | failed\n"
                 "    game_time: S\n"
                 "    detail: ...     (when it did not win)\n"
                 "  --taps ID,...    screw ids in tap order\n"
                 "  --replay FILE    a replay file's {\"screw\": id} steps (other steps are refused)\n"
                 "  --seed N         the game's random seed (1)\n"
                 "  exit status: 0 the solution wins; 1 it does not (or the run failed); 2 bad arguments\n");
}

void VerifyUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: level-studio verify [--max-states N] [--seed N] [--curve FILE] FILE...\n"
                 "  For each level: validate, solve, and replay the solution in the headless\n"
                 "  game. One line per level, then a summary:\n"
                 "    FILE: ok taps=T states=S game_time=G\n"
                 "    FILE: FAILED validate|solve|replay: ...\n"
                 "    verify: ok=A failed=B seconds=W\n"
                 "  --max-states N  the solver's budget (500000); unknown counts as a failure\n"
                 "  --seed N        seed of the replay (1)\n"
                 "  --curve FILE    also check each numbered level against that level curve\n"
                 "  exit status: 0 every level verified; 1 some level failed; 2 bad arguments\n");
}

// Appends the ids to out in the order written, which is the order they are tapped. An empty text
// yields no items and is refused, while a trailing comma is harmless: "3,1," gives 3 and 1,
// because getline produces no item after the last delimiter. On failure, ids read before the bad
// one stay in out, so the caller must drop the list.
bool ParseTaps(const std::string& text, std::vector<int>& out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        long v = 0;
        // The bounds keep the value within a 32-bit int, so the cast below loses nothing.
        if (!ParseWhole(item, -2147483647l, 2147483647l, v)) return false;
        out.push_back(static_cast<int>(v));
    }
    return !out.empty();
}

// Reads the steps of a replay file into out, under the size limits the game sets for such files.
// An empty list of steps is accepted and gives no taps. When it returns false, why holds the
// message and out may hold the steps before the refused one.
bool ReadReplaySteps(const std::string& path, std::vector<int>& out, std::string& why) {
    std::string error;
    auto doc = engine::ReadJsonFile(path, nGame::nLevel::REPLAY_FILE_LIMITS, &error);
    if (!doc) {
        why = "cannot read '" + path + "': " + error;
        return false;
    }
    if (!doc->is_object() || !doc->contains("steps") || !(*doc)["steps"].is_array()) {
        why = path + ": expected a replay object with a list of steps";
        return false;
    }
    for (const auto& s : (*doc)["steps"]) {
        // The size test refuses a step that carries anything besides its screw, rather than
        // dropping the extra field and playing something other than what the file says.
        auto id =
            s.is_object() && s.size() == 1 && s.contains("screw") ? engine::JsonAs<int>(s["screw"]) : std::nullopt;
        if (!id) {
            why = path + ": only {\"screw\": id} steps with ids that fit a whole number can be replayed here";
            return false;
        }
        out.push_back(*id);
    }
    return true;
}

}  // namespace

int RunReplay(const std::vector<std::string>& args) {
    long seed = 1;
    std::vector<int> taps;
    // Set once taps come from the command line, and kept apart from taps.empty(): a replay file
    // with no steps is still a given solution and must not start the solver.
    bool given = false;
    std::string levelPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            ReplayUsage(stdout);
            return 0;
        } else if (a == "--seed" && i + 1 < args.size()) {
            // The upper bound is the largest 32-bit unsigned value, so the cast to uint32_t
            // further down keeps the seed as typed.
            if (!ParseWhole(args[++i], 0, 4294967295l, seed)) {
                std::fprintf(stderr, "level-studio replay: --seed: bad value '%s'\n", args[i].c_str());
                return EXIT_USAGE;
            }
        } else if (a == "--taps" && i + 1 < args.size() && !given) {
            // Both sources append to the same list, so the flag admits one of them. A second
            // --taps or --replay fails its condition and falls through to the option error below.
            given = true;
            if (!ParseTaps(args[++i], taps)) {
                std::fprintf(stderr, "level-studio replay: --taps: expected screw ids like 3,1,2, got '%s'\n",
                             args[i].c_str());
                return EXIT_USAGE;
            }
        } else if (a == "--replay" && i + 1 < args.size() && !given) {
            given = true;
            std::string why;
            if (!ReadReplaySteps(args[++i], taps, why)) {
                std::fprintf(stderr, "level-studio replay: %s\n", why.c_str());
                return EXIT_USAGE;
            }
        } else if (!a.empty() && a[0] == '-') {
            // A known option also lands here when it is the last argument and so has no value,
            // because its branch asks for i + 1 < args.size().
            std::fprintf(stderr, "level-studio replay: unknown, repeated or incomplete option '%s'\n", a.c_str());
            ReplayUsage(stderr);
            return EXIT_USAGE;
        } else if (levelPath.empty()) {
            levelPath = a;
        } else {
            std::fprintf(stderr, "level-studio replay: one level at a time\n");
            return EXIT_USAGE;
        }
    }
    if (levelPath.empty()) {
        ReplayUsage(stderr);
        return EXIT_USAGE;
    }
    std::vector<std::string> problems;
    auto level = ReadLevel(levelPath, problems);
    // A level that cannot be read counts as a bad argument, status 2; status 1 is kept for a level
    // that was read but not won.
    if (!level) {
        for (const auto& p : problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        return EXIT_USAGE;
    }
    if (!given) {
        // Just the status, reason and solution are used here, so measuring is switched off.
        SolveOptions options;
        options.measure = false;
        SolveResult r = Solve(*level, options);
        if (r.status != SolveStatus::Solved) {
            std::printf("outcome: failed\ndetail: the solver found no solution (%s: %s)\n", StatusName(r.status),
                        r.reason.c_str());
            return 1;
        }
        taps = r.solution;
    }
    // Resets the engine's runtime before and after playing, so nothing may rely on engine state
    // across this call.
    ReplayOutcome out = ReplaySolution(*level, taps, static_cast<uint32_t>(seed));
    std::printf("outcome: %s\ngame_time: %.2f\n", out.outcome.c_str(), out.gameTime);
    if (!out.won) std::printf("detail: %s\n", out.detail.c_str());
    return out.won ? 0 : 1;
}

// Checks the files one after another with the same solver options and seed. A level has to pass
// validation, solving and replay in that order; the first stage it fails is reported and the next
// file begins, so one bad level does not hide the others.
int RunVerify(const std::vector<std::string>& args) {
    SolveOptions options;
    options.measure = false;
    long seed = 1;
    std::vector<std::string> files;
    std::optional<LevelCurve> curve;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long v = 0;
        if (a == "--help" || a == "-h") {
            VerifyUsage(stdout);
            return 0;
        } else if (a == "--curve" && i + 1 < args.size()) {
            // The assignment is the test: an empty result ends the run before any level is looked
            // at.
            if (!(curve = LoadCurveOption("verify", args[++i]))) return EXIT_USAGE;
        } else if ((a == "--max-states" || a == "--seed") && i + 1 < args.size()) {
            // The two options store their values differently: --seed writes straight into seed,
            // while --max-states goes through v and is copied to the options below once it has
            // passed. Its range starts at 1, so a budget of zero is refused.
            bool ok =
                a == "--seed" ? ParseWhole(args[++i], 0, 4294967295l, seed) : ParseWhole(args[++i], 1, 1000000000, v);
            if (!ok) {
                std::fprintf(stderr, "level-studio verify: %s: bad value '%s'\n", a.c_str(), args[i].c_str());
                return EXIT_USAGE;
            }
            if (a == "--max-states") options.maxStates = v;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "level-studio verify: unknown or incomplete option '%s'\n", a.c_str());
            VerifyUsage(stderr);
            return EXIT_USAGE;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        VerifyUsage(stderr);
        return EXIT_USAGE;
    }
    auto began = std::chrono::steady_clock::now();
    int ok = 0, failed = 0;
    for (const std::string& file : files) {
        // Each call must be followed by continue. That way a file adds one to either failed or ok,
        // and the two sum to the number of files.
        auto fail = [&](const char* stage, const std::string& why) {
            ++failed;
            std::printf("%s: FAILED %s: %s\n", file.c_str(), stage, why.c_str());
        };
        std::vector<std::string> problems;
        auto level = ReadLevel(file, problems);
        // The checks need a level, so they are skipped for one that did not load. Such a file is
        // stopped by the problems list below, which relies on ReadLevel adding a problem whenever
        // it returns nothing.
        if (level) {
            for (auto& p : Validate(*level, LevelNumberFromPath(file))) {
                p.file = file;
                problems.push_back(p.ToString());
            }
            // An empty string means the level agrees with the curve.
            if (std::string off = CurveProblem(curve, *level, LevelNumberFromPath(file)); !off.empty())
                problems.push_back(file + ": " + off);
        }
        if (!problems.empty()) {
            // The first few say what is wrong; `validate` lists them all.
            std::string all;
            for (size_t k = 0; k < problems.size() && k < 3; ++k) {
                if (k) all += "; ";
                all += problems[k];
            }
            // With five problems the line shows three and ends in "; and 2 more"; the subtraction
            // cannot wrap, as it runs just above three.
            if (problems.size() > 3) all += "; and " + std::to_string(problems.size() - 3) + " more";
            fail("validate", all);
            continue;
        }
        SolveResult r = Solve(*level, options);
        // Anything but Solved fails the level, including a search that ran out of its state budget
        // without an answer.
        if (r.status != SolveStatus::Solved) {
            fail("solve", std::string(StatusName(r.status)) + ": " + r.reason);
            continue;
        }
        // Plays the solver's own solution with physics, so a level passes when its solution also
        // works in the game. Each replay starts from a reset runtime, which keeps one level from
        // affecting the next.
        ReplayOutcome out = ReplaySolution(*level, r.solution, static_cast<uint32_t>(seed));
        if (!out.won) {
            fail("replay", out.outcome + ": " + out.detail);
            continue;
        }
        ++ok;
        std::printf("%s: ok taps=%zu states=%ld game_time=%.1f\n", file.c_str(), r.solution.size(),
                    r.measures.statesExplored, out.gameTime);
    }
    // Real time for the whole batch, from a clock that never runs backwards; game_time above is
    // the game's own time for one level.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("verify: ok=%d failed=%d seconds=%.1f\n", ok, failed, seconds);
    // An unreadable level counts as failed and gives 1 here, whereas `replay` returns EXIT_USAGE
    // for it.
    return failed ? 1 : 0;
}

}  // namespace studio
