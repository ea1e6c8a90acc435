#pragma once
// The paged shop: a carousel of offers (the starter pack, the bundles, the
// remove-ads bundle) above a list of coin packs, with the same free-coin offer
// as the live shop. The game opens the live shop (PopupShopOld); this one is
// reached by the tests and the shop-items shot.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/nGame/nShopSale/CustomScrollView.h"
#include "game/nGame/nShopSale/ShopPopupBase.h"
#include "game/nGame/nShopSale/UIShopItem.h"
#include "game/nUI/nButtonCoin/ButtonCoinInPopup.h"

namespace KRV::Sale {

class PopupShop : public ShopPopupBase<PopupShop> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupShop";

    bool isHeartUnlimitedPurchase = false;  // nothing sets it
    std::vector<engine::Ref<UIShopItem>> shopItems;
    engine::Ref<engine::GameObject> offersContainer;
    engine::Ref<CustomScrollView> customScrollView;
    std::vector<engine::Ref<engine::GameObject>> offers;
    engine::Ref<nUI::nButtonCoin::ButtonCoinInPopup> btnCoin;
    engine::Ref<engine::GameObject> bundlesContainer;
    std::vector<engine::Ref<engine::GameObject>> bundles;

    void Show(int sortOrder);
    // Items shown by their own checks, the carousel and the list shown while they hold anything.
    void Refresh();
    // From the home screen alone the home menu slides away first.
    void ShowCheckHome();
    bool& HeartFlag() { return isHeartUnlimitedPurchase; }

    static PopupShop* Obtain();
    static void RegisterTemplate();
};

}  // namespace KRV::Sale
