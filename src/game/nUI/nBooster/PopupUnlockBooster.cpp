/*
 * Announces the booster unlocked at the current level and gives one free use of it. SShow looks
 * the booster up and fills the popup; OnClickGetIt launches the icon, starts the tutorial step and
 * closes. The free use is switched on only in the landing callback.
 */
#include "game/nUI/nBooster/PopupUnlockBooster.h"

#include <algorithm>
#include <cctype>

#include "game/nGame/nData/PersistentData.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBooster/BoosterLook.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nBooster {

using nGame::nConfig::TypeBooster;

PopupUnlockBooster* PopupUnlockBooster::Open() {
    PopupUnlockBooster* popup = nSetting::PopupWidgets::Obtain<PopupUnlockBooster>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->SShow();
    return popup;
}

void PopupUnlockBooster::SShow() {
    const nGame::nConfig::BoosterConfig* booster = nullptr;
    // Leaving before the base SShow keeps the popup hidden when nothing unlocks; Open still
    // returns it.
    if (!nGame::nConfig::GameAllConfig::Instance().IsHavingUnlockBooster(
            nGame::nData::PersistentData::PlayingLevel().Value(), booster) ||
        !booster)
        return;
    config = *booster;
    typeBooster = booster->type;
    PopupUI::SShow();
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = BoosterLook::Picture(config);
    BoosterLook::FitText(txtContent.Get(), nLocalization::LocalizationController::GetText(config.description),
                         CONTENT_FONT_SIZE);
    std::string upper = config.name;
    // The title's key is the name in capitals, so "Drill" becomes "DRILL". Taking unsigned char
    // matters because toupper is undefined for negative values other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (engine::Label* t = txtTitle.Get()) t->SetText(nLocalization::LocalizationController::GetText(upper));
}

void PopupUnlockBooster::OnClickGetIt() {
    if (!IsShow()) return;
    const TypeBooster type = typeBooster;
    if (UIIngame* hud = UIIngame::Instance()) {
        // The icon lands later, so the HUD is held by a checked reference and the button is looked
        // up at landing.
        engine::Ref<UIIngame> hudRef = hud;
        hud->FlyItem(type, 1, GetTransform()->Position(), [hudRef, type] {
            engine::RectTransform* rect = hudRef ? hudRef->GetBoosterTransform(type) : nullptr;
            UIButtonBooster* button = rect ? rect->GetGameObject()->GetComponent<UIButtonBooster>() : nullptr;
            if (!button) return;
            button->ActiveFreeBooster(true);
            if (onFreeBoosterLanded) onFreeBoosterLanded(*button);
        });
    }
    // Runs right after the launch, without waiting for the landing, and also when there is no HUD.
    if (openTutorialBoosterStep) openTutorialBoosterStep(type);
    HHide();
}

}  // namespace nUI::nBooster
