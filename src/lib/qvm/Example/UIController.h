#pragma once
// A sample controller that chains panels: switching hides the current one and
// shows the next when the hide has ended, keeping a stack of earlier panels to
// go back to. The game itself does not use it; it shows how the fixed-transition
// callbacks of PanelUI are meant to be used.
#include <stack>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "lib/qvm/PanelUI.h"

namespace lib::qvm::Example {

class UIController : public engine::Component {
public:
    engine::Ref<PanelUI> currentUI;
    std::stack<engine::Ref<PanelUI>> saveLastStates;

    void SwitchState(PanelUI* newUI);
    void BackToLastState();
    // The stack, top first.
    std::vector<PanelUI*> saveLastStatesIns() const;
    void EnableTouch();
    void DisableTouch();

private:
    void Transition(PanelUI* from, PanelUI* to);
};

class UISample1 : public PanelUI {};
class UISample2 : public PanelUI {};
class UISample3 : public PanelUI {};

}  // namespace lib::qvm::Example
