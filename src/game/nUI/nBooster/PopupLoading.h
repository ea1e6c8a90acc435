#pragma once
// The loading screen around interstitial ads; before the quick break on the
// way back to a level it carries a small coin bonus, paid as it closes.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nBooster {

class PopupLoading : public lib::qvm::PopupUI<PopupLoading> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupLoading";
    static constexpr int QUICK_BREAK_COINS = 5;

    engine::Ref<engine::GameObject> extraCoin;
    engine::Ref<engine::Transform> tfCoin;

    void SetupAdsBreak(bool isAdbreak);
    // A quick break's badge pays its coins as the popup goes (once per show).
    void HHide() override;

    static PopupLoading* Open(bool isAdBreak);
    static void Close();
    static void RegisterTemplate();
};

}  // namespace nUI::nBooster
