#pragma once
// The turbo race's offer: the time left of the day, the race's length, and the
// free unlimited lives. Play reveals the lives; pressing them accepts the race
// (the lives are granted and the race starts now) and opens the ranking.
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::TurboRace {

class PopupTurboRaceIntro : public lib::qvm::PopupUI<PopupTurboRaceIntro> {
public:
    engine::Ref<engine::Label> txtTimeCounter;
    engine::Ref<engine::CanvasGroup> reward;  // the revealed free lives, pressed to accept
    engine::Ref<engine::Label> txtRewardAmount;
    engine::Ref<engine::Label> textDescription;
    engine::Ref<engine::GameObject> btnPlay;

    void SShow() override;
    void HHide() override;
    void OnClickPlay();
    void CloseReward();

    // " {hours}" and " {minutes}" in the current language, each part only when it counts.
    static std::string DurationText(int eventTime);
    // Whole seconds from now to the next 00:00 UTC.
    static int SecondsToMidnight();

private:
    engine::Routine CountDown();
    engine::RoutineHandle countDown;
};

}  // namespace KRV::TurboRace
