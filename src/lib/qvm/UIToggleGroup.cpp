/*
 * Registers options and turns a reported id into one selection: listeners hear the id before the
 * selection is stored and the members' toggleUI objects switch.
 */
#include "lib/qvm/UIToggleGroup.h"

#include <algorithm>

namespace lib::qvm {

void UIToggleGroup::AddToggle(UIToggleButton* toggleButton, int id) {
    if (!toggleButton) return;
    if (std::find(toggles.begin(), toggles.end(), toggleButton) != toggles.end()) return;
    toggleButton->group = this;
    toggleButton->id = id;
    toggles.emplace_back(toggleButton);
}

void UIToggleGroup::ClearToggles() {
    for (auto& t : toggles)
        if (auto* b = t.Get()) b->id = -1;
    toggles.clear();
}

void UIToggleGroup::OnValueChange(int id) {
    if (id == -1) return;
    UIToggleButton* chosen = nullptr;
    for (auto& t : toggles)
        if (auto* b = t.Get(); b && b->id == id) {
            chosen = b;
            break;
        }
    // An id no member carries leaves `chosen` null: nothing happens without a current selection,
    // otherwise listeners are told and the selection is cleared.
    if (chosen == currentToggle.Get()) return;
    onValueChange.Invoke(id);
    currentToggle = chosen;
    // Listeners may have changed the list; show what it holds now.
    auto members = toggles;
    for (auto& t : members)
        if (auto* b = t.Get()) b->ToggleUI(b->id == id);
}

}  // namespace lib::qvm
