/*
 * Passes a click that Tools::CanClick lets through to the feedback and then to OnClick, which
 * hands this option's id to the group; without a live group nothing follows.
 */
#include "lib/qvm/UIToggleButton.h"

#include "lib/qvm/ButtonFeedback.h"
#include "lib/qvm/Tools.h"
#include "lib/qvm/UIButton.h"
#include "lib/qvm/UIToggleGroup.h"

namespace lib::qvm {

void UIToggleButton::OnPointerClick(engine::PointerEventData&) {
    if (!Tools::CanClick(this, UIButton::CLICK_DELAY)) return;
    ButtonFeedback::Play();
    OnClick();
}

void UIToggleButton::OnClick() {
    if (auto* g = group.Get()) g->OnValueChange(id);
}

void UIToggleButton::ToggleUI(bool isShow) {
    if (auto* ui = toggleUI.Get()) ui->SetActive(isShow);
}

}  // namespace lib::qvm
