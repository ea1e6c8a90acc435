/*
 * Chooses a booster's sprite name and fits text into a label.
 */
#include "game/nUI/nBooster/BoosterLook.h"

#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "game/nUI/UIButtonBooster.h"

namespace nUI::nBooster {

std::string BoosterLook::Picture(const nGame::nConfig::BoosterConfig& config) {
    // The name is stored bare and only the check adds folder and extension: "drill" is looked up
    // as "sprites/drill.svg" but returned as "drill".
    if (!config.iconBig.empty() && engine::Resources::Exists("sprites/" + config.iconBig + ".svg"))
        return config.iconBig;
    return UIButtonBooster::IconOf(config.type);
}

void BoosterLook::FitText(engine::Label* label, const std::string& text, float fontSize) {
    if (!label) return;
    label->fontSize = fontSize;
    label->SetText(text);
    label->FitBox(label->GetRectTransform()->Size(), 0.5f);
}

}  // namespace nUI::nBooster
