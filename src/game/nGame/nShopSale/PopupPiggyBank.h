#pragma once
// The piggy bank: 100 coins for every won level up to 1200, sold whole once it
// is at least half full. Below half its buy button shows the locked look and
// does nothing. Delivered, it empties and rests for four days.
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShop/StoreConfig.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

class PopupPiggyBank : public lib::qvm::PopupUI<PopupPiggyBank> {
public:
    static constexpr int MAX_COIN = 1200;

    nGame::nShop::StoreConfig storeConfig;
    int IDBundle = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy;
    engine::Ref<engine::Label> priceTxt;
    engine::Ref<engine::Image> fillPiggyBank;
    engine::Ref<engine::Label> txtPiggyBank;

    // The saved coins over the full bank.
    static float Fill();

    void SShow() override;
    void SetPiggyBankProgress();
    void OnClickbtnBuy();

protected:
    void Start() override;
};

}  // namespace KRV::Sale
