#pragma once
// The difficulty curve of the shipped levels (tools/level-curve.json): per
// range of levels the screws, layers, holding slots, layout families,
// blockers and difficulty band, plus the saw-tooth, the hard rows and the
// timed levels. `PlanFor` turns it into what the generator needs for one level.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio {

using IntRange = std::pair<int, int>;       // both ends included
using BandRange = std::pair<float, float>;  // share of random play-outs that lose

// The blocker names of the curve file, in the order the generator adds them.
inline const std::vector<std::string> CURVE_BLOCKERS = {"rope", "ice",   "shutter", "bomb",
                                                        "lock", "chain", "hidden",  "swap"};
inline const std::vector<std::string> CURVE_FAMILIES = {"lesson", "planks",   "frames", "fans",
                                                        "plates", "mirrored", "stacks"};

struct CurveRange {
    int from = 1, to = 1;
    IntRange screws{6, 9};
    IntRange layers{2, 2};
    int slots = 5;
    BandRange band{0, 1};
    std::vector<std::string> families;
    std::map<std::string, IntRange> blockers;
    std::string coloring = "depth";  // "depth", "layers" or "either"
    int group = 3;                   // depth colouring: screws of similar depth sharing boxes
    IntRange stars{0, 0};            // star-shaped slots
    float width = 0;                 // of the board's room (BoardArea::Band); 0: the first levels' small room
};

// The widest room: the validator's board half width on the narrowest screen, with a margin.
inline constexpr float MAX_BOARD_WIDTH = 13.6f;

struct CurveTimed {
    int from = 0;  // 0: no timed levels
    int every = 10;
    int at = 5;  // level % every == at % every
    float timeSlack = 0.6f;
};

struct LevelCurve {
    std::vector<float> sawTooth;  // band shift by (level - 1) % size
    BandRange hardBand{0.45f, 0.9f};
    std::vector<int> hardLevels;  // 1-based rows of the level table marked hard
    CurveTimed timed;
    // From this level on the difficulty also counts the random play-outs lost
    // with one and two holding slots more (0: never).
    int extraSlotFrom = 0;
    std::vector<CurveRange> ranges;

    // Parses curve text. Problems are reported as "SOURCE: FIELD: what is wrong";
    // `hardTable` is the level table's text (the rows marked hard), or empty.
    static std::optional<LevelCurve> Parse(std::string_view text, const std::string& source, std::string_view hardTable,
                                           std::vector<std::string>& problems);
    // Reads the file and the level table it names (relative to the curve file).
    static std::optional<LevelCurve> Load(const std::string& path, std::vector<std::string>& problems);

    const CurveRange* RangeFor(int level) const;
    bool IsHard(int level) const;
    bool IsTimed(int level) const;
};

// What one level is to be.
struct LevelPlan {
    int level = 1;
    IntRange screws;
    IntRange layers;
    int slots = 5;
    BandRange band;
    bool hard = false;
    bool timed = false;
    float timeSlack = 0.6f;
    std::vector<std::string> families;
    std::map<std::string, IntRange> blockers;
    std::string coloring = "depth";
    int group = 3;
    IntRange stars{0, 0};
    float width = 0;
    bool extraSlot = false;
};

std::optional<LevelPlan> PlanFor(const LevelCurve& curve, int level);

}  // namespace studio
