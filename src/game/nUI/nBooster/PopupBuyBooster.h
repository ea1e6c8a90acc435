#pragma once
// Buying a booster during a level: three for its coin price, or one for a
// rewarded video while today's free ones last. The boosters are granted as
// their flying icons land on the HUD button; an icon cut short (the scene
// reloads first) grants at once, so a purchase is never lost.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nBooster {

class PopupBuyBooster : public lib::qvm::PopupUI<PopupBuyBooster> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupBuyBooster";
    static constexpr int BOOSTERS_PER_PURCHASE = 3;
    static constexpr float CONTENT_FONT_SIZE = 40;

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Label> txtContent;
    engine::Ref<engine::Label> txtCost;
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::GameObject> btnFreeAds;
    nGame::nConfig::TypeBooster typeBooster = nGame::nConfig::TypeBooster::Drill;
    nGame::nConfig::BoosterConfig config;

    // Nothing happens for a booster without an available configuration.
    void Show(nGame::nConfig::TypeBooster type);
    void OnClickGetIt();
    void OnClickAds();

    static PopupBuyBooster* Open(nGame::nConfig::TypeBooster type);
    static void RegisterTemplate();
};

}  // namespace nUI::nBooster
