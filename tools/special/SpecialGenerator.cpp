#include "special/SpecialGenerator.h"

#include <algorithm>
#include <map>

#include "authoring/Authoring.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelReader.h"
#include "replay/StudioReplay.h"
#include "special/SpecialLayout.h"
#include "validate/Validate.h"

namespace studio::special {

using nGame::nLevel::LevelDef;

namespace {

// The most holding slots the best line of play may need.
constexpr int MAX_HOLDING_SLOTS_NEEDED = 2;

// One stream per attempt, so an attempt's board does not depend on how many
// numbers the attempts before it drew.
uint32_t AttemptSeed(int number, uint32_t seed, int attempt) {
    uint32_t h = seed * 2654435761u;
    h ^= static_cast<uint32_t>(attempt) * 40503u + static_cast<uint32_t>(number) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// The level exactly as its file will read back: what is checked is what ships.
bool RoundTrip(LevelDef& level, std::string* why) {
    auto read = nGame::nLevel::LevelReader::Read(LevelWriter::Write(level), "special",
                                                 nGame::nLevel::BarShapeCatalogue::Default());
    if (!read.Ok()) {
        if (why) *why = read.problems.empty() ? "does not read back" : read.problems.front().ToString();
        return false;
    }
    level = std::move(*read.level);
    return true;
}

}  // namespace

bool MakeCandidate(int number, uint32_t seed, int attempt, LevelDef& out, std::string* why) {
    engine::RandomStream rng(AttemptSeed(number, seed, attempt));
    std::vector<FigureBar> figure = Figure(number, rng);
    if (figure.empty()) {
        if (why) *why = "no special level " + std::to_string(number);
        return false;
    }
    LevelDef level;
    if (!BuildBoard(figure, ScrewBudget(number), rng, level, why)) return false;
    level.banner = BannerKey(number);
    level.backgroundIdx = BackgroundIndex(number);
    // The editor's way for an easy level: boxes first, then the screws freed
    // soonest fill the head of the queue, three of like depth at a time.
    size_t screws = 0;
    for (const auto& g : level.groups)
        screws += g.screws.size();
    std::string sortData;
    for (size_t i = 0; i < screws; i += 3)
        sortData += (sortData.empty() ? "" : ",") + std::to_string(std::min<size_t>(3, screws - i));
    authoring::Outcome o = authoring::RandomBoxData(level, rng);
    if (o.Ok()) o = authoring::BoxDataToScrewColor(level, sortData, rng);
    if (!o.Ok()) {
        if (why) *why = o.error;
        return false;
    }
    if (!RoundTrip(level, why)) return false;
    out = std::move(level);
    return true;
}

double MaxRandomLossShare(int number) {
    static const double caps[SPECIAL_LEVEL_COUNT] = {0.15, 0.25, 0.25, 0.3, 0.3, 0.35};
    return number >= 1 && number <= SPECIAL_LEVEL_COUNT ? caps[number - 1] : 0;
}

SpecialResult GenerateSpecial(const SpecialOptions& options) {
    SpecialResult result;
    if (options.number < 1 || options.number > SPECIAL_LEVEL_COUNT) {
        result.error = "no special level " + std::to_string(options.number) + " (1 to " +
                       std::to_string(SPECIAL_LEVEL_COUNT) + ")";
        return result;
    }
    const double maxShare =
        options.maxRandomLossShare >= 0 ? options.maxRandomLossShare : MaxRandomLossShare(options.number);
    std::map<std::string, int> turnedDown;
    // Counted by kind: the numbers in a reason (screw ids, distances) would split one kind into many.
    auto refuse = [&](std::string why) {
        for (char& c : why)
            if (c >= '0' && c <= '9') c = '#';
        ++turnedDown[why];
    };
    struct Candidate {
        LevelDef level;
        SolveResult solved, measured;
        int attempt;
    };
    std::vector<Candidate> fair;
    auto easier = [](const Candidate& x, const Candidate& y) {
        return x.measured.measures.randomLossShare < y.measured.measures.randomLossShare;
    };
    for (int attempt = 0; attempt < options.attempts && int(fair.size()) < options.candidates; ++attempt) {
        Candidate c{LevelDef{}, {}, {}, attempt};
        std::string why;
        if (!MakeCandidate(options.number, options.seed, attempt, c.level, &why)) {
            refuse("layout: " + why);
            continue;
        }
        auto problems = Validate(c.level, 0);
        if (!problems.empty()) {
            refuse("validate: " + problems.front().message);
            continue;
        }
        // The same search `verify` runs, so the solution replayed here is the one CI replays.
        SolveOptions plain;
        plain.measure = false;
        c.solved = Solve(c.level, plain);
        if (c.solved.status != SolveStatus::Solved) {
            refuse(std::string("solve: ") + StatusName(c.solved.status));
            continue;
        }
        c.measured = Solve(c.level);
        const SolveMeasures& m = c.measured.measures;
        // Forgiving for a player who watches the boxes: won with few holding slots, none forced.
        if (c.measured.status != SolveStatus::Solved || m.minHoldingSlots < 0 ||
            m.minHoldingSlots > MAX_HOLDING_SLOTS_NEEDED || m.forcedHolds != 0) {
            refuse("too hard");
            continue;
        }
        fair.push_back(std::move(c));
        if (fair.back().measured.measures.randomLossShare <= maxShare) break;
    }
    // The easiest of the fair boards whose solution wins in the game.
    std::stable_sort(fair.begin(), fair.end(), easier);
    for (Candidate& c : fair) {
        if (options.replay) {
            ReplayOutcome played = ReplaySolution(c.level, c.solved.solution);
            if (!played.won) {
                refuse("replay: " + played.outcome);
                continue;
            }
        }
        result.ok = true;
        result.level = std::move(c.level);
        result.solution = c.solved.solution;
        result.measures = c.measured.measures;
        result.attempt = c.attempt;
        break;
    }
    for (const auto& [why, count] : turnedDown)
        result.reasons += (result.reasons.empty() ? "" : "; ") + std::to_string(count) + " x " + why;
    if (!result.ok) result.error = "no board of " + std::to_string(options.attempts) + " attempts passed";
    return result;
}

}  // namespace studio::special
