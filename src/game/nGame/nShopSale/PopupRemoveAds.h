#pragma once
// The remove-ads offer: a bundle that removes ads for good and adds coins and
// boosters, queued at home every tenth won level while ads still show. Its
// content labels are written from the catalogue entry it sells.
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShop/StoreConfig.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

class PopupRemoveAds : public lib::qvm::PopupUI<PopupRemoveAds> {
public:
    nGame::nShop::StoreConfig storeConfig;
    int IDBundle = 21;
    engine::Ref<lib::qvm::UIButton> btnBuy;
    engine::Ref<engine::Label> priceTxt;
    engine::Ref<engine::Label> drillTxt, hammerTxt, toolBoxTxt, magnetTxt, coinTxt;

    void OnClickbtnBuy();

protected:
    void Start() override;

private:
    bool hasConfig = false;
};

}  // namespace KRV::Sale
