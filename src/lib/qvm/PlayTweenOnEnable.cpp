/*
 * Gathers the tweens on the first enable, then restarts the matching ones on every enable.
 */
#include "lib/qvm/PlayTweenOnEnable.h"

#include "engine/GameObject.h"

namespace lib::qvm {

void PlayTweenOnEnable::OnEnable() {
    // A filled list is not searched again; tweens added later do not join it.
    if (_tweeners.empty()) {
        for (engine::TweenComponent* t : GetGameObject()->GetComponentsInChildren<engine::TweenComponent>(true)) {
            t->CreateTween(false, true);
            _tweeners.emplace_back(t);
        }
    }
    if (_tweeners.empty()) return;
    for (auto& ref : _tweeners) {
        engine::TweenComponent* t = ref.Get();
        if (!t || t->id != tweenId) continue;
        t->Restart();
        t->Play();
    }
}

}  // namespace lib::qvm
