#pragma once
// A level as its file describes it, before any object exists: the records the
// loader reads, the validator checks and the builder turns into the level's
// object tree. Shared by the game, the level studio and the tests. Order in
// every list is the order in the file, which is the level's order.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SafeJson.h"

namespace nGame::nLevel {

inline constexpr int LEVEL_FORMAT_VERSION = 1;
// Refused before parsing; the largest shipped level is a small fraction of this.
inline constexpr size_t MAX_LEVEL_FILE_BYTES = 1u << 20;
// A replay file: a long replay is a few thousand steps of ~40 bytes; 4 MiB is
// a hundred thousand, and steps are objects in a list, two levels deep.
inline constexpr engine::JsonLimits REPLAY_FILE_LIMITS{4u << 20, 8};

// How a bar's body is authored before play; play only ever makes it dynamic.
enum class BarBodyType { Kinematic, Dynamic, Static };

// A screw with its blockers. Cross-references name other screws by id; 0 is none.
struct ScrewDef {
    int id = 0;
    engine::Vector2 position;  // world
    int color = 0;             // eColorType
    int shape = 0;             // eScrewShape
    float scale = 1.0f;
    bool isIce = false;
    bool isShutter = false;
    bool isShutterOpening = false;  // true: the shutter starts open
    bool isBomb = false;
    int bombCounter = 0;
    int linkScrew = 0;             // rope partner
    std::vector<int> chainScrews;  // on a chain master: the screws chained to it
    int keyScrew = 0;              // on a locked screw: the screw that carries its key
    int swapScrew = 0;             // swap-wire partner (authored on one side only)
    bool isHidden = false;
    int layer = -1;  // special levels: the screw's authored layer order
};

struct BarDef {
    std::string shape;  // catalogue name; empty for a rectangle bar
    bool isRectShape = false;
    engine::Vector2 pointA{-1, 0}, pointB{1, 0};  // rectangle bars: world end points
    float xPadding = 1.08f;
    float yPadding = 1.08f;
    engine::Vector2 position;  // world; rectangle bars take the midpoint of their end points
    float rotation = 0;        // degrees about z; rectangle bars take their end points' angle
    engine::Vector2 scale{1, 1};
    BarBodyType body = BarBodyType::Kinematic;
    bool isUpdateCollider = true;  // polygon from the shape; false: a box of the drawn size
    float thickness = 0.09f;
    float rotate = 0;
    std::vector<int> groupIds;  // special levels
    std::vector<ScrewDef> screws;
};

struct LayerDef {
    int layerOrder = 0;
    int barColor = 0;  // wood variant of every bar on the layer
    std::vector<BarDef> bars;
};

// One colour box of the queue: its colour and one shape per slot.
struct ScrewBoxData {
    int screwId = 0;
    std::vector<int> shapes;
    int count() const { return static_cast<int>(shapes.size()); }
    std::string ScrewColor() const;
};

// Special levels: the bars of a group are pinned by the group's screws.
struct LevelGroupDef {
    int groupID = 0;
    std::vector<ScrewDef> screws;
};

struct LevelDef {
    int version = LEVEL_FORMAT_VERSION;
    bool isSpecial = false;
    bool isLevelHard = false;
    bool isTimeCounterLevel = false;
    int timeLimit = 0;
    int slotCount = 5;
    std::vector<ScrewBoxData> boxes;
    std::vector<LayerDef> layers;
    std::vector<LevelGroupDef> groups;
    std::string banner;  // special levels: the offer popup's sprite key
    int backgroundIdx = -1;
};

}  // namespace nGame::nLevel
