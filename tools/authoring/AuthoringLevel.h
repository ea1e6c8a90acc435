#pragma once
// What every authoring operation shares: the level's screws as the editor
// collects them, the game layers they sit on, the one shuffle, and the outcome
// an operation hands back. Operations change a LevelDef in place and take the
// random stream they draw from, so a seed gives the same level every time.
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace studio::authoring {

using nGame::nLevel::LevelDef;
using nGame::nLevel::ScrewDef;

// What an operation did. When it refuses (`error` set) the level is as it was.
struct Outcome {
    std::string error;
    std::vector<std::string> log;  // its log lines, in order
    bool Ok() const { return error.empty(); }
    static Outcome Fail(std::string message) { return Outcome{std::move(message), {}}; }
};

// Every screw of the level in level order: the bars' screws layer by layer,
// then the screws of a special level's groups.
std::vector<ScrewDef*> CollectScrews(LevelDef& level);
std::vector<const ScrewDef*> CollectScrews(const LevelDef& level);

// The screws of each game layer, indexed like `level.layers`. A group screw of
// a special level belongs to the first layer whose order is its `layer`.
std::vector<std::vector<ScrewDef*>> ScrewsByLayer(LevelDef& level);

// Layer indexes sorted by layer order, highest first; equal orders keep file order.
std::vector<int> LayersHighestFirst(const LevelDef& level);

// Fisher-Yates: for m from the length down to 2, swap the element at a random
// index below m with the one at m - 1. Shorter lists draw nothing.
template <typename T>
void Shuffle(std::vector<T>& list, engine::RandomStream& rng) {
    for (int m = static_cast<int>(list.size()); m >= 2; --m) {
        int k = rng.Range(0, m);
        std::swap(list[k], list[m - 1]);
    }
}

// Runs `op` on a copy and keeps the copy only when it succeeds, so a refusal
// halfway through never leaves half an edit behind.
template <typename Op>
Outcome Transact(LevelDef& level, Op&& op) {
    LevelDef work = level;
    Outcome out = op(work);
    if (out.Ok()) level = std::move(work);
    return out;
}

}  // namespace studio::authoring
