/*
 * Flips a subclass's setting on each click and shows the matching group.
 */
#include "lib/qvm/UIButtonToggle.h"

#include "lib/qvm/L.h"

namespace lib::qvm {

void UIButtonToggle::OnClick() {
    // Listeners run before the flip, so GetCurrentState still gives them the old state.
    onClick.Invoke();
    L::Write("Click Toggle");
    InverseState();
    UpdateDisplay();
}

void UIButtonToggle::UpdateDisplay() {
    bool on = GetCurrentState();
    if (auto* g = activeGroup.Get()) g->SetActive(on);
    if (auto* g = deactiveGroup.Get()) g->SetActive(!on);
}

}  // namespace lib::qvm
