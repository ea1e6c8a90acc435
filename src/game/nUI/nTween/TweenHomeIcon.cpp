/*
 * Flies copies of an icon into a target and makes the target squeeze as they arrive. Setup fills
 * the label and scatters the copies under this object, LateUpdate keeps the object on the target,
 * and IEPlay sends the copies to the local origin, which is therefore the target's position even
 * while it moves. Each arrival calls PressButton, whose count decides when the squeeze starts and
 * when the effect ends.
 */
#include "game/nUI/nTween/TweenHomeIcon.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"

namespace nUI::nTween {

float TweenHomeIcon::GetDelay(int n) {
    // Guards the index and the division below, which n = 0 would both break.
    if (n < 1) return 0;
    // The table holds the whole spread, not the gap: 2 icons give 0.8 / 2 = 0.4. From 3 icons on
    // the last entry stays in use, so 5 share 1.2 s.
    return FLY_DELAY[std::min(n - 1, 2)] / static_cast<float>(n);
}

engine::Vector2 TweenHomeIcon::GetRandomAnchorPosition(engine::Vector2 centre) {
    return centre + etc::Utility::GetRandomPositionInCircle(50);
}

void TweenHomeIcon::Setup(const std::string& sprite, int value, engine::Transform* endPoint) {
    _endPoint = endPoint;
    if (engine::Image* image = icon.Get()) image->sprite = sprite;
    if (engine::Label* label = valueTxt.Get()) label->SetText(value >= 2 ? "+" + std::to_string(value) : "");
    // Only the copies are capped, not the label: a value of 12 shows "+12" with five icons. Zero
    // or less makes no copies, and IEPlay then ends at once.
    const int n = std::min(value, MAX_SPAWN);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::Templates::Instantiate(_prefab, GetGameObject());
        if (!copy) break;
        if (auto* image = copy->GetComponentInChildren<engine::Image>(true)) image->sprite = sprite;
        if (engine::RectTransform* rect = copy->GetRectTransform())
            rect->anchoredPosition = GetRandomAnchorPosition(prefabAnchor);
        spawnedGameObject.push_back(copy);
    }
}

void TweenHomeIcon::LateUpdate() {
    // The copies sit round the target icon and follow it.
    if (engine::Transform* target = _endPoint.Get()) GetTransform()->SetPosition(target->Position());
}

void TweenHomeIcon::Play() {
    TweenUI::Play();
    StartCoroutine(IEPlay());
}

engine::Routine TweenHomeIcon::IEPlay() {
    const int n = static_cast<int>(spawnedGameObject.size());
    const float d = GetDelay(n);
    punchScaleCount = 0;
    if (engine::Animation* anim = valueAnim.Get()) anim->Play();
    if (n == 0) {
        End();
        co_return;
    }
    engine::Ref<TweenHomeIcon> self(this);
    for (const engine::Ref<engine::GameObject>& copy : spawnedGameObject) {
        if (engine::GameObject* go = copy.Get()) {
            if (auto* clip = go->GetComponent<engine::Animation>()) clip->Play();
            // Each copy arrives 0.99 s after its launch (0.53 waiting, 0.46 moving), so arrivals
            // keep the gaps of the launches.
            engine::Tweens::LocalMove(go->GetTransform(), engine::Vector3::Zero(), 0.46f)
                .SetDelay(0.53f)
                .SetEase(engine::Ease::InOutCubic)
                .OnComplete([self] {
                    if (TweenHomeIcon* effect = self.Get()) effect->PressButton();
                });
        }
        co_await engine::WaitForSeconds{d};
    }
}

void TweenHomeIcon::PressButton() {
    nGame::nController::Vibration::VibrateHomeIcon();
    const int n = static_cast<int>(spawnedGameObject.size());
    if (punchScaleCount == 0) {
        if (engine::Transform* target = _endPoint.Get()) {
            // Stops a squeeze left by an earlier effect, so that two tweens do not drive the scale
            // at once.
            engine::TweenManager::Kill(target);
            // The squeeze belongs to the target: it goes on after the effect has gone.
            engine::Tweens::Scale(target, 0.9f, GetDelay(n) * 0.5f)
                .SetLoops(2 * n, engine::LoopType::Yoyo)
                .OnStepComplete([] {
                    nGame::nController::SoundController::PlayAudio(
                        nGame::nController::SoundController::SoundType::ITEM_FLY);
                });
        }
    }
    punchScaleCount += 1;
    // Counts against the copies really made, so a Setup that stopped early still reaches the end.
    if (punchScaleCount == n) {
        if (engine::GameObject* fx = _fx.Get()) fx->SetActive(true);
        End();
    }
}

}  // namespace nUI::nTween
