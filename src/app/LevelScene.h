#pragma once
// A level laid out for play and drawing, the same in the window and in
// `--shot --level`: the play controllers with the holding row and the box
// queue, the level under the board, the screws' heads, the sound controller,
// and a camera that keeps the boxes, the row and every bar on screen.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine_sdl/WoodPainter.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace app {

// Reads a level file; on failure prints the problems, prefixed with `program`.
std::optional<nGame::nLevel::LevelDef> ReadLevelFile(const std::string& path, const char* program);

// The outline of a bar sprite: the catalogue's shapes, then the test screens'.
const engine::sdl::Outline* BarShapeOutline(const std::string& key);

// The drawing of a placed level: the screws' heads, and a camera that frames the
// board (made if the scene has none) over the board's backdrop.
void DressLevel(const nGame::nLevel::BuiltLevel& built);
// Dresses every level the game scene places.
void InstallGameSceneDressing();
// The backdrop the dressing puts behind a board (left out of transparent level pictures).
inline constexpr const char* BOARD_BACKGROUND = "BoardBackground";

// Builds the level's scene objects (call on an empty scene, or from a scene builder).
void BuildLevelScene(const nGame::nLevel::LevelDef& level, const std::string& key);
// A level file's key: its name without the folder and ".json" ("assets/levels/level 12.json" is "level 12").
std::string LevelKeyOfFile(const std::string& path);
// The number a level key ends in ("level 12" is 12, "level special 3" is 3); 0 when it ends in none.
int LevelNumberOfKey(const std::string& key);

// Registers `LEVEL_SCENE` building `level`; loading it again restarts the level.
inline constexpr const char* LEVEL_SCENE = "level";
void RegisterLevelScene(const nGame::nLevel::LevelDef& level, const std::string& key);

// Keeps a screw's head sprite on its colour and head shape (swap wires change
// the colour in play); the art has one complete head per shape and colour.
class ScrewLook : public engine::Component {
public:
    void LateUpdate() override;
    void Apply();
};

// The box that waits its turn stands at the rules' place left of the current one, which on a
// phone is half on screen behind the HUD's buttons: it is not drawn while it waits there, and
// shows once it moves in (as the current box, or as the extra box).
class WaitingBoxView : public engine::Component {
public:
    // How far right of its waiting place the box still counts as waiting (the arrival overshoots).
    static constexpr float WAITING_BAND = 1.0f;
    void LateUpdate() override;

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> hidden;
};

// Fits the orthographic camera round a world rectangle whatever the window's
// shape, and stretches the backdrop to the view.
class BoardCamera : public engine::Component {
public:
    // The share of the screen's height at the bottom that the booster bar and the banner take
    // when there is no HUD to measure.
    static constexpr float HUD_BOTTOM_SHARE = 0.19f;
    // Room kept between a HUD band and the board, and the most one band may take, as shares of the height.
    static constexpr float HUD_MARGIN = 0.015f;
    static constexpr float HUD_MAX_SHARE = 0.32f;
    float x0 = -5, y0 = -5, x1 = 5, y1 = 5;
    void LateUpdate() override { Fit(); }
    void Fit();
    // The shares of the screen's height that the HUD's top band (buttons, level label, a timed
    // level's timer) and bottom band (booster bar, banner, hint) take.
    float TopShare() const;
    float BottomShare() const;
};

}  // namespace app
