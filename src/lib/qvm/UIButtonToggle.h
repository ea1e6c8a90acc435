#pragma once
// An on/off button over a setting the subclass owns: a click flips the setting
// and the button shows activeGroup while it is on, deactiveGroup while off.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "lib/qvm/UIButton.h"

namespace lib::qvm {

class UIButtonToggle : public UIButton {
public:
    engine::Ref<engine::GameObject> activeGroup;
    engine::Ref<engine::GameObject> deactiveGroup;

    void OnClick() override;
    virtual void InverseState() = 0;
    virtual bool GetCurrentState() = 0;

protected:
    void OnEnable() override { UpdateDisplay(); }
    void UpdateDisplay();
};

}  // namespace lib::qvm
