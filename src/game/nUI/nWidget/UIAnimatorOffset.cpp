/*
 * Keeps the animator off until a random wait is over. OnEnable starts the wait and OnDisable
 * cancels it, so quick switching never leaves an old wait running.
 */
#include "game/nUI/nWidget/UIAnimatorOffset.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

namespace nUI::nWidget {

void UIAnimatorOffset::OnEnable() {
    mAnimator = GetComponent<engine::Animator>();
    if (engine::Animator* a = mAnimator.Get()) a->SetEnabled(false);
    waiting = StartCoroutine(IEDelay());
}

void UIAnimatorOffset::OnDisable() {
    if (engine::Animator* a = mAnimator.Get()) a->SetEnabled(false);
    // Empties the handle as it is passed on, so it is not stopped twice.
    if (waiting) StopCoroutine(std::exchange(waiting, {}));
}

engine::Routine UIAnimatorOffset::IEDelay() {
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, MAX_OFFSET)};
    if (engine::Animator* a = mAnimator.Get()) a->SetEnabled(true);
}

}  // namespace nUI::nWidget
