/*
 * Searches for one level by drawing seeded candidates and passing each through a row of checks. A
 * candidate is laid out, measured against the plan, decorated, validated twice and solved; any
 * failure records its reason in lastProblem and moves on to the next candidate. The first solved
 * board inside the difficulty band that also wins in replay ends the search. The other solved
 * boards are kept with their distance from the band, and when the search ends without a winner
 * they are replayed from the nearest outwards.
 */
#include "generate/Generator.h"

#include <algorithm>
#include <cmath>

#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelValidator.h"
#include "generate/BoardLayout.h"
#include "generate/Decorate.h"
#include "replay/StudioReplay.h"
#include "validate/Validate.h"

namespace studio {

namespace {

// Layout tries within one candidate, before the candidate is given up.
constexpr int LAYOUT_ATTEMPTS = 15;
constexpr int EXTRA_ROUNDS = 4;

// Rounded up to whole multiples of 5 seconds.
int TimeLimitFor(double humanSeconds, float slack) {
    // A smaller slack gives more time: 61 seconds at slack 0.5 is 122, which rounds up to 125. The
    // lower bound on slack keeps the division away from zero, and no limit goes below 10 seconds.
    double limit = humanSeconds / std::max(0.05f, slack);
    return std::max(10, static_cast<int>(std::ceil(limit / 5.0)) * 5);
}

// Both ends belong to the band, and inside it the result is exactly 0, which GenerateLevel relies
// on when it compares with ==. Outside, 0.75 against a band of 0.25 to 0.5 gives 0.25.
double BandDistance(double d, BandRange band) {
    if (d < band.first) return band.first - d;
    if (d > band.second) return d - band.second;
    return 0;
}

// Plays the solution in the real headless game; a board ships only when it wins there.
bool Replays(const GeneratedLevel& candidate, std::string& problem) {
    ReplayOutcome replay = ReplaySolution(candidate.level, candidate.solve.solution);
    if (!replay.won) problem = "replay: " + replay.outcome + (replay.detail.empty() ? "" : " (" + replay.detail + ")");
    return replay.won;
}

// Range leaves out its upper end, so 1 is added to make the pair inclusive: {2, 4} can give 2, 3
// or 4.
int Between(engine::RandomStream& random, IntRange r) {
    return random.Range(r.first, r.second + 1);
}

}  // namespace

std::string OutsideCurve(const nGame::nLevel::LevelDef& level, const LevelPlan& plan) {
    int screws = 0;
    for (const auto& l : level.layers)
        for (const auto& b : l.bars)
            screws += static_cast<int>(b.screws.size());
    const int layers = static_cast<int>(level.layers.size());
    auto range = [](IntRange r) { return std::to_string(r.first) + " to " + std::to_string(r.second); };
    // Tested against the plan, not the curve's raw range, so a hard level or a breather is held to
    // its narrowed numbers. Screws come first, and only the first mismatch is reported.
    if (screws < plan.screws.first || screws > plan.screws.second)
        return std::to_string(screws) + " screws, outside the curve's " + range(plan.screws);
    if (layers < plan.layers.first || layers > plan.layers.second)
        return std::to_string(layers) + " layers, outside the curve's " + range(plan.layers);
    return {};
}

uint32_t CandidateSeed(int levelNumber, uint32_t seed, int candidate) {
    // A 32-bit mix (the finaliser of a well-known hash), so nearby inputs spread apart.
    uint32_t h = static_cast<uint32_t>(levelNumber) * 0x9E3779B1u ^ seed * 0x85EBCA77u ^
                 static_cast<uint32_t>(candidate) * 0xC2B2AE3Du;
    // Multiplying carries bits only upwards, so the shifts fold the high bits back into the low
    // ones between the steps. Unsigned arithmetic wraps by definition. Changing a constant here
    // redraws the levels of every existing seed.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

GenerateOutcome GenerateLevel(const LevelCurve& curve, int levelNumber, const GenerateOptions& options) {
    GenerateOutcome out;
    auto plan = PlanFor(curve, levelNumber);
    if (!plan) {
        out.problem = "level " + std::to_string(levelNumber) + " is outside the curve's ranges";
        return out;
    }
    const auto& shapes = nGame::nLevel::BarShapeCatalogue::Default();
    std::optional<GeneratedLevel> best;
    // Holds the solved boards of all rounds for the fallback after the loop.
    std::vector<std::pair<double, GeneratedLevel>> solvedBoards;  // distance from the band, board
    std::string lastProblem = "no board could be laid out";
    int tried = 0;
    // A level none of whose boards made it draws more, up to four times as many.
    for (int c = 0; c < options.candidates * EXTRA_ROUNDS; ++c) {
        // Looked at only where a new round starts: with 12 candidates that is at c 12, 24 and 36.
        // One solved board, even far from the band, is enough to stop the extra rounds.
        if (c >= options.candidates && (c % options.candidates) == 0 && (best || !solvedBoards.empty())) break;
        // Each candidate has its own stream, so one that is skipped or fails early does not shift
        // the random numbers of those after it. Within a candidate the order of the draws matters:
        // adding or moving one changes the boards a seed gives.
        engine::RandomStream random(CandidateSeed(levelNumber, options.seed, c));
        // The families take turns from level to level, and from candidate to candidate.
        const std::string& family = plan->families[static_cast<size_t>(levelNumber + c) % plan->families.size()];
        // Grids of plates lay out most easily and would crowd out the rest: in the
        // first round they are drawn only on their own levels.
        if (family == "plates" && c > 0 && c < options.candidates && plan->families.size() > 1 &&
            plan->families[static_cast<size_t>(levelNumber) % plan->families.size()] != "plates")
            continue;
        LayoutRequest request;
        request.family = family;
        request.screwsMin = plan->screws.first;
        request.screwsMax = plan->screws.second;
        request.layers = Between(random, plan->layers);
        // Other families come out symmetric two times in three, as the draw gives 0, 1 or 2. The
        // mirrored family skips the draw.
        request.symmetric = family == "mirrored" || random.Range(0, 3) > 0;
        if (plan->width > 0) request.area = BoardArea::Band(plan->width);
        std::optional<nGame::nLevel::LevelDef> board;
        // The stream runs on from attempt to attempt, so each one starts from different numbers.
        for (int a = 0; a < LAYOUT_ATTEMPTS && !board; ++a)
            board = LayOutBoard(request, random, shapes);
        if (!board) {
            lastProblem = "no " + family + " board with " + std::to_string(plan->screws.first) + " to " +
                          std::to_string(plan->screws.second) + " screws";
            continue;
        }
        if (std::string off = OutsideCurve(*board, *plan); !off.empty()) {
            lastProblem = off;
            continue;
        }
        // Counts only boards that were laid out within the plan's ranges, so it can be lower than
        // the number of candidates gone through.
        ++tried;
        nGame::nLevel::LevelDef& level = *board;
        level.slotCount = plan->slots;
        level.isLevelHard = plan->hard;

        std::map<std::string, int> blockers;
        // A range that starts at 0 can draw 0; the blocker is then left out of the map.
        for (const auto& [name, range] : plan->blockers)
            if (int n = Between(random, range); n > 0) blockers[name] = n;
        std::string problem;
        ColouringPlan colouring;
        // "either" is settled by an even draw per candidate, so one level may try both ways. The
        // draw is made only for that setting.
        colouring.byDepth = plan->coloring == "depth" || (plan->coloring == "either" && random.Range(0, 2) == 0);
        // Larger groups make the order of colours harder to follow, so a hard level with group 3
        // uses 6.
        colouring.group = plan->group + (plan->hard ? 3 : 0);
        colouring.stars = Between(random, plan->stars);
        if (!DecorateBoard(level, colouring, blockers, random, problem)) {
            lastProblem = problem;
            continue;
        }
        // Done before the checks and the solver, so they see the colours the level will ship with.
        if (levelNumber == 1) MatchFirstScrewToFirstBox(level);

        // The loader's own checks first: blockers drawn at random can pair up in ways it refuses.
        nGame::nLevel::LevelProblems loaderProblems;
        nGame::nLevel::LevelValidator::Validate(level, "level " + std::to_string(levelNumber), shapes, loaderProblems);
        if (!loaderProblems.empty()) {
            lastProblem = "loader: " + loaderProblems.front().ToString();
            continue;
        }
        if (auto problems = Validate(level, levelNumber); !problems.empty()) {
            lastProblem = "validate: " + problems.front().ToString();
            continue;
        }
        SolveOptions so;
        so.maxStates = options.maxStates;
        so.measureStates = options.measureStates;
        // The lowest bit is set so that the solver's seed cannot be zero.
        so.seed = CandidateSeed(levelNumber, options.seed, c) | 1u;
        SolveResult solved = Solve(level, so);
        if (solved.status != SolveStatus::Solved) {
            lastProblem = std::string("solve: ") + StatusName(solved.status) +
                          (solved.reason.empty() ? "" : " (" + solved.reason + ")");
            continue;
        }
        // The limit comes from the play time measured on the untimed board, so the first solve has
        // to come before it. The board is then solved again, because the limit is now part of the
        // level.
        if (plan->timed) {
            level.isTimeCounterLevel = true;
            level.timeLimit = TimeLimitFor(solved.measures.humanSeconds, plan->timeSlack);
            SolveOptions again = so;
            again.measure = false;
            SolveResult timed = Solve(level, again);
            if (timed.status != SolveStatus::Solved) {
                lastProblem = "solve (timed): " + std::string(StatusName(timed.status));
                continue;
            }
            // The second solve was told not to measure, so the first one's measures are carried
            // over for the difficulty and the report. The solution kept for replay is the timed
            // one.
            timed.measures = solved.measures;
            solved = std::move(timed);
        }
        const double distance = BandDistance(Difficulty(solved.measures, level.slotCount, plan->extraSlot), plan->band);
        solvedBoards.push_back({distance, GeneratedLevel{level, solved, family, distance == 0, 0}});
        // One in the band ends the search if the real game agrees it wins.
        if (distance == 0 && (!options.replay || Replays(solvedBoards.back().second, lastProblem))) {
            best = std::move(solvedBoards.back().second);
            break;
        }
        // Reached with distance 0 only when the replay did not win. The board is dropped so that
        // the fallback does not play it a second time.
        if (distance == 0) solvedBoards.pop_back();
    }
    // The stable sort leaves boards at equal distance in the order they were drawn, which keeps
    // the choice repeatable for a seed.
    if (!best) {
        // Otherwise the nearest to the band whose solution wins in the real game.
        std::stable_sort(solvedBoards.begin(), solvedBoards.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [distance, candidate] : solvedBoards)
            if (!options.replay || Replays(candidate, lastProblem)) {
                best = std::move(candidate);
                break;
            }
    }
    if (!best) {
        // Only the latest reason is kept, so the message tells why one candidate failed, not why
        // each of them did.
        out.problem = "level " + std::to_string(levelNumber) + ": no candidate kept; last: " + lastProblem;
        return out;
    }
    best->candidatesTried = tried;
    out.level = std::move(best);
    return out;
}

}  // namespace studio
