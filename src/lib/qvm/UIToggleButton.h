#pragma once
// One option of an exclusive choice (a UIToggleGroup). A click is debounced
// like a UIButton's, with its sound and pulse, and tells the group this
// option's id; the group decides what is shown.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace lib::qvm {

class UIToggleGroup;

class UIToggleButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> toggleUI;  // shown while this option is selected
    int id = -1;                               // -1: not in a group
    engine::Ref<UIToggleGroup> group;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    virtual void OnClick();
    void ToggleUI(bool isShow);
};

}  // namespace lib::qvm
