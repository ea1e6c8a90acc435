/*
 * Debounces each click through Tools, then plays the feedback before OnClick, so an override still
 * gets both.
 */
#include "lib/qvm/UIButton.h"

#include "lib/qvm/ButtonFeedback.h"
#include "lib/qvm/Tools.h"

namespace lib::qvm {

void UIButton::OnPointerClick(engine::PointerEventData&) {
    if (!Tools::CanClick(this, CLICK_DELAY)) return;
    ButtonFeedback::Play();
    OnClick();
}

void UIButton::OnClick() {
    onClick.Invoke();
}

}  // namespace lib::qvm
