#pragma once
// The boot loading screen: a progress bar that fills in about a second while
// the game scene loads behind it, then, once the current level has loaded,
// the first level (very first session) or the home screen, one more session
// counted, and a short fade before the screen removes itself.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

namespace nUI::nBoot {

class LoadUiAsync : public engine::Component {
public:
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr float PROGRESS_STEP = 0.01f;
    static constexpr float PROGRESS_WAIT = 0.02f;  // seconds of real time
    static constexpr float FADE_OUT = 0.2f;
    // How long the screen waits for the first level before it says so (real time).
    static constexpr float LEVEL_WAIT_WARNING = 15.0f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Slider> loadingSlider;
    lib::qvm::PersistentDataObject::PlayerPrefsValue<bool> firstTimeLoad{"firstTimeLoad", true};

    // The first-session start of level 1 (the HUD's first-play step).
    static inline std::function<void()> firstPlay;

    // The loading screen with its bar and label, on a canvas of its own.
    static LoadUiAsync* Create();
    // The screen is still up (it is removed after its fade).
    static bool IsLoading() { return static_cast<bool>(live); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine();
    engine::Routine ProgressRoutine();
    bool progressDone = false;
    static inline engine::Ref<LoadUiAsync> live;
};

}  // namespace nUI::nBoot
