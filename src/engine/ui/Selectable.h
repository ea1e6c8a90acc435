#pragma once
// Base of the widgets a player presses: tracks the press, takes the selection
// on press, and answers whether it is interactable (its own flag and every
// canvas group above it).
#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};

}  // namespace engine
