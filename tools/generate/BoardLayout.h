#pragma once
// Lays out a board: the layers, their bars and where the screws go, before
// any colour or blocker. Every layout family builds bars at tidy angles inside
// the board area, keeps bars of one layer apart, and places screws only where
// a tap can't be ambiguous and each screw is either clearly under a higher bar
// or clearly clear of all of them, so what validate asks of fairness holds by
// construction. Screw ids follow file order from 1; colours are left at 0.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

// The world area a board keeps to: above the bottom of the view, below the
// holding row, and inside the narrowest camera's width.
struct BoardArea {
    float x0 = -4.5f, x1 = 4.5f, y0 = -6.4f, y1 = 3.0f;

    // The room a board of this width fills on a phone's screen. The camera
    // frames the board's width (at least the rows' 10.4 units) and, above the
    // board, the holding row and the boxes up to y 7.6; on a 9:16 screen the
    // band the HUD leaves is about 1.08 units high per unit of width, so the
    // board may reach down to 8.3 - 1.08 x that width (0.6 of it kept for a
    // bar swinging down) and up to just under the holding row.
    static BoardArea Band(float width) {
        return {-width / 2, width / 2, BAND_FLOOR - BAND_HEIGHT_PER_WIDTH * std::max(width, ROWS_WIDTH), BAND_TOP};
    }
    static constexpr float BAND_TOP = 3.4f;
    static constexpr float BAND_FLOOR = 8.3f;
    static constexpr float BAND_HEIGHT_PER_WIDTH = 1.08f;
    static constexpr float ROWS_WIDTH = 10.4f;
};

// Screws closer than this could take each other's taps.
inline constexpr float MIN_SCREW_SPACING = 1.15f;
// A screw is clearly covered when its head with this margin lies inside a higher
// bar, clearly free when the head with this margin touches none.
inline constexpr float COVER_MARGIN = 0.12f;
inline constexpr int MAX_SCREWS_PER_BAR = 4;
inline constexpr float PLANK_WIDTH = 1.08f;      // the game's own plank: a screw head fits with a little wood round it
inline constexpr float WIDE_PLANK_WIDTH = 1.7f;  // wide enough to hide a screw under it
// A board fills its room when its bars span at least this share of the room's width and height.
inline constexpr float MIN_ROOM_SPAN = 0.9f;

struct LayoutRequest {
    std::string family;  // one of CURVE_FAMILIES
    int screwsMin = 6, screwsMax = 9;
    int layers = 2;
    bool symmetric = true;
    BoardArea area;
};

// Which side of the higher bars a point's screw head is on.
enum class Cover { Free, Covered, Ambiguous };
Cover CoverOf(engine::Vector2 point, const std::vector<const nGame::nLevel::BarDef*>& higher,
              const nGame::nLevel::BarShapeCatalogue& shapes, float radius = 0.5f + COVER_MARGIN);

// One layout, or nullopt when this attempt could not meet the request (the
// caller draws again with the next random numbers).
std::optional<nGame::nLevel::LevelDef> LayOutBoard(const LayoutRequest& request, engine::RandomStream& random,
                                                   const nGame::nLevel::BarShapeCatalogue& shapes);

// The screw positions of a level in file order, and every screw of a level.
std::vector<nGame::nLevel::ScrewDef*> AllScrews(nGame::nLevel::LevelDef& level);

}  // namespace studio
