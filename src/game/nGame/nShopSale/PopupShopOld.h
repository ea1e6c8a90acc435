#pragma once
// The shop: free coins for a rewarded video (once an hour, up to a daily cap),
// the coin packs, the large bundles and the two remove-ads products. Opened
// only through SaleManager.ShowPopupShop; made on its first show and kept
// (its routines running, shown or not) until the scene reloads.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Sale {

class PopupShopOld : public lib::qvm::PopupUI<PopupShopOld> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupShopOld";
    static constexpr int FREE_COINS = 200;
    static constexpr int FREE_COIN_WAIT = 3600;  // seconds between two claims

    engine::Ref<engine::Canvas> canvasShop;
    engine::Ref<engine::GameObject> goFreeCoin, btnGetCoin, btnCountdown;
    engine::Ref<engine::Label> txtCountdown;
    bool isFreeCoinReady = true;
    engine::Ref<engine::GameObject> goSpecialOffer;
    engine::Ref<engine::Label> txtSpecialOfferCount;

    void Show(int sortOrder);
    void CheckCountdown(bool isReady);
    void OnClickAdsFreeCoin();
    // The rewarded video's grant: 200 coins, the next claim in an hour, one more today.
    // Nothing when the claim is not ready or today's cap is reached by then.
    void GrantFreeCoins();
    // Every delivered product while the shop exists: the purchase is over, the shop closes.
    void OnBuyComplete();
    void HHide() override;
    static int CountTime(const std::string& dateTime);

    // The live shop, or one made from its template under the popup canvas.
    static PopupShopOld* Obtain();
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    engine::Routine FreeCoinCountdown();
    engine::Routine SpecialOfferExpiry();
    engine::RoutineHandle countdown;
    int sortingOrder = 0;
};

}  // namespace KRV::Sale
