#include "game/nGame/nShopSale/PopupShopOld.h"

#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::Sale {

PopupShopOld* PopupShopOld::Obtain() {
    return nUI::nSetting::PopupWidgets::Obtain<PopupShopOld>(TEMPLATE, &RegisterTemplate);
}

bool& PopupShopOld::HeartFlag() {
    static bool none = false;  // no manager (a test's bare shop): nothing to reload for
    SaleManager* sale = SaleManager::Instance();
    none = false;
    return sale ? sale->isHeartUnlimitedPurchase : none;
}

}  // namespace KRV::Sale
