/*
 * Drives a panel between shown and hidden. SShow and HHide flip isShow first, then start a
 * coroutine that plays either the animator trigger or the tweens, and both ways end in OnShowDone
 * or OnHideDone. Each direction cancels the other's coroutine before starting its own. Awake must
 * have run first, because InitTween creates the tween managers the coroutines use without a check.
 */
#include "lib/qvm/PanelUI.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "lib/qvm/PanelHooks.h"

namespace lib::qvm {

void PanelUI::Awake() {
    InitTween();
    if (engine::GameObject* root = panelGroup.Get()) {
        if (auto* image = root->GetComponent<engine::Image>()) image->color.a = ALPHA;
    }
}

void PanelUI::InitTween() {
    engine::Transform* own = GetTransform();
    // Without a child both handles are null, so the panel takes the tween path and enabling or
    // disabling does nothing.
    panelGroup = own->ChildCount() > 0 ? own->GetChild(0)->GetGameObject() : nullptr;
    animator = panelGroup ? panelGroup->GetComponent<engine::Animator>() : nullptr;
    tmShow = std::make_shared<UITweenManager2>();
    tmShow->InitTween(GetGameObject(), SHOW_TWEEN_ID);
    tmHide = std::make_shared<UITweenManager2>();
    tmHide->InitTween(GetGameObject(), HIDE_TWEEN_ID);
}

void PanelUI::EnablePanel() {
    if (panelGroup) panelGroup->SetActive(true);
}

void PanelUI::DisablePanel() {
    if (panelGroup) panelGroup->SetActive(false);
}

void PanelUI::StopTween() {
    if (IsStopTweenOnShow() && PanelHooks::finishAllFlyEffects) PanelHooks::finishAllFlyEffects();
}

void PanelUI::SShow() {
    if (isShow) return;
    // Set before any callback runs, so a nested SShow returns at the guard above.
    isShow = true;
    EnablePanel();
    StopTween();
    // A show during a running hide wins: the hide must not deactivate the content later.
    if (hideRoutine) StopCoroutine(std::exchange(hideRoutine, {}));
    showRoutine = StartCoroutine(IEShowFX());
    if (PanelHooks::refreshCoinButton) PanelHooks::refreshCoinButton();
    if (onShow) onShow();
}

void PanelUI::HHide() {
    if (!isShow) return;
    isShow = false;
    if (showRoutine) StopCoroutine(std::exchange(showRoutine, {}));
    hideRoutine = StartCoroutine(IEHideFX());
    if (onHide) onHide();
    if (onPanelHide) onPanelHide();
    // Cleared last, so onHide and onPanelHide handlers can still read it.
    isAutoShow = false;
}

engine::Routine PanelUI::IEShowFX() {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(SHOW);
        co_await engine::NextFrame{};
        // The handle is checked again because the animator may have gone during the frame's wait.
        float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
        // One frame has already passed since the trigger, so it comes off the wait: a 0.5 s state
        // with a 0.02 s frame waits 0.48 s more.
        co_await engine::WaitForSecondsRealtime{length - engine::Time::UnscaledDeltaTime()};
        OnShowDone();
    } else {
        // Stopping the hide coroutine does not stop tweens it has already started, so they are
        // stopped here before the show tweens play.
        tmHide->StopAllTween();
        tmShow->Play([this] { OnShowDone(); });
    }
}

engine::Routine PanelUI::IEHideFX() {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(HIDE);
        co_await engine::NextFrame{};
        float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
        co_await engine::WaitForSecondsRealtime{length - engine::Time::UnscaledDeltaTime()};
        OnHideDone();
    } else {
        tmShow->StopAllTween();
        tmHide->Play([this] { OnHideDone(); });
    }
}

void PanelUI::OnShowDone() {
    if (onShowDoneFixedTransition) onShowDoneFixedTransition();
    if (onShowDone) onShowDone();
}

void PanelUI::OnHideDone() {
    if (onHideDoneFixedTransision) onHideDoneFixedTransision();
    if (onHideDone) onHideDone();
    // A show that came in while this hide was under way keeps the content visible.
    if (!isShow) DisablePanel();
}

}  // namespace lib::qvm
