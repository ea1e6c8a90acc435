#pragma once
// The shop: free coins for a rewarded video (once an hour, up to a daily cap),
// the coin packs, the large bundles and the two remove-ads products. Opened
// only through SaleManager.ShowPopupShop; made on its first show and kept
// (its routines running, shown or not) until the scene reloads.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShopSale/ShopPopupBase.h"

namespace KRV::Sale {

class PopupShopOld : public ShopPopupBase<PopupShopOld> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupShopOld";

    engine::Ref<engine::GameObject> goSpecialOffer;
    engine::Ref<engine::Label> txtSpecialOfferCount;

    void Show(int sortOrder) {
        SShow();
        ShowShop(sortOrder);
    }
    // The sale manager's flag: unlimited lives were granted while the shop showed.
    bool& HeartFlag();

    // The live shop, or one made from its template under the popup canvas.
    static PopupShopOld* Obtain();
    static void RegisterTemplate();
};

}  // namespace KRV::Sale
