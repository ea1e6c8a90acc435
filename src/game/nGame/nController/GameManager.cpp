/*
 * Keeps one root object alive across scene loads and runs on it the work that must outlast a
 * scene. Create builds the root with its toast canvas, Awake claims the static instance or
 * destroys the copy, and Start and the pause handler leave early on a copy. Toasts and delayed
 * calls are static entries that look up the kept root themselves and still do part of their work
 * without one. Scaling and fading of the toast are tweens, which each new toast kills before it
 * starts its own.
 */
#include "game/nGame/nController/GameManager.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace nGame::nController {

namespace {
constexpr float TOAST_POP_SCALE = 1.1f;
constexpr float TOAST_POP_UP = 0.05f;
constexpr float TOAST_POP_DOWN = 0.2f;
constexpr float TOAST_HOLD = 1.5f;
constexpr float TOAST_FADE = 0.5f;
constexpr float CHECK_LEVELS_STEP = 0.25f;
constexpr int TOAST_SORTING_ORDER = 900;  // over the popups, under the scene transition

// Holds the last toast text outside the root, so it can be set and read before a root exists. The
// reset hook is registered on first use, and only once.
std::string& Last() {
    static std::string text;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Runtime::RegisterResetHook("GameManager.toast", [] { text.clear(); });
    }
    return text;
}
}  // namespace

void GameManager::ResetRunFlags() {
    isFirstLoad = true;
    skipSceneTransition = true;
    isBackToHome = false;
    isBackShowSpecialOffer = false;
    isCheatActivated = false;
}

const nConfig::GameAllConfig& GameManager::GameConfigs() {
    if (GameManager* root = Instance(); root && root->gameAllConfig) return *root->gameAllConfig;
    return nConfig::GameAllConfig::Instance();
}

float GameManager::CameraSizeFor(int width, int height) {
    // A size of zero or less has no usable ratio and would divide by zero, so it gets the normal
    // view.
    if (width <= 0 || height <= 0) return CAMERA_SIZE;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    // A 1080 x 1920 screen gives 1.78 and size 15; 1080 x 2400 gives 2.22, above 13:6 (about
    // 2.17), and size 18.
    return ratio > TALL_RATIO ? CAMERA_SIZE_TALL : CAMERA_SIZE;
}

GameManager* GameManager::Create() {
    engine::GameObject* go = engine::GameObject::Create(NAME);
    engine::GameObject* canvasGo = engine::GameObject::CreateUI("ToastCanvas", go);
    canvasGo->AddComponent<engine::CanvasScaler>();
    canvasGo->AddComponent<engine::Canvas>()->sortingOrder = TOAST_SORTING_ORDER;
    engine::Label* label = nUI::TemplateParts::Text("tempText", canvasGo, 64, {960, 200}, 4);
    label->GetGameObject()->GetRectTransform()->anchoredPosition = {0, 260};
    label->richText = true;
    auto* gm = go->AddComponent<GameManager>();
    // The label is linked only after the component has been added, so Awake must not count on
    // tempText; Start is the first to use it.
    gm->tempText = label;
    return gm;
}

void GameManager::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
    } else {
        engine::Destroy(GetGameObject());
    }
    targetFrameRate = TARGET_FRAME_RATE;
    Vibration::Init();
}

void GameManager::Start() {
    // A copy can still reach Start before it is removed. Without this check each load of the game
    // scene would schedule the delayed reloads again.
    if (instance.Get() != this) return;
    if (!gameAllConfig) gameAllConfig = &nConfig::GameAllConfig::Instance();
    engine::DontDestroyOnLoad(GetGameObject());
    if (auto* remote = nRemoteConfig::RemoteConfigControl::gInstance()) remote->LoadPriceSale();
    // The root owns its own delayed calls, so they are dropped if it is destroyed before they are
    // due.
    engine::Ref<engine::Object> self = this;
    DelayDoFunction(
        MONET_RELOAD_FIRST, [] { nRemoteConfig::RemoteConfigControl::LoadMonetData(); }, self);
    DelayDoFunction(
        MONET_RELOAD_SECOND,
        [] {
            nRemoteConfig::RemoteConfigControl::LoadMonetData();
            if (auto* remote = nRemoteConfig::RemoteConfigControl::gInstance()) remote->LoadPriceSale();
        },
        self);
    FitCamera();
    if (tempText) tempText->GetGameObject()->SetActive(false);
}

void GameManager::FitCamera() {
    if (!_mainCamera) _mainCamera = engine::Camera::Main();
    if (_mainCamera) _mainCamera->orthographicSize = CameraSizeFor(engine::Screen::Width(), engine::Screen::Height());
}

void GameManager::OnDestroy() {
    // A copy being destroyed must not clear the reference to the kept root.
    if (instance.Get() == this) instance.Reset();
}

