#pragma once
// The popup shown when no life is left: all lives for 550 coins, or one life
// for a rewarded video (shown only from the profile's level and below its
// daily cap); either way the game scene reloads. Closing it goes home.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupOutLive : public lib::qvm::PopupUI<PopupOutLive> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupOutLive";
    static constexpr int REFILL_PRICE = 550;
    static constexpr int SHOP_PAGE = 17;

    engine::Ref<engine::Label> txtTimeCounter;
    engine::Ref<engine::GameObject> btnFreeLive;

    void SShow() override;
    void OnClickFreeLive();
    void OnClickRefill();
    void OnClose();
    engine::Routine CoTimeCounter();

    static void RegisterTemplate();

private:
    void HideAndReload();
    bool granted = false;  // lives were given; the reload is on its way
};

}  // namespace nUI::nPopup
