/*
 * Turns the command line into one generated level or a batch of them, and the result into an exit
 * code. RunGenerate reads the options, loads the curve and checks that the requested levels lie in
 * its ranges, so bad input ends with 2 before a board is drawn. One generates, writes and reports
 * a level. A single level runs in this process; a batch is split over forked workers, which hand
 * back only an exit status, and the parent joins those into its own.
 */
#include "generate/GenerateCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/Resources.h"
#include "generate/Generator.h"
#include "generate/LevelCurve.h"
#include "generate/LevelText.h"
#include "generate/Stacks.h"

namespace studio {

namespace {

const char* const USAGE =
    "usage: level-studio generate --level N [--seed S] [--out FILE] [options]\n"
    "       level-studio generate --from A --to B [--jobs J] [--out DIR] [options]\n"
    "  --curve FILE       the level curve (default tools/level-curve.json)\n"
    "  --candidates K     boards measured per level before the nearest is taken (default 12)\n"
    "  --max-states M     the solver's budget per board (default 200000)\n"
    "  --measure-states M the budget of each search that measures a solved board (default 50000)\n"
    "  --no-replay        keep boards without proving them in the real game\n";

// Accepts a decimal number only when it makes up the whole text: for "12x" strtol stops at the x,
// so *end is not zero and the text is refused. strtol sets errno on overflow but does not clear
// it, hence the reset first. On failure out keeps its old value.
bool ParseInt(const std::string& text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno || !end || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The curve is looked for in a tools folder beside the asset root. The path is tidied as text
// only, so the file need not exist yet.
std::string DefaultCurve() {
    return (std::filesystem::path(engine::AssetRoot::Get()) / ".." / "tools" / "level-curve.json")
        .lexically_normal()
        .string();
}

std::string LevelFile(const std::string& dir, int level) {
    return (std::filesystem::path(dir) / ("level " + std::to_string(level) + ".json")).string();
}

// One line per level, for people and for the report's table.
void Report(int level, const GeneratedLevel& g, const LevelPlan& plan, const std::string& file) {
    int screws = 0;
    for (const auto& l : g.level.layers)
        for (const auto& b : l.bars)
            screws += static_cast<int>(b.screws.size());
    const auto& m = g.solve.measures;
    // The same choice of area as GenerateLevel makes, so the fill is measured against the room the
    // board was laid out in.
    const BoardArea area = plan.width > 0 ? BoardArea::Band(plan.width) : BoardArea{};
    const RoomFill fill = FillOf(g.level, area, nGame::nLevel::BarShapeCatalogue::Default());
    std::printf(
        "level %d: %s family=%s screws=%d layers=%zu difficulty=%.3f loss=%.3f loss+1=%.3f loss+2=%.3f left=%.3f "
        "depth=%d "
        "fill=%.2fx%.2f covered=%.2f band=%.2f-%.2f%s states=%ld minSlots=%d "
        "forced=%d "
        "seconds=%.0f%s%s candidates=%d -> %s\n",
        level, g.inBand ? "ok" : "near", g.family.c_str(), screws, g.level.layers.size(),
        Difficulty(m, g.level.slotCount, plan.extraSlot), m.randomLossShare, m.randomLossShareExtra[0],
        m.randomLossShareExtra[1], m.randomLeftShare, m.coverDepth, fill.width, fill.height, fill.covered,
        plan.band.first, plan.band.second, plan.hard ? " hard" : "", m.statesExplored, m.minHoldingSlots, m.forcedHolds,
        m.humanSeconds, g.level.isTimeCounterLevel ? " timed=" : "",
        g.level.isTimeCounterLevel ? std::to_string(g.level.timeLimit).c_str() : "", g.candidatesTried, file.c_str());
    // Flushed per level so that progress shows at once even when the output goes to a pipe, and so
    // that a worker holds no finished line back.
    std::fflush(stdout);
}

// Generates and writes one level; 0 on success.
int One(const LevelCurve& curve, int level, const GenerateOptions& options, const std::string& file) {
    GenerateOutcome got = GenerateLevel(curve, level, options);
    if (!got.level) {
        std::printf("level %d: failed: %s\n", level, got.problem.c_str());
        std::fflush(stdout);
        return 1;
    }
    std::string problem;
    if (!WriteLevelFile(got.level->level, file, problem)) {
        std::printf("level %d: failed: %s\n", level, problem.c_str());
        return 1;
    }
    // PlanFor can be dereferenced here: GenerateLevel returns a level only after the same call
    // with the same curve and number gave a plan.
    Report(level, *got.level, *PlanFor(curve, level), file);
    return 0;
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args) {
    // Zero in level, from and to means "not given", which works because the options accept numbers
    // from 1 up. The other defaults are repeated in USAGE and in GenerateOptions, so change them
    // together.
    long level = 0, from = 0, to = 0, jobs = 1, seed = 0, candidates = 12, maxStates = 200000, measureStates = 50000;
    std::string out, curvePath = DefaultCurve();
    bool replay = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        }
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. The name a was bound before i moves, so the message still names the
        // option.
        auto value = [&](long lo, long hi, long& v) {
            if (i + 1 >= args.size() || !ParseInt(args[++i], lo, hi, v)) {
                std::cerr << "level-studio generate: " << a << " needs a whole number from " << lo << " to " << hi
                          << "\n";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--level")
            ok = value(1, 100000, level);
        else if (a == "--from")
            ok = value(1, 100000, from);
        else if (a == "--to")
            ok = value(1, 100000, to);
        else if (a == "--jobs")
            ok = value(1, 256, jobs);
        else if (a == "--seed")
            ok = value(0, 0xFFFFFFFFL, seed);
        else if (a == "--candidates")
            ok = value(1, 1000, candidates);
        else if (a == "--max-states")
            ok = value(1, 1000000000L, maxStates);
        else if (a == "--measure-states")
            ok = value(1, 1000000000L, measureStates);
        else if (a == "--no-replay")
            replay = false;
        else if ((a == "--out" || a == "--curve") && i + 1 < args.size())
            (a == "--out" ? out : curvePath) = args[++i];
        else {
            // An --out or --curve at the very end also lands here, since its branch asks for a
            // following argument.
            std::cerr << "level-studio generate: unexpected argument '" << a << "'\n" << USAGE;
            return 2;
        }
        if (!ok) return 2;
    }
    // Exactly one of the two forms must be given. With no numbers both sides of the first test are
    // false and therefore equal, which is refused; --from 5 alone fails the second test; --from 9
    // --to 5 fails the third. With --level alone from and to are both 0 and pass.
    if ((level > 0) == (from > 0 || to > 0) || (from > 0) != (to > 0) || to < from) {
        std::cerr << "level-studio generate: give either --level N or --from A --to B (A <= B)\n" << USAGE;
        return 2;
    }
    std::vector<std::string> problems;
    auto curve = LevelCurve::Load(curvePath, problems);
    if (!curve) {
        for (const auto& p : problems)
            std::cerr << p << "\n";
        return 2;
    }
    GenerateOptions options;
    // The option is capped at 0xFFFFFFFF, so the narrowing loses nothing.
    options.seed = static_cast<uint32_t>(seed);
    options.candidates = static_cast<int>(candidates);
    options.maxStates = maxStates;
    options.measureStates = measureStates;
    options.replay = replay;

    const std::string levelsDir = (std::filesystem::path(engine::AssetRoot::Get()) / "levels").string();
    if (level > 0) {
        if (!curve->RangeFor(static_cast<int>(level))) {
            std::cerr << "level-studio generate: level " << level << " is outside the curve's ranges\n";
            return 2;
        }
        return One(*curve, static_cast<int>(level), options,
                   out.empty() ? LevelFile(levelsDir, static_cast<int>(level)) : out);
    }
    // The whole batch is checked before the first fork, so a range that runs off the curve gives 2
    // with no level written.
    for (long l = from; l <= to; ++l)
        if (!curve->RangeFor(static_cast<int>(l))) {
            std::cerr << "level-studio generate: level " << l << " is outside the curve's ranges\n";
            return 2;
        }
    const std::string dir = out.empty() ? levelsDir : out;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Worker processes, each taking every J-th level: the game's runtime (and so
    // the replay) is one per process.
    std::vector<pid_t> workers;
    for (long w = 0; w < jobs; ++w) {
        // A forked child inherits a copy of the unwritten output buffer; without this flush the
        // same text could be printed by parent and child.
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) {
            // The workers already started go on and are still waited for; the missing ones are
            // noticed below by their count.
            std::perror("level-studio generate: fork");
            break;
        }
        if (pid == 0) {
            int failed = 0;
            // With levels 10 to 20 and 4 jobs, worker 1 makes 11, 15 and 19. When there are more
            // jobs than levels, the spare workers find nothing to do and exit with 0.
            for (long l = from + w; l <= to; l += jobs)
                failed += One(*curve, static_cast<int>(l), options, LevelFile(dir, static_cast<int>(l)));
            // _exit does not flush stdio, so it is done by hand. _exit is used so the child does
            // not run the exit handlers and static destructors it inherited from the parent.
            std::fflush(stdout);
            _exit(failed ? 1 : 0);
        }
        workers.push_back(pid);
    }
    // Fewer workers than jobs means a fork failed and that worker's share of the levels was not
    // made, so the batch cannot count as done.
    int status = workers.size() == static_cast<size_t>(jobs) ? 0 : 1;
    for (pid_t pid : workers) {
        int ws = 0;
        // A worker killed by a signal has no exit code and counts as a failure too. The loop goes
        // on after a failure so that each child is reaped.
        if (waitpid(pid, &ws, 0) < 0 || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0) status = 1;
    }
    std::printf("generate: levels %ld to %ld %s\n", from, to, status == 0 ? "done" : "with failures");
    return status;
}

}  // namespace studio
