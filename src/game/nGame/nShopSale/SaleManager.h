#pragma once
// The sales around the home screen; for now the shop's part: it opens, hides
// and refreshes the shop, spends the gift coupon, and reacts to every delivered
// product. It sits on the persistent manager root made at boot, so its flags
// survive the game scene's reload after every level; the shop popup itself is
// made anew in each scene, on its first show.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace KRV::Sale {

class PopupShopOld;

class SaleManager : public engine::Component {
public:
    static SaleManager* Instance() { return instance.Get(); }

    // Set when unlimited lives were granted; read when the shop closes.
    bool isHeartUnlimitedPurchase = false;

    // Plays the home menu's hide first when home shows; 5 from the home tab, 17 elsewhere.
    void ShowPopupShop(int sortingOrder);
    bool IsShowPopupShop() const;
    void HideShop();
    void RefreshShop() {}
    // Spends the running gift coupon (its end moves 10 s into the past).
    void UseCoupon(const std::string& productID);

    void OnIAPComplete(const nGame::nGameEvent::EventIAPComplete& e);
    void OnGetHeartUnlimited(const nGame::nGameEvent::EventGetHeartUnlimited& e);

    // Makes the root's manager (once per run).
    static SaleManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SaleManager> instance;
};

}  // namespace KRV::Sale
