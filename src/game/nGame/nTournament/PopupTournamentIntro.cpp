/*
 * Shows the intro popup with a live countdown to the tournament's end. SShow starts the clock and
 * clears the manager's isShowIntro flag, HHide stops the clock, and the play button passes the tap
 * to the in-game UI before closing.
 */
#include "game/nGame/nTournament/PopupTournamentIntro.h"

#include <cmath>

#include "engine/Runtime.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nUI/UIIngame.h"

namespace KRV::Tournament {

namespace {
float Left() {
    TournamentConfig* config = TournamentManager::Config();
    return config ? config->TimeLeft() : -1.0f;
}
std::string Shown(float t) {
    // The -1 that stands for no time left is raised to 0 before it is formatted.
    return etc::Utility::ConvertTime(std::max(0, static_cast<int>(std::nearbyint(t))));
}
}  // namespace

void PopupTournamentIntro::SShow() {
    PopupUI::SShow();
    // CountDown writes nothing when no time is left, so the label gets its first text here.
    if (engine::Label* l = txtTimeCounter.Get()) l->SetText(Shown(Left()));
    if (countdown && engine::Runtime::Get().IsRoutineRunning(countdown)) StopCoroutine(countdown);
    countdown = StartCoroutine(CountDown());
    if (TournamentManager* manager = TournamentManager::Instance()) manager->isShowIntro = false;
}

void PopupTournamentIntro::HHide() {
    PopupUI::HHide();
    if (countdown && engine::Runtime::Get().IsRoutineRunning(countdown)) StopCoroutine(countdown);
    countdown = {};
}

void PopupTournamentIntro::OnClickPlay() {
    if (nUI::UIIngame* hud = nUI::UIIngame::Instance()) hud->OnClickPlay();
    HHide();
}

engine::Routine PopupTournamentIntro::CountDown() {
    float t = Left();
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (t > 0) {
        if (engine::Label* l = txtTimeCounter.Get()) l->SetText(Shown(t));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        t = Left();
    }
    // Reached when the time runs out; the popup stays open with its last text.
    countdown = {};
}

}  // namespace KRV::Tournament
