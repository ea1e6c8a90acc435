#pragma once
// The play controller of the game scene. For now it holds the play flags that
// the popups and the HUD read; reading taps and the booster counters come with
// the play rules.
#include "lib/qvm/sSingleton.h"

namespace nGame::nController {

class GameLogic : public lib::qvm::sSingleton<GameLogic> {
public:
    // Play is paused: set while a popup is open, during the level intros and when a bomb explodes.
    bool isPause = false;
    bool isLose = false;
    bool isLoseShow = false;
    // The first screw tap of the level happened.
    bool isStart = false;
    // Number of open popups.
    int countPopupShow = 0;
    bool isExtraBoxUsed = false;

    void Init() override;
};

}  // namespace nGame::nController
