/*
 * Runs the reward widget through an appear clip, a collect clip and a flight to endPoint. Setup
 * has to come before Play, since the flight takes its target from there. The steps are timed by
 * fixed waits, not by the clips' ends: 0.55 s, then 0.5 s of flight, then 0.25 s until End
 * destroys the object. The landing is handled in the tween's completion, which starts IEEnd for
 * the last wait.
 */
#include "game/nUI/nTween/TweenScrewCollection.h"

#include <memory>

#include "engine/TweenShortcuts.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nUI/nTween/FlyPath.h"

namespace nUI::nTween {

using engine::Vector3;

// The spark is placed at the target's position now and only switched on at landing, so it does not
// follow a target that moves in between.
void TweenScrewCollection::Setup(const std::string& sprite, int value, engine::Transform* target) {
    endPoint = target;
    if (engine::Image* image = imgItemInfo.Get()) image->sprite = sprite;
    if (engine::Label* label = txtItemInfo.Get()) label->SetText(std::to_string(value));
    if (engine::GameObject* spark = sparkFX.Get(); spark && target)
        spark->GetTransform()->SetPosition(target->Position());
}

// Replaces the plain number written by Setup, so it has to be called after it. The text goes
// through a TextLabel copy, because SetRewardText changes that model and not the label itself.
void TweenScrewCollection::SetupForReward(const nGame::nConfig::RewardDefinition& rewardData) {
    engine::Label* label = txtItemInfo.Get();
    if (!label) return;
    nGame::nConfig::TextLabel model{label->Text()};
    nGame::nConfig::RewardDefinitionExtension::SetRewardText(model, rewardData, true);
    label->SetText(model.text);
}

// A missing clip is skipped without stopping the sequence.
void TweenScrewCollection::PlayClip(const char* name) {
    if (engine::Animation* anim = _animation.Get(); anim && anim->HasClip(name)) anim->Play(name);
}

void TweenScrewCollection::Play() {
    TweenUI::Play();
    StartCoroutine(IEPlay());
}

engine::Routine TweenScrewCollection::IEPlay() {
    PlayClip(APPEAR);
    co_await engine::WaitForSeconds{0.55f};
    PlayClip(COLLECT);
    engine::GameObject* widget = reward.Get();
    if (!widget) co_return;
    engine::Transform* t = widget->GetTransform();
    // Read after the appear wait, so the flight begins wherever the widget stands by then.
    const Vector3 start = t->Position();
    const Vector3 startScale = t->LocalScale();
    engine::Ref<engine::Transform> moving(t);
    engine::Ref<engine::Transform> target = endPoint;
    engine::Ref<TweenScrewCollection> self(this);
    engine::Tweens::Virtual(
        0, 1, 0.5f,
        [moving, target, start, startScale](float v) {
            engine::Transform* tr = moving.Get();
            if (!tr) return;
            const Vector3 end = target ? target->Position() : Vector3::Zero();
            tr->SetPosition(FlyPath::Blended(start, end, v));
            // Shrinks towards half size: from a scale of 1 it is 0.75 at v = 0.5.
            tr->SetLocalScale(Vector3::Lerp(startScale, {0.5f, 0.5f, 0.5f}, v));
        },
        t)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] {
            TweenScrewCollection* effect = self.Get();
            // The effect may have been destroyed during the flight.
            if (!effect) return;
            nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::ITEM_FLY);
            nGame::nController::Vibration::VibrateHomeIcon();
            if (engine::GameObject* spark = effect->sparkFX.Get()) spark->SetActive(true);
            if (engine::GameObject* w = effect->reward.Get()) w->SetActive(false);
            // The callback is taken out before it is called, so a Stop during the last quarter
            // second finds it empty and cannot run it twice.
            if (auto done = std::exchange(effect->onComplete, {})) done();
            effect->StartCoroutine(effect->IEEnd());
        });
}

// Leaves the spark on screen for a moment before the object goes.
engine::Routine TweenScrewCollection::IEEnd() {
    co_await engine::WaitForSeconds{0.25f};
    End();
}

// Does its own cleanup instead of using the base's OnComplete. As the last step of IEEnd it may
// stop all coroutines, because nothing is left to run there.
void TweenScrewCollection::End() {
    StopAllCoroutines();
    onComplete = {};
    engine::Destroy(GetGameObject());
}

}  // namespace nUI::nTween
