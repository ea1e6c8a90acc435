#pragma once
// The popup launcher as play reaches it: the lose and win popups and the
// tutorial question. For now each show does what every popup show does to
// play (counts the popup, pauses play; the lose popup also marks the loss) and
// tells an observer, so the headless runner and tests learn the outcome. The
// popups themselves come with the screens.
#include <functional>
#include <string>

#include "game/nGame/nConfig/ConfigTypes.h"

namespace nUI {

class PopupManager {
public:
    static void ShowPopupLose(int loseId);
    static void ShowPopupWin();
    static void ShowPopupWinSpecialLevel();
    // The out-of-lives popup; for now it only tells the observer ("out_of_live", 0).
    static void ShowPopupOutOfLive();
    // The buy popup of a booster; for now it tells the observer ("buy_booster", the booster's number).
    static void ShowPopupBuyBooster(nGame::nConfig::TypeBooster booster);
    static bool IsShowTutorial() { return isShowTutorial; }
    static inline bool isShowTutorial = false;

    // Closing the top popup: the count goes down; at zero play resumes and a
    // started level's countdown continues.
    static void HidePopup();

    // Told "lose" with the reason, "win", "win_special" or "out_of_live" with 0.
    using Observer = std::function<void(const std::string& popup, int arg)>;
    static void SetObserver(Observer observer);
};

}  // namespace nUI
