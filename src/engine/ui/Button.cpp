/*
 * Lets the base class handle press and release, and raises the button's signals around it.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    // Read before the base handler runs, as that may clear the pressed state.
    bool wasPressed = IsPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
