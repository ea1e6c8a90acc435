/*
 * Runs the validate command: it reads the arguments in order, then puts each named file through up
 * to three stages that share one list of problems. ReadLevel parses the file, Validate applies the
 * rules for loading and fair play, and CurveProblem compares the level with the optional curve. A
 * file passes only if that list stays empty, so a failed read has to leave its reason there.
 * Reports go to standard output and argument or curve errors to standard error.
 */
#include "validate/ValidateCommand.h"

#include <cstdio>

#include "generate/Generator.h"
#include "studio/LevelFiles.h"
#include "validate/Validate.h"

namespace studio {

namespace {

void ValidateUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: level-studio validate [--level-number N] FILE...\n"
                 "  Checks each level as the game's loader does, and for fairness: level 1's\n"
                 "  first screw free, a bar for the hammer's lesson on its unlock level, taps\n"
                 "  that pick the screw tapped, no half-hidden screw, holes the wood can draw,\n"
                 "  the board inside its room on screen. One line per level, its problems\n"
                 "  indented below it, then a summary:\n"
                 "    FILE: ok | FILE: N problem(s)\n"
                 "    validate: ok=A failed=B\n"
                 "  --level-number N  the level's number for the rules of particular levels\n"
                 "                    (default: N of a file named \"level N.json\", else none)\n"
                 "  --curve FILE      also check each numbered level's screws and layers\n"
                 "                    against that level curve (tools/level-curve.json)\n"
                 "  exit status: 0 every level passed; 1 some level failed; 2 bad arguments\n");
}

}  // namespace

// Problems are printed only when no curve comes back; the empty result is then the caller's signal
// to stop. The command name is used only as the message prefix.
std::optional<LevelCurve> LoadCurveOption(const std::string& command, const std::string& path) {
    std::vector<std::string> problems;
    auto curve = LevelCurve::Load(path, problems);
    if (!curve)
        for (const auto& p : problems)
            std::fprintf(stderr, "level-studio %s: %s\n", command.c_str(), p.c_str());
    return curve;
}

std::string CurveProblem(const std::optional<LevelCurve>& curve, const nGame::nLevel::LevelDef& level, int number) {
    // An empty string means nothing to report, so special levels and numbers of 0 or below pass
    // without a curve lookup.
    if (!curve || number <= 0 || level.isSpecial) return {};
    auto plan = PlanFor(*curve, number);
    if (!plan) return "the level curve has no range for level " + std::to_string(number);
    std::string off = OutsideCurve(level, *plan);
    return off.empty() ? off : "level " + std::to_string(number) + ": " + off;
}

int RunValidate(const std::vector<std::string>& args) {
    // -1 marks the option as not given, since 0 is a value the user may pass.
    long number = -1;
    std::vector<std::string> files;
    std::optional<LevelCurve> curve;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            ValidateUsage(stdout);
            return 0;
        } else if (a == "--level-number" && i + 1 < args.size()) {
            if (!ParseWhole(args[++i], 0, 1000000, number)) {
                std::fprintf(stderr, "level-studio validate: --level-number: bad value '%s'\n", args[i].c_str());
                return EXIT_USAGE;
            }
        } else if (a == "--curve" && i + 1 < args.size()) {
            if (!(curve = LoadCurveOption("validate", args[++i]))) return EXIT_USAGE;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "level-studio validate: unknown or incomplete option '%s'\n", a.c_str());
            ValidateUsage(stderr);
            return EXIT_USAGE;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        ValidateUsage(stderr);
        return EXIT_USAGE;
    }
    int ok = 0, failed = 0;
    for (const std::string& file : files) {
        std::vector<std::string> problems;
        if (auto level = ReadLevel(file, problems)) {
            // An explicit number applies to every file and overrides its name: with --level-number
            // 0, "level 7.json" gets n = 0, which also skips its curve check.
            int n = number >= 0 ? static_cast<int>(number) : LevelNumberFromPath(file);
            for (auto& p : Validate(*level, n)) {
                // Validate is not given the path, so it is filled in before the problem is turned
                // into text.
                p.file = file;
                problems.push_back(p.ToString());
            }
            if (std::string off = CurveProblem(curve, *level, n); !off.empty()) problems.push_back(file + ": " + off);
        }
        if (problems.empty()) {
            ++ok;
            std::printf("%s: ok\n", file.c_str());
            continue;
        }
        ++failed;
        std::printf("%s: %zu problem(s)\n", file.c_str(), problems.size());
        for (const auto& p : problems)
            std::printf("  %s\n", p.c_str());
    }
    std::printf("validate: ok=%d failed=%d\n", ok, failed);
    return failed ? 1 : 0;
}

}  // namespace studio
