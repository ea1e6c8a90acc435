/*
 * Refuses a press while the widget or a canvas group forbids interaction, but clears it on release
 * regardless, so losing interactability mid-press leaves nothing stuck.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    EventSystem::SetSelected(GetGameObject());
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
}

}  // namespace engine
