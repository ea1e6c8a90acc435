#pragma once
// The special offer: a bundle sold at its sale price for two days after the
// 21st level is won. The popup always sells the sale product; the normal
// price shows struck through beside it. Bought, the offer ends for good.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShop/StoreConfig.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

class PopupSpecialOffer : public lib::qvm::PopupUI<PopupSpecialOffer> {
public:
    nGame::nShop::StoreConfig storeConfig, storeConfigSale;
    int IDBundle = 0, IDBundleSale = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy;
    engine::Ref<engine::Label> priceTxt, priceTxtSale;
    engine::Ref<engine::Label> drillTxt, hammerTxt, toolBoxTxt, magnetTxt, coinTxt, heartTxt;
    engine::Ref<engine::Label> txtTimeCounter;

    // Shows itself at creation when the offer runs and has just started or this is the run's first load.
    void CheckShowSpecialOffer();
    void SShow() override;
    void HHide() override;
    void OnClickbtnBuy();

protected:
    void Start() override;

private:
    bool LookUp();
    engine::Routine Countdown();
    engine::RoutineHandle countdownRoutine;
    bool hasConfig = false, hasConfigSale = false;
};

}  // namespace KRV::Sale
