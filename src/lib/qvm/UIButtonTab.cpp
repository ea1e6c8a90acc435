/*
 * Raises onClick with the tab's button as argument after the shared debounce, and switches the
 * optional selection mark.
 */
#include "lib/qvm/UIButtonTab.h"

#include "lib/qvm/Tools.h"
#include "lib/qvm/UIButton.h"

namespace lib::qvm {

void UIButtonTab::OnPointerClick(engine::PointerEventData&) {
    if (!Tools::CanClick(this, UIButton::CLICK_DELAY)) return;
    onClick.Invoke(this);
}

void UIButtonTab::ActiveButton(bool isActive) {
    if (auto* b = activeButton.Get()) b->SetActive(isActive);
}

}  // namespace lib::qvm