void GameManager::OnApplicationPause(bool paused) {
    if (instance.Get() != this) return;
    // Only a return after a pause can show the break ad.
    if (paused) {
        pausedOnce = true;
        return;
    }
    // A resume with no pause before it is ignored, and the flag is used up below, so one pause
    // leads to at most one ad check.
    if (!pausedOnce) return;
    pausedOnce = false;
    if (auto* ads = Ads::AdsManager::Instance()) ads->CheckResumeInterstitial(false);
}

void GameManager::ShowText(const std::string& text, bool autoHide) {
    Last() = text;
    GameLog::Log("Toast " + text);
    if (GameManager* root = Instance(); root && root->tempText) root->ShowToast(text, autoHide);
}

void GameManager::ShowToast(const std::string& text, bool autoHide) {
    engine::Label* label = tempText.Get();
    engine::GameObject* go = label->GetGameObject();
    go->SetActive(true);
    engine::Transform* t = go->GetTransform();
    // The pop is bound to the transform and the fade to the label, so both are killed. A fade left
    // over from the last toast would otherwise hide the new one early. Scale, rotation and colour
    // are then reset, since a killed tween can leave them halfway.
    engine::TweenManager::Kill(t);
    engine::TweenManager::Kill(label);
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    label->color = engine::Color::White();
    label->outlineColor = engine::Color::Black();
    label->SetText(text);
    auto seq = engine::Tweens::CreateSequence(t);
    // The pop goes from 1 to 1.1 in 0.05 seconds and back to 1 in 0.2.
    seq.Append(engine::Tweens::Scale(t, engine::Vector3{TOAST_POP_SCALE, TOAST_POP_SCALE, 1}, TOAST_POP_UP)
                   .SetEase(engine::Ease::InCubic));
    seq.Append(engine::Tweens::Scale(t, 1.0f, TOAST_POP_DOWN));
    if (!autoHide) return;
    engine::Ref<engine::GameObject> ref = go;
    // The fade is not part of the sequence and counts its delay from now: 1.5 seconds of hold plus
    // 0.5 of fade, so the object is switched off after about 2 seconds. The reference guards
    // against a label destroyed before then.
    engine::Tweens::Color(label, engine::Color{1, 1, 1, 0}, TOAST_FADE).SetDelay(TOAST_HOLD).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

const std::string& GameManager::LastText() {
    return Last();
}

void GameManager::ClearText() {
    Last().clear();
}

void GameManager::DelayDoFunction(float delay, std::function<void()> action, engine::Ref<engine::Object> owner) {
    // Recorded now, because later an empty reference could mean either that no owner was given or
    // that the owner has gone.
    const bool hasOwner = static_cast<bool>(owner);
    if (GameManager* root = Instance(); root && root->GetGameObject()->ActiveInHierarchy()) {
        root->StartCoroutine(root->IEDelay(delay, std::move(action), owner, hasOwner));
        return;
    }
    engine::Tweens::DelayedCall(delay, std::move(action), false, hasOwner ? owner.Get() : nullptr);
}

engine::Routine GameManager::IEDelay(float delay, std::function<void()> action, engine::Ref<engine::Object> owner,
                                     bool hasOwner) {
    co_await engine::WaitForSeconds{delay};
    // An owner already marked for destruction counts as gone, even though its reference may still
    // resolve.
    if (hasOwner && (!owner || owner->IsDestroying())) co_return;
    if (action) action();
}

void GameManager::CollectRewards(const std::vector<nConfig::RewardDefinition>& rewards, engine::Vector3 coinSpawnPos,
                                 const std::string& placement) {
    // The squared length avoids a square root: 1e-10 stands for a distance of 0.00001, so a
    // position that close to the origin counts as none.
    const float sqr =
        coinSpawnPos.x * coinSpawnPos.x + coinSpawnPos.y * coinSpawnPos.y + coinSpawnPos.z * coinSpawnPos.z;
    for (const nConfig::RewardDefinition& reward : rewards) {
        auto* coinButton = nUI::nButtonCoin::CoinController::gInstance();
        if (reward.type == nConfig::TypeReward::coin && sqr >= 1e-10f && coinButton) {
            coinButton->FlyCoinVfx(reward.value, coinSpawnPos, placement);
            continue;
        }
        // Each reward is granted in a list of its own, so PersistentData gets one call per reward.
        std::vector<nConfig::RewardDefinition> one{reward};
        nData::PersistentData::CollectRewards(one, placement, 0);
    }
}

void GameManager::CheckLevels(int from, int to) {
    // A reversed range does nothing; equal bounds play one level.
    if (to < from) return;
    StartCoroutine(IECheckLevels(from, to));
}

engine::Routine GameManager::IECheckLevels(int from, int to) {
    for (int i = from; i <= to; ++i) {
        // Choosing a level saves it and reloads the game scene; this root survives the reload.
        if (LevelManager* levels = LevelManager::Instance()) {
            levels->SelectLevel(i);
        } else {
            // The saved number counts from 0, so level 5 is stored as 4, and reloading the scene
            // then picks it up.
            nData::PersistentData::PlayingLevel().SetValue(i - 1);
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
        }
        co_await engine::WaitForSeconds{CHECK_LEVELS_STEP};
    }
}

}  // namespace nGame::nController
