/*
 * Scatters copies of a screw template around the parent's position and then sends each to the
 * finish point. Each screw has two chained tweens, a burst outward and, from its completion, the
 * flight to the target. Landings count up in count, and the one that reaches totalScrew calls End.
 * The random times are drawn per screw, so landings are spread between about 0.8 and 1.3 s after
 * Play.
 */
#include "game/nUI/nTween/TweenScrewCollectionOld.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nUI/nTween/FlyPath.h"

namespace nUI::nTween {

using engine::Vector3;

// Only the target matters for the flight; the sprite is ignored.
void TweenScrewCollectionOld::Setup(const std::string&, int v, engine::Transform* endPoint) {
    finishPoint = endPoint;
    value = v;
}

void TweenScrewCollectionOld::Play() {
    TweenUI::Play();
    engine::Transform* parent = GetTransform()->Parent();
    // The burst starts from the parent's position, or from the origin if the effect has no parent.
    const Vector3 origin = parent ? parent->Position() : Vector3::Zero();
    count = 0;
    engine::Ref<TweenScrewCollectionOld> self(this);
    engine::Ref<engine::Transform> target = finishPoint;
    for (int i = 0; i < totalScrew; ++i) {
        engine::GameObject* screw = engine::Templates::Instantiate(prefab, GetGameObject());
        if (!screw) break;
        if (auto* image = screw->GetComponentInChildren<engine::Image>(true)) {
            const float h = engine::Random::Range(0.0f, 1.0f);
            // Turns the random hue h into a fully saturated colour: h = 0 gives (1, 0, 0), red,
            // and h = 0.5 gives (0, 1, 1), cyan.
            image->color = {std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f),
                            std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f),
                            std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f), 1};
        }
        engine::Transform* t = screw->GetTransform();
        // Takes x and y from the origin but keeps the effect's own depth. The world position has
        // to be set before the small local offset below is added to it.
        t->SetPosition({origin.x, origin.y, GetTransform()->Position().z});
        screw->SetActive(true);
        t->SetLocalPosition(t->LocalPosition() + FlyPath::RandomInCircle(20));
        engine::Ref<engine::Transform> screwRef(t);
        // Drawn here and captured by value, so that the second tween can use them once the burst
        // is over.
        const float moveTime = engine::Random::Range(0.4f, 0.5f);
        const float delay = engine::Random::Range(0.1f, 0.3f);
        engine::Tweens::LocalMove(t, t->LocalPosition() + FlyPath::RandomInCircle(150),
                                  engine::Random::Range(0.3f, 0.5f))
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self, screwRef, target, moveTime, delay] {
                engine::Transform* tr = screwRef.Get();
                if (!tr) return;
                // The target is read once, as the flight is created, and not followed after that.
                // Without a target the screw flies to where it already is, so it still lands and
                // is counted.
                engine::Tweens::Move(tr, target ? target->Position() : tr->Position(), moveTime)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([self, screwRef] {
                        TweenScrewCollectionOld* effect = self.Get();
                        if (effect) {
                            effect->count += 1;
                            nGame::nController::Vibration::VibrateHomeIcon();
                            nGame::nController::SoundController::PlayAudio(
                                nGame::nController::SoundController::SoundType::ITEM_FLY);
                        }
                        // Done even if the effect is gone, so that no landed screw stays behind.
                        if (engine::Transform* landed = screwRef.Get()) engine::Destroy(landed->GetGameObject());
                        // Comes last because End destroys the effect's object.
                        if (effect && effect->count == effect->totalScrew) effect->End();
                    });
            });
    }
}

}  // namespace nUI::nTween
