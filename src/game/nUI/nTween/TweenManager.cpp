#include "game/nUI/nTween/TweenManager.h"

#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"

namespace nUI::nTween {

void TweenManager::Awake() {
    if (!instanceRef) instanceRef = this;
}

void TweenManager::OnDestroy() {
    if (instanceRef.Get() == this) instanceRef.Reset();
}

TweenUI* TweenManager::Live(TweenObject item) const {
    auto it = _tweenUIDict.find(item);
    if (it == _tweenUIDict.end()) return nullptr;
    TweenUI* t = it->second.Get();
    return t && !t->IsDestroying() ? t : nullptr;
}

bool TweenManager::IsRunningTween() const {
    for (const auto& group : tweenPriority)
        for (TweenObject item : group.items)
            if (TweenUI* t = Live(item); t && t->isPlaying) return true;
    return false;
}

void TweenManager::RunRemainTween() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui || !gui->IsOnlyShowHome()) return;
    if (checkCoroutine) StopCoroutine(checkCoroutine);
    checkCoroutine = StartCoroutine(IECheckTween());
}

void TweenManager::FinishAllTween() {
    for (const auto& group : tweenPriority)
        for (TweenObject item : group.items)
            if (TweenUI* t = Live(item); t && t->isPlaying) t->Stop();
}

engine::Routine TweenManager::IECheckTween() {
    co_await engine::NextFrame{};
    if (reloadLock) {
        reloadLock = false;
        co_await engine::WaitForSeconds{0.5f};
    } else {
        co_await engine::NextFrame{};
    }
    for (;;) {
        GUIManager* gui = GUIManager::Instance();
        if (!IsRunningTween() && gui && gui->IsOnlyShowHome()) {
            for (const auto& group : tweenPriority) {
                bool found = false;
                for (TweenObject item : group.items) {
                    if (TweenUI* t = Live(item)) {
                        found = true;
                        if (!t->isPlaying) t->Play();
                    }
                }
                if (found) co_return;
            }
            nGame::nGameEvent::EventDispatcher::Raise(nGame::nGameEvent::EventTweenHomeIconComplete{});
            co_return;
        }
        PanelHome* home = PanelHome::gInstance();
        if (!home || !home->IsShow()) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace nUI::nTween
