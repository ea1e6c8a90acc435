#pragma once
// Base of the feature icons on the home screen: a countdown label refreshed on
// the clock schedule (hourly while more than 90000 s are left, then every
// second) from the icon's TimeLeft, an OnTimeEnd hook run when it reaches
// zero, and a restart on every language change so the units are redrawn.
// Notice dots and badges belong to the icons themselves.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace nUI::nHome {

class UIHomeIcon : public engine::Component {
public:
    engine::Ref<engine::Label> txtTime;

    // Seconds left of the icon's feature; -1 in the base (nothing to count).
    virtual float TimeLeft() const { return -1; }
    // Run when the countdown reaches zero; none in the base.
    virtual std::function<void()> OnTimeEnd() const { return nullptr; }
    virtual void OnChangeLanguage() { StartTime(); }
    // Restarts the countdown; an icon not active in the scene ignores it.
    virtual void StartTime();

    bool IsCounting() const { return static_cast<bool>(coroutineTime); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CountDown();
    engine::RoutineHandle coroutineTime;
    int languageListener = 0;
};

}  // namespace nUI::nHome
