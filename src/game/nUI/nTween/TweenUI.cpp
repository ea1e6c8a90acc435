/*
 * Completes a fly effect: Stop and End both go through OnComplete, but End also asks the runner to
 * check for remaining effects.
 */
#include "game/nUI/nTween/TweenUI.h"

#include "engine/GameObject.h"
#include "game/nUI/nTween/TweenManager.h"

namespace nUI::nTween {

void TweenUI::Stop() {
    isPlaying = false;
    OnComplete();
}

void TweenUI::End() {
    OnComplete();
    if (TweenManager* runner = TweenManager::instance()) runner->RunRemainTween();
}

void TweenUI::OnComplete() {
    StopAllCoroutines();
    // Called before Destroy, so the callback comes while the effect's object is still there.
    if (onComplete) onComplete();
    engine::Destroy(GetGameObject());
}

}  // namespace nUI::nTween
