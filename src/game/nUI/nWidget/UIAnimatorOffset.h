#pragma once
// Starts the animator on its object after a random 0 to 2 s each time the
// object becomes active, so copies of one idle animation do not move in step.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

namespace nUI::nWidget {

class UIAnimatorOffset : public engine::Component {
public:
    static constexpr float MAX_OFFSET = 2.0f;
    engine::Ref<engine::Animator> mAnimator;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IEDelay();
    engine::RoutineHandle waiting;
};

}  // namespace nUI::nWidget
