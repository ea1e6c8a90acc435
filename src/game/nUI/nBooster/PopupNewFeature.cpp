/*
 * Presents a board feature with its picture and translated name, unless a special level is being
 * played.
 */
#include "game/nUI/nBooster/PopupNewFeature.h"

#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nBooster {

PopupNewFeature* PopupNewFeature::Open(nGame::nConfig::TypeFeature feature) {
    // Tested before Obtain, so no popup is fetched for nothing. Show tests again because it can be
    // called directly.
    if (nGame::nController::LevelManager::IsSpecialLevel(-1)) return nullptr;
    PopupNewFeature* popup = nSetting::PopupWidgets::Obtain<PopupNewFeature>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->Show(feature);
    return popup;
}

void PopupNewFeature::Show(nGame::nConfig::TypeFeature feature) {
    if (nGame::nController::LevelManager::IsSpecialLevel(-1)) return;
    const nGame::nConfig::FeatureConfig* config = nGame::nConfig::GameAllConfig::Instance().GetFeatureConfig(feature);
    SShow();
    if (!config) return;
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = config->spriteBig;
    // The text key is the prefix plus the configured name: "ICE" would look up "FEATURE_ICE".
    if (engine::Label* t = txtTitle.Get())
        t->SetText(nLocalization::LocalizationController::GetText("FEATURE_" + config->txtName));
}

void PopupNewFeature::GetIt() {
    HHide();
}

}  // namespace nUI::nBooster
