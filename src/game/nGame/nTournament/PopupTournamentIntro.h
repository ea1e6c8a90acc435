#pragma once
// The tournament's opening popup, queued on the home screen once per renewal:
// what the tournament is, the time left, and a play button that starts the
// next level.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Tournament {

class PopupTournamentIntro : public lib::qvm::PopupUI<PopupTournamentIntro> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupTournamentIntro";

    engine::Ref<engine::Label> txtTimeCounter;

    void SShow() override;
    void HHide() override;
    void OnClickPlay();
    void OnClickClose() { HHide(); }

    static void RegisterTemplate();

private:
    engine::Routine CountDown();
    engine::RoutineHandle countdown;
};

}  // namespace KRV::Tournament
