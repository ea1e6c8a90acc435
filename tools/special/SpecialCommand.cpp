/*
 * Turns a command line into one generated level and a one-line summary of it. The arguments are
 * parsed into a SpecialOptions, GenerateSpecial does the search, and LevelWriter renders the kept
 * board to a file or to standard output. Parsing finishes before any search starts, so a bad
 * argument costs no work and leaves no file.
 */
#include "special/SpecialCommand.h"

#include <cstdio>
#include <iostream>

#include "authoring/LevelWriter.h"
#include "special/SpecialGenerator.h"
#include "special/SpecialLayout.h"
#include "studio/LevelFiles.h"

namespace studio {

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake. The defaults 1 and 400 are plain text here and must be kept in step with
// SpecialOptions; only the level count is filled in.
void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: level-studio special --number K [--seed S] [--attempts N] [--max-loss P] [--out FILE]\n"
                 "  Makes special level K (1 to %d): lays out its figure of bars pinned by\n"
                 "  groups, colours it and builds its boxes, and keeps the first board that\n"
                 "  validates, solves, stays easy and whose solution wins in the headless game.\n"
                 "    special: number=K seed=S attempt=A screws=N taps=T loss_share=L min_slots=M\n"
                 "  --seed S      the layout's seed (1); the same seed gives the same level\n"
                 "  --attempts N  boards to try (400)\n"
                 "  --max-loss P  the most random lines of play that may lose, in percent\n"
                 "                (the default follows the normal levels around its slot)\n"
                 "  --out FILE    where to write the level (standard output otherwise)\n"
                 "  exit status: 0 written; 1 no board passed or the file could not be written;\n"
                 "  2 bad arguments\n",
                 special::SPECIAL_LEVEL_COUNT);
}

}  // namespace

int RunSpecial(const std::vector<std::string>& args) {
    special::SpecialOptions options;
    // The number starts at 0, below the accepted range, to mean "not given".
    long number = 0, seed = 1, attempts = options.attempts;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        // An option in last place has no value, so ok starts false, every value branch is skipped
        // and the final else rejects it. A repeated option overwrites the earlier one.
        bool ok = i + 1 < args.size();
        if (ok && a == "--number")
            ok = ParseWhole(args[++i], 1, special::SPECIAL_LEVEL_COUNT, number);
        else if (ok && a == "--seed")
            ok = ParseWhole(args[++i], 0, 4294967295l, seed);
        else if (ok && a == "--attempts")
            ok = ParseWhole(args[++i], 1, 100000, attempts);
        else if (ok && a == "--max-loss") {
            long percent = 0;
            ok = ParseWhole(args[++i], 0, 100, percent);
            // 25 becomes 0.25. Without the option the field stays negative, which selects the
            // level's own cap, so an explicit 0 is not the same as leaving it out.
            options.maxRandomLossShare = percent / 100.0;
        } else if (ok && a == "--out")
            out = args[++i];
        else
            ok = false;
        // The reference still names the option here, even after the index has moved on to its
        // value.
        if (!ok) {
            std::fprintf(stderr, "level-studio special: bad or incomplete option '%s'\n", a.c_str());
            Usage(stderr);
            return EXIT_USAGE;
        }
    }
    if (number == 0) {
        std::fprintf(stderr, "level-studio special: --number is required\n");
        Usage(stderr);
        return EXIT_USAGE;
    }
    options.number = static_cast<int>(number);
    options.seed = static_cast<uint32_t>(seed);
    options.attempts = static_cast<int>(attempts);
    special::SpecialResult r = special::GenerateSpecial(options);
    // Printed on success too, since boards may be turned down before one is kept.
    if (!r.reasons.empty()) std::fprintf(stderr, "turned down: %s\n", r.reasons.c_str());
    if (!r.ok) {
        std::fprintf(stderr, "level-studio special: %s\n", r.error.c_str());
        return 1;
    }
    size_t screws = 0;
    for (const auto& g : r.level.groups)
        screws += g.screws.size();
    char line[256];
    // The attempt is 0-based, and loss_share is a fraction, unlike the percentage --max-loss
    // takes.
    std::snprintf(line, sizeof line,
                  "special: number=%ld seed=%ld attempt=%d screws=%zu taps=%zu loss_share=%.2f min_slots=%d\n", number,
                  seed, r.attempt, screws, r.solution.size(), r.measures.randomLossShare, r.measures.minHoldingSlots);
    // Standard output carries the level alone here, so the summary goes to standard error and a
    // redirected level stays readable.
    if (out.empty()) {
        std::cout << LevelWriter::Write(r.level);
        std::fputs(line, stderr);
        return 0;
    }
    std::string error;
    if (!LevelWriter::WriteFile(out, r.level, &error)) {
        std::fprintf(stderr, "level-studio special: %s\n", error.c_str());
        return 1;
    }
    std::fputs(line, stdout);
    return 0;
}

}  // namespace studio
