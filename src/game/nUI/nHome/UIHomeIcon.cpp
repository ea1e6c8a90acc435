/*
 * Runs a countdown coroutine for an icon: StartTime stops a running one before starting anew, and
 * CountDown writes the label, waits, then asks TimeLeft again until nothing is left. The language
 * listener is removed on destroy.
 */
#include "game/nUI/nHome/UIHomeIcon.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nLocalization/LocalizationController.h"

namespace nUI::nHome {

using nLocalization::LocalizationController;

void UIHomeIcon::Start() {
    engine::Ref<UIHomeIcon> self = this;
    languageListener = LocalizationController::AddLanguageChangedListener([self] {
        if (self) self->OnChangeLanguage();
    });
}

void UIHomeIcon::OnDestroy() {
    if (languageListener) LocalizationController::RemoveLanguageChangedListener(languageListener);
    languageListener = 0;
}

void UIHomeIcon::StartTime() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (coroutineTime && engine::Runtime::Get().IsRoutineRunning(coroutineTime)) StopCoroutine(coroutineTime);
    coroutineTime = {};
    coroutineTime = StartCoroutine(CountDown());
}

engine::Routine UIHomeIcon::CountDown() {
    float t = TimeLeft();
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (true) {
        // The base's -1 ends here on the first pass, before any text is written.
        if (!(t > 0)) {
            // Cleared before the hook runs, so a StartTime called from the hook does not try to
            // stop this very coroutine.
            coroutineTime = {};
            if (auto end = OnTimeEnd()) end();
            co_return;
        }
        if (engine::Label* label = txtTime.Get())
            label->SetText(etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        // Read afresh rather than reduced by the wait, so late wake-ups do not add up.
        t = TimeLeft();
    }
}

}  // namespace nUI::nHome
