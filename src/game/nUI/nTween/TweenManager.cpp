/*
 * Creates fly effects and plays them by priority once the home screen is alone on view. Spawn
 * builds and sets up an effect but leaves it waiting in the dictionary, one per item;
 * RunRemainTween starts a coroutine that picks the first priority group with a live effect and
 * plays that whole group. Items missing from tweenPriority are therefore spawned but not played or
 * counted here. When no group has anything left, an event announces it.
 */
#include "game/nUI/nTween/TweenManager.h"

#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nTween/FlyPath.h"
#include "game/nUI/nTween/TweenEffects.h"

namespace nUI::nTween {

void TweenManager::Awake() {
    // The first live runner keeps the instance; a later one does not replace it, and OnDestroy
    // clears it only for its owner.
    if (!instanceRef) instanceRef = this;
    RegisterEffectTemplates();
}

void TweenManager::OnDestroy() {
    if (instanceRef.Get() == this) instanceRef.Reset();
}

// An entry outlives its effect, so lookups go through here: a vanished effect, or one already
// being destroyed, counts as absent.
TweenUI* TweenManager::Live(TweenObject item) const {
    auto it = _tweenUIDict.find(item);
    if (it == _tweenUIDict.end()) return nullptr;
    TweenUI* t = it->second.Get();
    return t && !t->IsDestroying() ? t : nullptr;
}

float TweenManager::InOutSine(float t) {
    return FlyPath::InOutSine(t);
}

float TweenManager::InBack(float t) {
    return FlyPath::InBack(t);
}

void TweenManager::Register(TweenObject item, TweenUI* effect) {
    // An earlier effect that never played would stay on screen for good: it goes now.
    if (TweenUI* old = Live(item); old && old != effect && !old->isPlaying) engine::Destroy(old->GetGameObject());
    // An earlier effect that is still playing is left to finish, but from here on the dictionary
    // knows just the new one.
    _tweenUIDict[item] = effect;
}

TweenUI* TweenManager::Spawn(TweenObject item, int value, engine::Transform* endPoint, std::function<void()> onComplete,
                             std::optional<std::string> placement) {
    // Remembered before anything can fail, so TestSpawn can repeat a failed attempt too.
    _lastItem = item;
    _lastValue = value;
    _lastEndpoint = endPoint;
    const TweenConfig* config = _tweenCollection.GetConfig(item);
    if (!config) return nullptr;
    const TweenPrefab* prefab = _tweenCollection.GetPrefab(config->type);
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Templates::Instantiate(prefab->prefab, GetGameObject());
    TweenUI* effect = go ? go->GetComponent<TweenUI>() : nullptr;
    // A template without a TweenUI on its root would leave a useless object in the scene, so it is
    // destroyed before giving up.
    if (!effect) {
        if (go) engine::Destroy(go);
        GameLog::LogError(std::string("Missing Tween Prefab: ") + ToString(config->type));
        return nullptr;
    }
    // The placement goes first because Setup may already use it, as TweenCoin does in its report.
    if (placement) effect->SetPlacement(*placement);
    effect->Setup(config->sprite, value, endPoint);
    effect->onComplete = std::move(onComplete);
    Register(item, effect);
    return effect;
}

// Reuses the live banner, or makes one and registers it. Unlike Spawn it calls no Setup, so the
// caller has to fill the banner; null means it could not be made.
TweenMissionNotification* TweenManager::tweenMissionNotification() {
    if (TweenMissionNotification* banner = spawned.Get(); banner && !banner->IsDestroying()) return banner;
    const TweenPrefab* prefab = _tweenCollection.GetPrefab(TweenType::MissionNotification);
    engine::GameObject* go = prefab ? engine::Templates::Instantiate(prefab->prefab, GetGameObject()) : nullptr;
    TweenMissionNotification* banner = go ? go->GetComponent<TweenMissionNotification>() : nullptr;
    if (!banner) {
        if (go) engine::Destroy(go);
        return nullptr;
    }
    spawned = banner;
    Register(TweenObject::MissionNotification, banner);
    return banner;
}

void TweenManager::TestSpawn() {
    Spawn(_lastItem, _lastValue, _lastEndpoint.Get());
}

bool TweenManager::IsRunningTween() const {
    for (const auto& group : tweenPriority)
        for (TweenObject item : group.items)
            if (TweenUI* t = Live(item); t && t->isPlaying) return true;
    return false;
}

bool TweenManager::IsHaveTween() const {
    for (const auto& group : tweenPriority)
        for (TweenObject item : group.items)
            if (Live(item)) return true;
    return false;
}

void TweenManager::RunRemainTween() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui || !gui->IsOnlyShowHome()) return;
    // Restarts a pending check, so two coroutines never pick effects side by side.
    if (checkCoroutine) StopCoroutine(checkCoroutine);
    checkCoroutine = StartCoroutine(IECheckTween());
}

// Stops just the effects that are playing; those still waiting remain and can be played by a later
// check.
void TweenManager::FinishAllTween() {
    for (const auto& group : tweenPriority)
        for (TweenObject item : group.items)
            if (TweenUI* t = Live(item); t && t->isPlaying) t->Stop();
}

engine::Routine TweenManager::IECheckTween() {
    co_await engine::NextFrame{};
    // The lock works once: it turns the second frame of waiting into half a second and clears
    // itself.
    if (reloadLock) {
        reloadLock = false;
        co_await engine::WaitForSeconds{0.5f};
    } else {
        co_await engine::NextFrame{};
    }
    for (;;) {
        GUIManager* gui = GUIManager::Instance();
        // While an effect plays or something covers home, the loop tries again each frame, until
        // the home panel itself is gone or hidden.
        if (!IsRunningTween() && gui && gui->IsOnlyShowHome()) {
            for (const auto& group : tweenPriority) {
                bool found = false;
                for (TweenObject item : group.items) {
                    if (TweenUI* t = Live(item)) {
                        found = true;
                        if (!t->isPlaying) t->Play();
                    }
                }
                // One group per check: if the first group is empty and the second holds two
                // effects, both start together, and a third group waits for the next
                // RunRemainTween.
                if (found) co_return;
            }
            // Reached only when no group has a live effect, so listeners hear it after everything
            // is done, or at once if nothing was waiting.
            nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventTweenHomeIconComplete{});
            co_return;
        }
        PanelHome* home = PanelHome::gInstance();
        if (!home || !home->IsShow()) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace nUI::nTween
