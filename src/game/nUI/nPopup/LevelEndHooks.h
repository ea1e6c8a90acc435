#pragma once
// What the level-end popups need from features that live elsewhere: the live
// events that a loss would reset, the shop, the scene transition, the level's
// play time, the win streak and the boat race strip. Those features install
// these when the game scene starts; left empty, each falls back to the
// plainest correct behaviour (no event at stake, the transition covers the
// screen at once, nothing shown).
#include <functional>

namespace nUI::nPopup {

struct LevelEndHooks {
    // A running live event holds progress that a loss or a retry would reset.
    static inline std::function<bool()> isHaveLoseEvent;
    // Opens the shop on the given page.
    static inline std::function<void(int page)> showPopupShop;
    // The full-screen fade: onCovered runs when it has covered the screen.
    static inline std::function<void(std::function<void()> onCovered, bool skipOpenAnim, bool skipCloseAnim)>
        sceneTransition;
    // Seconds the level in play has been played.
    static inline std::function<int()> timePlay;
    // The win streak runs today; the win popup then shows its badge.
    static inline std::function<bool()> isWinStreakActive;
    // Refreshes the boat race strip of the win popup.
    static inline std::function<void()> refreshBoatRace;

    static bool IsHaveLoseEvent() { return isHaveLoseEvent && isHaveLoseEvent(); }
    static void ShowPopupShop(int page);
    static void SceneTransition(std::function<void()> onCovered, bool skipOpenAnim, bool skipCloseAnim);
    // Without a hook, the level manager's clock.
    static int TimePlay();
    static bool IsWinStreakActive() { return isWinStreakActive && isWinStreakActive(); }
    static void RefreshBoatRace() {
        if (refreshBoatRace) refreshBoatRace();
    }
    static void Clear();
};

}  // namespace nUI::nPopup
