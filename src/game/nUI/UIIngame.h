#pragma once
// The in-game HUD as play reaches it: the countdown of timed levels, the
// full-screen input mask and leaving hammer mode. The rest of the HUD (the
// level label, the booster bar, the intros, the buttons) comes with the HUD.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "lib/qvm/sSingleton.h"

namespace nGame::nLevel {
class Level;
}

namespace nUI {

class UIIngame : public lib::qvm::sSingleton<UIIngame> {
public:
    engine::Ref<engine::GameObject> goMask;
    int timeCounter = 0;
    int timeLimit = 0;
    bool isHardLevel = false;
    bool isTimeCounterLevel = false;
    bool isHammerUsing = false;
    float fillTimeCounter = 1.0f;  // remaining / total, for the countdown's fill

    // The countdown part of setting the HUD up for a level.
    void SetupLevel(const nGame::nLevel::Level& level);
    void StartTimeCounter();
    void ContinueTimeCounter();
    void PauseTimeCounter();
    void OnClickCancelHammer();
    void SetMask(bool shown);
    bool IsMaskShown() const { return maskShown; }

    // The drill and extra-box boosters as the HUD buttons use them (their checks and offers come with the HUD).
    void UseDrill(bool isFree);
    bool UseExtraBox(bool isFree);
    void UseHammer();
    bool UseMagnet(bool isFree);

private:
    static engine::Routine CountDown(engine::Ref<UIIngame> self);
    engine::RoutineHandle chain;
    bool maskShown = false;
};

}  // namespace nUI
