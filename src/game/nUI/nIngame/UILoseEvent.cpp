/*
 * Decides which live events hold progress the player would lose, and fills the popup's rows and
 * sentence from that. The static checks combine installed tests with saved data; Rebuild runs each
 * row's Setup in list order, and Setup uses the same checks as IsHaveEvent, so both agree on what
 * is active.
 */
#include "game/nUI/nIngame/UILoseEvent.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"

namespace nUI::nIngame {

using nGame::nData::PersistentData;

namespace {
// Calling an empty std::function throws, so an unset test answers false here instead.
bool Ask(const std::function<bool()>& test) {
    return test && test();
}
}  // namespace

bool UILoseEvent::IsWinStreakActive() {
    return Ask(tests.winStreakActive);
}
bool UILoseEvent::IsScrewCollectionActive() {
    return nGame::nRemoteConfig::RemoteConfigControl::screw_collector_active == 1 &&
           PersistentData::IsScrewCollectionActive().Value();
}
// Time left is not enough: a streak of 0 has nothing to lose.
bool UILoseEvent::IsTournamentActive() {
    return Ask(tests.tournamentTimeLeft) && PersistentData::TournamentStreak().Value() > 0;
}
bool UILoseEvent::IsTurboRaceActive() {
    return Ask(tests.turboRaceTimeLeft);
}
// A quest already marked lost has nothing more to lose, even with time left.
bool UILoseEvent::IsIceQuestActive() {
    return Ask(tests.iceQuestTimeLeft) && !PersistentData::IceQuestLose().Value();
}
bool UILoseEvent::IsBoatRaceActive() {
    return Ask(tests.boatRaceHasPoints);
}

// Asks about the events themselves, not the setups list, so an active event without a row still
// counts.
bool UILoseEvent::IsHaveEvent() {
    return IsWinStreakActive() || IsScrewCollectionActive() || IsTournamentActive() || IsTurboRaceActive() ||
           IsIceQuestActive() || IsBoatRaceActive();
}

bool LoseEventSetup::Setup() {
    const nGame::nLevel::Level* level = nGame::nLevel::Level::gInstance();
    bool active = false;
    std::string value;
    switch (loseEvent) {
        case LoseEvent::ScrewCollection:
            active = UILoseEvent::IsScrewCollectionActive();
            // With no level loaded the count reads 0.
            value = std::to_string(level ? level->totalScrews : 0);
            break;
        case LoseEvent::TurboRace:
            active = UILoseEvent::IsTurboRaceActive();
            value = std::to_string(level ? level->totalBars : 0);
            break;
        case LoseEvent::WinStreak:
            active = UILoseEvent::IsWinStreakActive();
            value = std::to_string(PersistentData::WinStreak().Value());
            break;
        case LoseEvent::Tournament:
            active = UILoseEvent::IsTournamentActive();
            value = "x" + std::to_string(PersistentData::TournamentStreak().Value());
            break;
        case LoseEvent::IceQuest:
            active = UILoseEvent::IsIceQuestActive();
            // A progress of 4 reads 4/9.
            value = std::to_string(PersistentData::IceQuestProgress().Value()) + "/9";
            break;
        case LoseEvent::BoatRace:
            active = UILoseEvent::IsBoatRaceActive();
            value = std::to_string(UILoseEvent::tests.boatRacePoints ? UILoseEvent::tests.boatRacePoints() : 0);
            break;
    }
    if (engine::GameObject* row = go.Get()) row->SetActive(active);
    if (active)
        if (engine::Label* t = text.Get()) t->SetText(value);
    return active;
}

void LoseEventSetup::Deactive() {
    if (engine::GameObject* row = go.Get()) row->SetActive(false);
}

void UILoseEvent::Rebuild() {
    int count = 0;
    std::string sentence;
    for (LoseEventSetup& setup : setups) {
        if (!setup.Setup()) continue;
        ++count;
        // Setup has already switched this row on, so one past maxShow must be switched off again,
        // and it stays out of the sentence. With four active and maxShow 3, the last in list order
        // is dropped.
        if (count > maxShow) {
            setup.Deactive();
            continue;
        }
        // The line break comes only before the second name; a third follows the second on the same
        // line after a plain comma.
        if (count == 2)
            sentence += ", <br>";
        else if (count > 2)
            sentence += ", ";
        sentence += nLocalization::LocalizationController::GetText(setup.showText);
    }
    if (engine::Label* t = textLose.Get())
        t->SetText(nLocalization::LocalizationController::GetText("LOSE_EVENT_X", {sentence + "!"}));
}

}  // namespace nUI::nIngame
