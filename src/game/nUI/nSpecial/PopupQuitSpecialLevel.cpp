/*
 * Carries out the two answers to giving up a special level. Quitting closes the open popups, moves
 * the schedule on and reloads the active scene, while continuing closes the question and starts
 * play through the offer.
 */
#include "game/nUI/nSpecial/PopupQuitSpecialLevel.h"

#include "engine/Scene.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSpecial/PopupPlaySpecialLevel.h"
#include "game/nUI/nSpecial/SpecialLevelValues.h"

namespace nUI::nSpecial {

using nGame::nData::PersistentData;

PopupQuitSpecialLevel* PopupQuitSpecialLevel::Show() {
    auto* popup = nSetting::PopupWidgets::Obtain<PopupQuitSpecialLevel>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->SShow();
    return popup;
}

void PopupQuitSpecialLevel::OnClickQuit() {
    HHide();
    if (PopupPlaySpecialLevel* offer = PopupPlaySpecialLevel::gInstance(); offer && offer->IsShow()) offer->HHide();
    // The schedule is saved before the reload, so the new scene already reads the moved slot.
    CalculateNextSpecialLevel();
    // The scene reload is the transition's end: the level of this number now loads as a normal level.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void PopupQuitSpecialLevel::OnClickContinue() {
    HHide();
    // The question can also be opened while no offer is shown, for example from the settings
    // popup; then closing it is all that happens.
    if (PopupPlaySpecialLevel* offer = PopupPlaySpecialLevel::gInstance(); offer && offer->IsShow()) offer->Play();
}

// The slot moves by the interval as it was before this call, and only then does the interval grow.
// With slot 30, interval 10 and a step of 10, one quit gives slot 40 and interval 20, and a second
// gives 60 and 30, so repeated quitting spaces the special levels out.
void PopupQuitSpecialLevel::CalculateNextSpecialLevel() {
    const int interval = PersistentData::SpecialLevelInterval().Value();
    PersistentData::SpecialLevelID().SetValue(PersistentData::SpecialLevelID().Value() + 1);
    PersistentData::SpecialLevel().SetValue(PersistentData::SpecialLevel().Value() + interval);
    PersistentData::SpecialLevelInterval().SetValue(interval + SpecialLevelValues::INTERVAL_STEP);
}

}  // namespace nUI::nSpecial
