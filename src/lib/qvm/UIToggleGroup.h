#pragma once
// An exclusive choice among UIToggleButtons by id: selecting an id raises
// onValueChange once and shows only the toggleUI of the members with that id.
// Selecting the option already selected, or id -1, does nothing.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Signal.h"
#include "lib/qvm/UIToggleButton.h"

namespace lib::qvm {

class UIToggleGroup : public engine::Component {
public:
    std::vector<engine::Ref<UIToggleButton>> toggles;
    engine::Ref<UIToggleButton> currentToggle;
    engine::Signal<int> onValueChange;

    // Joins the button under `id`; a member already in the list is left as it is.
    void AddToggle(UIToggleButton* toggleButton, int id);
    // Every member leaves (its id becomes -1); the current selection is kept.
    void ClearToggles();
    void OnValueChange(int id);
};

}  // namespace lib::qvm
