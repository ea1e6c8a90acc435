#pragma once
// The gold pass offer: the gold and the ultimate pass with their store prices and the season's countdown.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::BattlePass {

class BattlePassConfigDatabase;

class PopupBuyBattlePass : public lib::qvm::PopupUI<PopupBuyBattlePass> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupBuyBattlePass";

    engine::Ref<engine::GameObject> btnBuyGold;
    engine::Ref<engine::Label> priceTxtGold;
    engine::Ref<engine::GameObject> btnBuyUltimate;
    engine::Ref<engine::Label> priceTxtUltimate;
    engine::Ref<engine::Label> txtTimeCounter;

    static BattlePassConfigDatabase* DataHandler();
    void SShow() override;
    void HHide() override;
    void OnClickBuyGold();
    void OnClickBuyUltimate();
    engine::Routine IEBattlePassCounter();

private:
    engine::RoutineHandle counter;
};

}  // namespace KRV::BattlePass
