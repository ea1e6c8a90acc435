#pragma once
// Asks whether to give up the special level. Quitting schedules the next
// special level further away and reloads the game scene, in which the level of
// that number plays as a normal level; continuing goes back to the offer.
#include "lib/qvm/PopupUI.h"

namespace nUI::nSpecial {

class PopupQuitSpecialLevel : public lib::qvm::PopupUI<PopupQuitSpecialLevel> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupQuitSpecialLevel";

    // Entry point for the popup launcher and the settings popup's home button.
    static PopupQuitSpecialLevel* Show();
    void OnClickQuit();
    void OnClickContinue();
    // The next special level, the slot pushed by the interval, and a longer interval next time.
    static void CalculateNextSpecialLevel();

    static void RegisterTemplate();
};

}  // namespace nUI::nSpecial
