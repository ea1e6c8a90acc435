#pragma once
// The tutorial's pointing hand: it taps on the spot it marks, over and over (in
// real time, so a paused game does not stop it).
#include "engine/Component.h"
#include "engine/Math.h"

namespace nUI::nTutorial {

class TapHand : public engine::Component {
public:
    static constexpr float CYCLE_SECONDS = 1.1f;
    // Where the fingertip waits between taps, from the marked spot, in canvas units.
    static constexpr engine::Vector2 REST{34, -34};

    // The fingertip's offset and the hand's scale at a time into the cycle.
    static engine::Vector2 OffsetAt(float cycleTime);
    static float ScaleAt(float cycleTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float elapsed = 0;
};

}  // namespace nUI::nTutorial
