#pragma once
// What the HUD opens that lives in screens built elsewhere: the in-level
// tutorial, the shop, the special level's offer popup and the scene curtain.
// The game scene installs them; any left empty is skipped (the special level's
// offer then plays at once), so the HUD works on its own in tools and tests.
#include <functional>

namespace nUI::nIngame {

struct IngameHooks {
    static inline std::function<void()> showPanelTutorial;
    // The shop above the given sorting order.
    static inline std::function<void(int sortingOrder)> showPopupShop;
    // The special level's offer popup, which runs `play` from its play button.
    static inline std::function<void(std::function<void()> play)> showPopupSpecialLevel;
    static inline std::function<void()> hideSceneTransition;

    static void Clear() {
        showPanelTutorial = {};
        showPopupShop = {};
        showPopupSpecialLevel = {};
        hideSceneTransition = {};
    }
};

}  // namespace nUI::nIngame
