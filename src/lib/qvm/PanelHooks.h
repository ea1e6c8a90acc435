#pragma once
// What the panel base needs from the game it lives in. The library sits below
// the game, so the game installs these at start-up: finishing the fly effects,
// the coin button's visibility and the play controller's popup bookkeeping.
// Any hook left empty does nothing, so a panel works on its own (tools, tests).
#include <functional>

namespace lib::qvm {

class PanelUI;

struct PanelHooks {
    // Finish every running fly-to-icon effect (a panel that shows cuts them short).
    static inline std::function<void()> finishAllFlyEffects;
    // Refresh whether the top-bar coin button is shown.
    static inline std::function<void()> refreshCoinButton;
    // A popup went from hidden to shown.
    static inline std::function<void(PanelUI& popup)> popupShown;
    // A popup's hide was called; `wasShown` tells whether it really went from shown to hidden.
    static inline std::function<void(PanelUI& popup, bool wasShown)> popupHidden;

    static void Clear() {
        finishAllFlyEffects = {};
        refreshCoinButton = {};
        popupShown = {};
        popupHidden = {};
    }
};

}  // namespace lib::qvm
