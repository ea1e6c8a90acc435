#pragma once
// The boards of the special levels: each of the six has its own figure (a
// wheel, a lattice, a hexagon, two bridges, a star of two triangles, a
// snowflake), laid out as straight bars on layers, with a group screw on every
// spot where it can pin all the bars of its group beneath it at once. The
// seed varies the figure's turn, proportions and which screws sit deep.
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace studio::special {

inline constexpr int SPECIAL_LEVEL_COUNT = 6;

// A bar of a figure before it becomes a level: a rectangle between two points.
struct FigureBar {
    engine::Vector2 a, b;
    int layer = 0;
    std::vector<int> groups;  // the groups whose screws may pin it
};

// The figure of special level `number` (1 to 6), with the seed's variations.
std::vector<FigureBar> Figure(int number, engine::RandomStream& rng);

// Turns a figure into an uncoloured special level: bars on their layers, a
// screw wherever the figure's bars meet or end (kept apart far enough to tap),
// each given a layer that pins every bar of its group under it there, and
// trimmed to a multiple of three screws, and towards `budget` screws where
// free ends can go. False with `why` when the seed's choices leave a bar held
// by fewer than two screws, or screws too few.
bool BuildBoard(const std::vector<FigureBar>& figure, size_t budget, engine::RandomStream& rng,
                nGame::nLevel::LevelDef& out, std::string* why);

// How many screws special level `number` aims at: about as many taps as the
// normal levels around its slot.
size_t ScrewBudget(int number);

// The offer popup's banner and the backdrop index of special level `number`.
std::string BannerKey(int number);
int BackgroundIndex(int number);

}  // namespace studio::special
