#pragma once
// The persistent root of the game scene. Every load of the game scene makes a
// copy; the first is kept for the whole run and later copies remove
// themselves at the end of their frame (their creation steps still run).
// It carries what outlives a scene: delayed calls, the reward entry point,
// the toast for short messages, the screens' shared run flags, the camera's
// size, the delayed monetization-profile reloads and the interstitial shown
// when the player comes back to the app.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinition.h"

namespace engine {
class Camera;
}

namespace nGame::nController {

class GameManager : public engine::Component {
public:
    static constexpr const char* NAME = "GameManager";
    static constexpr int TARGET_FRAME_RATE = 60;
    // Taller screens than 13:6 (height over width) get the wider view.
    static constexpr float TALL_RATIO = 13.0f / 6.0f;
    static constexpr float CAMERA_SIZE = 15.0f;
    static constexpr float CAMERA_SIZE_TALL = 18.0f;
    static constexpr float MONET_RELOAD_FIRST = 2.0f;
    static constexpr float MONET_RELOAD_SECOND = 10.0f;

    // The kept instance, or null.
    static GameManager* Instance() { return instance.Get(); }
    static const nConfig::GameAllConfig& GameConfigs();

    // Run flags, never saved; they go back to these values only when the app restarts.
    // isFirstLoad: no level has started in this run yet. skipSceneTransition: the next
    // home show or hide goes without the fade (the home screen clears it). isBackToHome:
    // the next game-scene load opens home instead of the level. isBackShowSpecialOffer:
    // the win popup wants the special offer on the way home. isCheatActivated: the
    // developer panel's password was accepted.
    static inline bool isFirstLoad = true;
    static inline bool skipSceneTransition = true;
    static inline bool isBackToHome = false;
    static inline bool isBackShowSpecialOffer = false;
    static inline bool isCheatActivated = false;
    static void ResetRunFlags();

    // The rule for the orthographic size from the screen in pixels.
    static float CameraSizeFor(int width, int height);
    // The frame rate the kept instance asked for (0: not asked yet).
    static int TargetFrameRate() { return targetFrameRate; }

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Label> tempText;
    const nConfig::GameAllConfig* gameAllConfig = nullptr;

    // The toast: replaces any toast on screen. With autoHide it fades after 1.5 s;
    // without it stays until the next toast or a scene change. The text is kept
    // (LastText) also while no root exists.
    static void ShowText(const std::string& text, bool autoHide = true);
    static const std::string& LastText();
    static void ClearText();

    // Runs action after delay seconds of game time on the persistent root, so
    // the wait survives scene reloads. With an owner, the action is dropped
    // when the owner has gone by then: a continuation never runs on a destroyed
    // object. Without an active root the wait rides on a delayed tween bound the same way.
    static void DelayDoFunction(float delay, std::function<void()> action, engine::Ref<engine::Object> owner = {});

    // Coins with a spawn position (not the zero vector) fly from there into the
    // coin counter, which credits them; every other reward, and coins without a
    // position or without a coin button to fly to, is granted alone.
    static void CollectRewards(const std::vector<nConfig::RewardDefinition>& rewards, engine::Vector3 coinSpawnPos,
                               const std::string& placement);

    // Developer action: plays levels from..to (inclusive) a quarter second apart.
    void CheckLevels(int from, int to);

    // Builds the root with its toast label under the given scene (the game scene calls it).
    static GameManager* Create();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowToast(const std::string& text, bool autoHide);
    void FitCamera();
    engine::Routine IEDelay(float delay, std::function<void()> action, engine::Ref<engine::Object> owner,
                            bool hasOwner);
    engine::Routine IECheckLevels(int from, int to);
    static inline engine::Ref<GameManager> instance;
    static inline int targetFrameRate = 0;
    bool pausedOnce = false;
};

}  // namespace nGame::nController
