#pragma once
// The invisible corner button that opens the developer panel: three presses,
// each within half a second of the one before, the third held for more than a
// second. Once the password was accepted in this run a single press opens it.
// It times presses on the unscaled wall clock, so a paused or slowed game
// (a popup, hammer mode) does not change the gesture.
#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace UI::Button {

class UiButtonCheat : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr double PRESS_GAP = 0.5;
    static constexpr double HOLD_TIME = 1.0;
    static constexpr int PRESSES = 3;
    // The strip's height along the top edge of its screen, in canvas units.
    static constexpr float STRIP_HEIGHT = 36;

    int clickCount = 0;
    double lastTimeClick = 0;
    bool flag = false;   // presses are being counted
    bool flag2 = false;  // the hold is armed

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // An invisible strip along the top edge of `parent` (a full-screen panel)
    // between `left` and `right` canvas units from its left edge.
    static UiButtonCheat* CreateStrip(engine::GameObject* parent, float left, float right);

protected:
    void Update() override;

private:
    static void Open();
};

}  // namespace UI::Button
