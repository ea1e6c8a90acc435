/*
 * Launches the claim's fly objects from one point to a target and reports the first landing once.
 * Objects that no longer exist are skipped, and the departure delays are spread over those that
 * remain. With five objects the delays run from 0 to 0.33 s, so the first lands at 0.5 s and the
 * last at about 0.83 s.
 */
#include "game/nGame/nMissionPursuit/PointFly.h"

#include <memory>
#include <utility>

#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"

namespace KRV::MissionPursuit {

using nGame::nController::SoundController;

void PointFly::Fly(const std::vector<engine::Ref<engine::GameObject>>& items, engine::Vector3 from,
                   engine::Transform* target, std::function<void()> onFirstArrival) {
    std::vector<engine::GameObject*> live;
    for (const auto& ref : items)
        if (engine::GameObject* go = ref.Get()) live.push_back(go);
    if (live.empty() || !target) {
        if (onFirstArrival) onFirstArrival();
        return;
    }
    // Shared by the objects' tweens: whichever lands first credits the bar.
    auto credit = std::make_shared<std::function<void()>>(std::move(onFirstArrival));
    // The target is read once at launch, so the objects do not follow it if it moves during the
    // flight.
    const engine::Vector3 to = target->Position();
    const int n = static_cast<int>(live.size());
    for (int k = 0; k < n; ++k) {
        engine::GameObject* go = live[static_cast<size_t>(k)];
        engine::Transform* t = go->GetTransform();
        // An object still flying for an earlier claim is stopped first, or the old tweens would
        // pull it away from its new start.
        engine::TweenManager::Kill(t);
        t->SetPosition(from);
        go->SetActive(true);
        const float delay = Delay(k, n);
        // X and Y run as separate tweens with different eases, which bends the path. They take
        // equal time, and only the Y tween carries the landing.
        engine::Tweens::MoveX(t, to.x, FLY_TIME).SetDelay(delay).SetEase(engine::Ease::InOutCirc);
        engine::Ref<engine::GameObject> self(go);
        engine::Tweens::MoveY(t, to.y, FLY_TIME)
            .SetDelay(delay)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self, credit] {
                SoundController::PlayAudio(SoundController::SoundType::ITEM_FLY);
                nGame::nController::Vibration::VibrateHomeIcon();
                if (engine::GameObject* item = self.Get()) item->SetActive(false);
                // The shared function is emptied before it is called, so later landings find
                // nothing to run; an empty callback passed in is skipped the same way.
                if (*credit) std::exchange(*credit, nullptr)();
            });
    }
}

}  // namespace KRV::MissionPursuit
