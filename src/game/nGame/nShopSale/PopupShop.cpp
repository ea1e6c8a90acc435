/*
 * Opens the paged shop and decides which of its parts show. Show runs the popup's own opening,
 * refreshes the contents and then passes the sort order to ShowShop. ShowCheckHome ends in the
 * same Show, delayed when the home menu has to slide out first.
 */
#include "game/nGame/nShopSale/PopupShop.h"

#include <algorithm>

#include "game/nGame/nController/GameManager.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::Sale {

namespace {
constexpr int SHOP_ORDER_HOME = 5;
constexpr float HOME_HIDE_TIME = 0.2f;

// Reads each object's own flag: nothing inside a hidden container is active in the hierarchy, so
// testing that would keep the container hidden for good.
bool AnyActive(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const auto& go) { return go && go->ActiveSelf(); });
}
}  // namespace

PopupShop* PopupShop::Obtain() {
    return nUI::nSetting::PopupWidgets::Obtain<PopupShop>(TEMPLATE, &RegisterTemplate);
}

void PopupShop::Show(int sortOrder) {
    SShow();
    Refresh();
    ShowShop(sortOrder);
}

void PopupShop::Refresh() {
    if (auto* coins = btnCoin.Get()) coins->UpdateCoinAmount();
    // Items come first, because the containers below are switched by what these checks leave
    // active.
    for (const auto& item : shopItems)
        if (UIShopItem* i = item.Get()) i->GetGameObject()->SetActive(i->Validate());
    if (engine::GameObject* offersGo = offersContainer.Get()) {
        offersGo->SetActive(AnyActive(offers));
        if (offersGo->ActiveInHierarchy())
            if (CustomScrollView* view = customScrollView.Get()) view->Refresh();
    }
    if (engine::GameObject* list = bundlesContainer.Get()) list->SetActive(AnyActive(bundles));
}

void PopupShop::ShowCheckHome() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!gui || !home || !gui->IsOnlyShowHome()) {
        Show(SHOP_ORDER_HOME);
        return;
    }
    home->PlayAnimHide();
    // The shop may be destroyed during the delay; the reference then gives null and nothing opens.
    engine::Ref<PopupShop> self(this);
    nGame::nController::GameManager::DelayDoFunction(
        HOME_HIDE_TIME,
        [self] {
            if (PopupShop* shop = self.Get()) shop->Show(SHOP_ORDER_HOME);
        },
        self);
}

}  // namespace KRV::Sale
