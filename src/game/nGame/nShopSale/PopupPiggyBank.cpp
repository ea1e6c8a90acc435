/*
 * Shows the saved piggy coins as a fill bar and a count, and sells them in one purchase. Each
 * showing looks the catalogue entry up and redraws both. The buy click reads the saved coins
 * afresh, taking only the store id from that lookup.
 */
#include "game/nGame/nShopSale/PopupPiggyBank.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/SaleGrants.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using nGame::nShop::IAPController;
using namespace SaleParts;

float PopupPiggyBank::Fill() {
    return static_cast<float>(PersistentData::CurrentPiggyCoin().Value()) / MAX_COIN;
}

void PopupPiggyBank::Start() {
    Rewire(btnBuy, this, &PopupPiggyBank::OnClickbtnBuy);
}

void PopupPiggyBank::SShow() {
    PopupUI::SShow();
    const bool known = Find(IDBundle, storeConfig);
    SetPiggyBankProgress();
    SetText(priceTxt, known ? IAPController::PriceLabel(storeConfig) : "");
}

void PopupPiggyBank::SetPiggyBankProgress() {
    // Caps the saved value itself, so bar, count and purchase agree: a saved 1300 becomes 1200 and
    // the fill 1.0.
    if (PersistentData::CurrentPiggyCoin().Value() > MAX_COIN) PersistentData::CurrentPiggyCoin().SetValue(MAX_COIN);
    const float fill = Fill();
    if (engine::Image* image = fillPiggyBank.Get()) image->SetFillAmount(fill);
    // The button's first child is its locked look.
    if (lib::qvm::UIButton* b = btnBuy.Get(); b && b->GetTransform()->ChildCount() > 0)
        b->GetTransform()->GetChild(0)->GetGameObject()->SetActive(fill < 0.5f);
    SetText(txtPiggyBank, std::to_string(PersistentData::CurrentPiggyCoin().Value()));
}

void PopupPiggyBank::OnClickbtnBuy() {
    // Half is enough: 600 / 1200 is exactly 0.5 and sells, 599 does not. An empty store id leaves
    // no product to ask for.
    if (Fill() < 0.5f || storeConfig.store_id.empty()) return;
    nGame::nShop::PendingPurchase p;
    p.storeId = storeConfig.store_id;
    p.grant = GRANT_PIGGY_BANK;
    // What the bank holds now is what is delivered, even if a win adds to it before the store answers.
    p.value = PersistentData::CurrentPiggyCoin().Value();
    Buy(std::move(p));
}

}  // namespace KRV::Sale
