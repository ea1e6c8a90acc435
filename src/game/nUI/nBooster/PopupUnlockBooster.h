#pragma once
// The booster that unlocks at this level: its "Get it" flies one icon to the
// HUD button, which gets a free use when it lands, and opens the tutorial's
// booster step as the popup closes.
#include <functional>
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "lib/qvm/PopupUI.h"

namespace nUI {
class UIButtonBooster;
}

namespace nUI::nBooster {

class PopupUnlockBooster : public lib::qvm::PopupUI<PopupUnlockBooster> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupUnlockBooster";
    static constexpr float CONTENT_FONT_SIZE = 40;

    // The in-level tutorial's booster step, opened as the popup closes (installed by the tutorial).
    static inline std::function<void(nGame::nConfig::TypeBooster type)> openTutorialBoosterStep;
    // The given icon has landed on its button, which now holds a free use (the tutorial highlights it).
    static inline std::function<void(UIButtonBooster& button)> onFreeBoosterLanded;

    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Label> txtContent;
    nGame::nConfig::TypeBooster typeBooster = nGame::nConfig::TypeBooster::Drill;
    nGame::nConfig::BoosterConfig config;

    // Shows only when a booster unlocks at the shown level.
    void SShow() override;
    void OnClickGetIt();

    static PopupUnlockBooster* Open();
    static void RegisterTemplate();
};

}  // namespace nUI::nBooster
