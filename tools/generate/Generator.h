#pragma once
// Makes one shipped level from the curve: lays out boards from the level's
// families, colours them, builds their boxes and adds their blockers with the
// authoring operations, and keeps the first candidate that validates, is
// solved, wins in replay and whose measured difficulty falls in the level's
// band (or, failing that, the solved one nearest the band). Everything is
// drawn from the level number and the seed, so a run is repeatable.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"
#include "generate/LevelCurve.h"
#include "solver/Solver.h"

namespace studio {

struct GenerateOptions {
    uint32_t seed = 0;
    int candidates = 12;  // boards measured before the nearest one is taken
    long maxStates = 200000;
    long measureStates = 50000;  // of each search that measures a solved board
    bool replay = true;          // prove the solution in the real game before keeping a board
};

struct GeneratedLevel {
    nGame::nLevel::LevelDef level;
    SolveResult solve;
    std::string family;
    bool inBand = false;
    int candidatesTried = 0;
};

struct GenerateOutcome {
    std::optional<GeneratedLevel> level;
    std::string problem;  // why nothing came out
};

GenerateOutcome GenerateLevel(const LevelCurve& curve, int levelNumber, const GenerateOptions& options);

// Why a board is outside its level's screw or layer range, or empty.
std::string OutsideCurve(const nGame::nLevel::LevelDef& level, const LevelPlan& plan);

// The seed of one candidate of one level: a mix of the three, stable across platforms.
uint32_t CandidateSeed(int levelNumber, uint32_t seed, int candidate);

// The difficulty the band is measured in, 0 to 1: half the share of random
// play-outs that lose (how easily a careless player gets stuck), half the
// holding slots the best line needs out of those the level has (how tight
// the best play is).
// With `extraSlot` (the bigger boards) the careless player's part is half the
// mean of the losses at the level's own slots and with one and two more, half
// how much of the board a careless line leaves; and a quarter of the whole is
// how deep the cover goes (COVER_DEPTH_FULL bars one after another counting
// in full), since a random line loses nearly every big board and the fewest
// slots hardly grow with the board, while the depth of what hides what does.
inline constexpr double COVER_DEPTH_FULL = 6;
inline double Difficulty(const SolveMeasures& m, int slotCount, bool extraSlot = false) {
    double tight = m.minHoldingSlots > 0 && slotCount > 0 ? static_cast<double>(m.minHoldingSlots) / slotCount : 0;
    if (!extraSlot) return 0.5 * m.randomLossShare + 0.5 * std::min(1.0, tight);
    double careless =
        0.5 * (m.randomLossShare + m.randomLossShareExtra[0] + m.randomLossShareExtra[1]) / 3 + 0.5 * m.randomLeftShare;
    double depth = std::min(1.0, m.coverDepth / COVER_DEPTH_FULL);
    return 0.5 * careless + 0.25 * std::min(1.0, tight) + 0.25 * depth;
}

}  // namespace studio
