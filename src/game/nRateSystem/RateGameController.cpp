/*
 * Opens the rating popup on its first page and decides what a chosen star count leads to. Open
 * obtains the popup and shows it; the pages then call back through the popup's instance, with
 * RateGame as the branching point between the store review and the feedback page.
 */
#include "game/nRateSystem/RateGameController.h"

#include "game/GameLog.h"
#include "game/nGame/nData/AllDataHandler.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nRateSystem {

using nGame::nData::AllDataHandler;

void RateGameController::SShow() {
    PopupUI<RateGameController>::SShow();
    // Every opening lights all five stars again, so a choice left from an earlier opening does not
    // carry over.
    if (popup1)
        if (auto* page = popup1->GetComponent<PopupRate1>()) page->SetStar(STAR_COUNT);
    ShowPopup(1);
}

void RateGameController::ShowPopup(int id) {
    if (popup1) popup1->SetActive(id == 1);
    if (popup2) popup2->SetActive(id == 2);
    if (popup3) popup3->SetActive(id == 3);
}

void RateGameController::RateGame(int star) {
    GameLog::Log("Rate Game");
    if (star == STAR_COUNT) {
        AllDataHandler::SetIsRateGame(true);
        RateAndReview();
        return;
    }
    // One or two stars: asked for the last time; three or four: asked again later.
    if (star == 1 || star == 2) AllDataHandler::SetIsRateGame(true);
    // The page is switched first because activating page 2 clears its stars; lighting them before
    // that would be undone.
    ShowPopup(2);
    if (popup2)
        if (auto* page = popup2->GetComponent<PopupRate2>()) page->ClickStar(star);
}

void RateGameController::RateAndReview() {
    if (rating) rating->RateAndReview();
    HHide();
}

void RateGameController::ClickX() {
    HHide();
}

RateGameController* RateGameController::Open() {
    RateGameController* popup = nUI::nSetting::PopupWidgets::Obtain<RateGameController>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->SShow();
    return popup;
}

}  // namespace nRateSystem
