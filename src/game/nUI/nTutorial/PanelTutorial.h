#pragma once
// The in-level tutorial: a popup over the running level that walks the player
// through a few steps. On the first level it marks the first screw and waits
// for a tap on it; on the level where an in-game booster unlocks it darkens the
// screen except for a hole over the booster's button, shows copies of the
// button's pictures above the shade and waits until the button is pressed
// through the hole; for the hammer it then marks a bar to break for free.
//
// A run starts at most once per level index (the first level every time),
// waits for the level and for a free screen, and only then shows the popup.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nUI/nTutorial/CustomRaycastFilter.h"
#include "game/nUI/nTutorial/TutorialStep.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace nGame::nGameComponent {
class Screw;
}

namespace nUI::nTutorial {

class PanelTutorial : public lib::qvm::PopupUI<PanelTutorial> {
public:
    static constexpr const char* TEMPLATE = "Popups/PanelTutorial";
    // One copy of a highlighted widget's picture; the pool grows from it.
    static constexpr const char* IMAGE_TEMPLATE = "Popups/PanelTutorialImage";
    static constexpr float TAP_SIZE = 100.0f;
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float TEXT_DELAY_SECONDS = 0.1f;
    static constexpr float TEXT_SIZE = 46.0f;
    static inline const engine::Vector2 TEXT_AT_HIGHLIGHT{0, 673};
    static inline const engine::Vector2 TEXT_AT_TAP{0, 561};

    engine::Ref<engine::CanvasGroup> group1;
    engine::Ref<lib::qvm::UIButton> clickPoint1;
    engine::Ref<engine::CanvasGroup> group2;
    engine::Ref<CustomRaycastFilter> background;
    engine::Ref<engine::RectTransform> clickPoint2;
    // Copies of the highlighted widget's pictures; the first is where new copies go.
    std::vector<engine::Ref<engine::Image>> imageList;
    // The canvas the copies are measured in (the one the panel is drawn on when unset).
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> textArea;
    engine::Ref<engine::Label> txt;

    std::vector<TutorialStep> currentTutorial;
    // Set while a step waits for the player; pressing the highlighted booster clears it.
    bool isWaitForAction = false;

    static void RegisterTemplate();
    // The live panel, or one made from its template under the popup canvas.
    static PanelTutorial* Get();

    // Entry points for the rest of the game.
    // The launcher's show: the HUD calls it at the start of the first level.
    static void ShowPanelTutorial();
    // The booster-unlock popup's "get it": opens the tutorial of the booster unlocking at this level.
    static void ShowBoosterStep(nGame::nConfig::TypeBooster type);
    // The booster's icon has landed on its button: the highlight copies the button's new look.
    static void RefreshBoosterStep(nGame::nConfig::TypeBooster type);
    // The booster buttons' press while the tutorial shows.
    static void ClearWaitForAction();
    // The panel exists and shows; never creates it.
    static bool IsShowTutorial();

    // Starts a run when this level index has not had one (the first level always has one).
    void SShow() override;
    void SetData();
    void ResetStep();
    void CopyTargetImage(engine::Transform* target);
    // A run is under way (waiting for a free screen, or showing its steps).
    bool IsRunning() const { return running; }

    // The screw the first level's step marks: the first in level order that a tap would take
    // out now, or the very first when none would.
    static nGame::nGameComponent::Screw* FirstScrew();

    // Where a transform is on the screen: a widget's world position is already in screen
    // pixels, a board object goes through the main camera.
    static engine::Vector2 ScreenPointOf(const engine::Transform* target);

protected:
    void OnDestroy() override;

private:
    engine::Routine IEPlay();
    engine::Routine IEStartStep(TutorialStep step);
    void FollowTarget(const TutorialStep& step);
    void StopListening();
    float CanvasScale() const;

    bool running = false;
    int clickListener = 0;
    engine::Ref<lib::qvm::UIButton> targetButton;
    int targetListener = 0;
    // The widget the current highlight step shows through the hole.
    engine::Ref<engine::Transform> highlighted;
};

}  // namespace nUI::nTutorial
