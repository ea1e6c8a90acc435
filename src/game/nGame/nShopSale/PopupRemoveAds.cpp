/*
 * Fills the offer's price and amounts once, from the catalogue entry found in Start, and sells
 * that same entry on a click. The lookup's result stays in hasConfig, which gates the labels and
 * the purchase alike.
 */
#include "game/nGame/nShopSale/PopupRemoveAds.h"

#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/SaleGrants.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"

namespace KRV::Sale {

using nGame::nShop::IAPController;
using namespace SaleParts;

void PopupRemoveAds::Start() {
    Rewire(btnBuy, this, &PopupRemoveAds::OnClickbtnBuy);
    hasConfig = Find(IDBundle, storeConfig);
    if (!hasConfig) return;
    SetText(priceTxt, IAPController::PriceLabel(storeConfig));
    // The labels say what the entry sells, so a changed catalogue never shows stale contents.
    for (size_t i = 0; i < storeConfig.content.size() && i < storeConfig.count.size(); ++i) {
        // Word and amount share an index. A count of 3 for drill reads x3, while coins show the
        // bare number; a word without a label here is passed over.
        const std::string& word = storeConfig.content[i];
        const std::string n = std::to_string(storeConfig.count[i]);
        if (word == "drill") SetText(drillTxt, "x" + n);
        if (word == "hammer") SetText(hammerTxt, "x" + n);
        if (word == "toolbox") SetText(toolBoxTxt, "x" + n);
        if (word == "magnet") SetText(magnetTxt, "x" + n);
        if (word == "coin") SetText(coinTxt, n);
    }
}

void PopupRemoveAds::OnClickbtnBuy() {
    if (!hasConfig) return;
    nGame::nShop::PendingPurchase p;
    p.storeId = storeConfig.store_id;
    p.grant = GRANT_REMOVE_ADS_OFFER;
    Buy(std::move(p));
}

}  // namespace KRV::Sale
