/*
 * Routes a menu button's click, by its typeMenu, to the home panel or to the shop opener installed
 * in PanelHome.
 */
#include "game/nUI/nHome/UIButtonHome.h"

#include "game/nGame/nController/GameManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PanelHome.h"

namespace nUI::nHome {

void UIButtonHome::Start() {
    engine::Ref<UIButtonHome> self = this;
    onClick.AddListener([self] {
        if (self) self->OnClickMenu();
    });
}

void UIButtonHome::OnClickMenu() {
    PanelHome* home = PanelHome::gInstance();
    switch (typeMenu) {
        case TypeMenu::Collection:
            if (home) home->OnClickBtnCollection();
            break;
        case TypeMenu::Shop:
            if (!PanelHome::openShop) {
                // No shop in this build yet: say so where the collection says it.
                if (home) home->OnClickBtnCollection();
                break;
            }
            // With no home panel on show there is no hide animation to wait for, so the shop opens
            // at once.
            if (!home || !home->IsShow()) {
                PanelHome::openShop();
                break;
            }
            home->PlayAnimHide();
            nGame::nController::GameManager::DelayDoFunction(SHOP_OPEN_DELAY, [] {
                // openShop is a shared static that may have been emptied during the delay, so it
                // is tested again before the call.
                if (PanelHome::openShop) PanelHome::openShop();
            });
            break;
        case TypeMenu::Home:
            if (home) home->OnClickHomeBtn();
            break;
    }
}

}  // namespace nUI::nHome
