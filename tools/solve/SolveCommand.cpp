/*
 * Turns the arguments of the solve command into one SolveOptions and a list of level files, then
 * runs Solve on each file in the order given. Parsing finishes before any file is read, so a bad
 * argument produces no results at all. Options apply to every file wherever they stand on the
 * line, and a repeated option keeps its last value. Each file adds to one of four counters, and
 * the counters alone decide the summary line and the exit status.
 */
#include "solve/SolveCommand.h"

#include <cstdio>
#include <cstdlib>

#include "game/nGame/nLevel/LevelLoader.h"
#include "solver/Solver.h"
#include "studio/LevelFiles.h"

namespace studio {

namespace {

// The stream is a parameter because asked-for help goes to stdout with status 0, while the same
// text after a mistake goes to stderr, away from the result lines.
void SolveUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: level-studio solve [--max-states N] [--slots N] [--seed N] [--no-measure] FILE...\n"
                 "  Searches each level under the play rules (no boosters) and prints one line\n"
                 "  per level, then a summary:\n"
                 "    FILE: solved taps=T states=S seconds=H loss_share=L min_slots=M forced_holds=F solution=ID,...\n"
                 "    FILE: unsolvable states=S reason=...\n"
                 "    FILE: unknown states=S reason=...\n"
                 "    solve: solved=A unsolvable=B unknown=C bad=D\n"
                 "  --max-states N  distinct board states to search before answering unknown (500000)\n"
                 "  --slots N       holding slots to solve with (default: the level's own)\n"
                 "  --seed N        seed of the random play-outs behind loss_share (1)\n"
                 "  --no-measure    only the answer and the solution, no difficulty measures\n"
                 "  exit status: 0 every level solved; 3 some level unsolvable; 4 some level unknown\n"
                 "  (and none unsolvable); 1 a level file that cannot be read; 2 bad arguments\n");
}

}  // namespace

int RunSolve(const std::vector<std::string>& args) {
    SolveOptions options;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long v = 0;
        if (a == "--help" || a == "-h") {
            SolveUsage(stdout);
            return 0;
        } else if (a == "--no-measure") {
            options.measure = false;
        } else if ((a == "--max-states" || a == "--slots" || a == "--seed") && i + 1 < args.size()) {
            // Taking the value moves i on, so the loop does not read it again as a file or an
            // option. A value may therefore start with a dash and still reach ParseWhole.
            const std::string& value = args[++i];
            // The ranges keep the casts below in bounds: slots fit an int and stop at the 9 that
            // Solve accepts, and the seed stops at the largest uint32_t.
            bool ok = a == "--max-states" ? ParseWhole(value, 1, 1000000000, v)
                      : a == "--slots"    ? ParseWhole(value, 0, 9, v)
                                          : ParseWhole(value, 0, 4294967295l, v);
            if (!ok) {
                std::fprintf(stderr, "level-studio solve: %s: bad value '%s'\n", a.c_str(), value.c_str());
                return EXIT_USAGE;
            }
            if (a == "--max-states") options.maxStates = v;
            if (a == "--slots") options.holdingSlots = static_cast<int>(v);
            if (a == "--seed") options.seed = static_cast<uint32_t>(v);
        } else if (!a.empty() && a[0] == '-') {
            // An option that needs a value but comes last also lands here, since the branch above
            // wants one more argument after it.
            std::fprintf(stderr, "level-studio solve: unknown or incomplete option '%s'\n", a.c_str());
            SolveUsage(stderr);
            return EXIT_USAGE;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        SolveUsage(stderr);
        return EXIT_USAGE;
    }
    int solved = 0, unsolvable = 0, unknown = 0, bad = 0;
    for (const std::string& file : files) {
        std::vector<std::string> problems;
        auto level = ReadLevel(file, problems);
        if (!level) {
            // A file that cannot be read is counted and its problems listed, but the files after
            // it are still solved.
            ++bad;
            std::printf("%s: bad level\n", file.c_str());
            for (const auto& p : problems)
                std::printf("  %s\n", p.c_str());
            continue;
        }
        SolveResult r = Solve(*level, options);
        const auto& m = r.measures;
        if (r.status == SolveStatus::Solved) {
            ++solved;
            std::string ids;
            for (int id : r.solution) {
                if (!ids.empty()) ids += ',';
                ids += std::to_string(id);
            }
            // The line is left open here; the optional measures and then the solution complete it.
            // A level that starts won has no taps, so it prints taps=0 and an empty solution.
            std::printf("%s: solved taps=%zu states=%ld seconds=%.1f", file.c_str(), r.solution.size(),
                        m.statesExplored, m.humanSeconds);
            if (options.measure)
                std::printf(" loss_share=%.2f min_slots=%d forced_holds=%d", m.randomLossShare, m.minHoldingSlots,
                            m.forcedHolds);
            std::printf(" solution=%s\n", ids.c_str());
        } else {
            // The conditional yields the counter itself, not a copy, so the increment lands on
            // whichever of the two was chosen.
            ++(r.status == SolveStatus::Unsolvable ? unsolvable : unknown);
            std::printf("%s: %s states=%ld reason=%s\n", file.c_str(), StatusName(r.status), m.statesExplored,
                        r.reason.c_str());
        }
    }
    std::printf("solve: solved=%d unsolvable=%d unknown=%d bad=%d\n", solved, unsolvable, unknown, bad);
    // The order ranks the outcomes when files differ: one bad file outweighs any unsolvable one,
    // and unsolvable outweighs unknown. With 5 solved, 1 unsolvable and 2 unknown, the status is
    // EXIT_UNSOLVABLE.
    if (bad) return EXIT_BAD_LEVEL;
    if (unsolvable) return EXIT_UNSOLVABLE;
    if (unknown) return EXIT_UNKNOWN;
    return EXIT_SOLVED;
}

}  // namespace studio
