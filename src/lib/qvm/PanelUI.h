#pragma once
// Base of every screen and popup: shows and hides a panel with its animation.
// The panel's first child is its content root; everything visible hangs below
// it. With an animator on the content root the triggers "FadeIn"/"FadeOut"
// play the animation; without one the tween components with id "show" or
// "hide" below the panel do. Showing and hiding change IsShow at once; the
// animation then ends in OnShowDone / OnHideDone, and the hide deactivates the
// content root when it ends.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "lib/qvm/UITweenManager2.h"

namespace lib::qvm {

class PanelUI : public engine::Component {
public:
    static constexpr float ALPHA = 0.9f;
    static constexpr const char* SHOW = "FadeIn";
    static constexpr const char* HIDE = "FadeOut";
    static constexpr const char* SHOW_TWEEN_ID = "show";
    static constexpr const char* HIDE_TWEEN_ID = "hide";
    // Raised after every hide of any panel.
    static inline std::function<void()> onPanelHide;

    engine::Ref<engine::GameObject> panelGroup;
    std::shared_ptr<UITweenManager2> tmShow, tmHide;
    engine::Ref<engine::Animator> animator;
    // Set by the home popup queue when it opened this panel by itself; cleared by every hide.
    bool isAutoShow = false;

    std::function<void()> onShowDoneFixedTransition, onShow, onShowDone;
    std::function<void()> onHideDoneFixedTransision, onHide, onHideDone;

    bool IsShow() const { return isShow; }
    void SetIsShow(bool value) { isShow = value; }
    engine::Transform* Content() const { return panelGroup ? panelGroup->GetTransform() : nullptr; }

    // Skipped by the screen registry (the in-game HUD and the scene transition).
    virtual bool IsIgnore() const { return false; }
    // Showing first finishes the running fly effects (not the home screen).
    virtual bool IsStopTweenOnShow() const { return true; }

    virtual void SShow();
    virtual void HHide();
    virtual void OnShowDone();
    virtual void OnHideDone();

    void EnablePanel();
    void DisablePanel();
    void StopTween();
    void InitTween();

protected:
    // The creation step; subclasses that override it call it first.
    void Awake() override;
    virtual engine::Routine IEShowFX();
    virtual engine::Routine IEHideFX();

private:
    bool isShow = false;
    // Kept so a show during a running hide (and the reverse) can cancel it.
    engine::RoutineHandle showRoutine, hideRoutine;
};

}  // namespace lib::qvm
