/*
 * Switches panels by hanging the next panel's show on the current panel's hide callback, and
 * stacks the panels it leaves. currentUI changes at once, without waiting for the hide to end.
 */
#include "lib/qvm/Example/UIController.h"

#include "engine/Log.h"
#include "engine/ui/EventSystem.h"

namespace lib::qvm::Example {

void UIController::Transition(PanelUI* from, PanelUI* to) {
    if (!from) {
        if (to) to->SShow();
        return;
    }
    // The callback runs later, when the next panel may be gone, so it keeps a Ref and checks it
    // instead of holding a raw pointer.
    engine::Ref<PanelUI> next(to);
    from->onHideDoneFixedTransision = [next] {
        if (PanelUI* p = next.Get()) p->SShow();
    };
    // The callback must be in place before this call, or a hide that ends at once would miss it.
    from->HHide();
}

void UIController::SwitchState(PanelUI* newUI) {
    if (newUI == currentUI.Get()) return;
    PanelUI* old = currentUI.Get();
    Transition(old, newUI);
    if (old) saveLastStates.push(old);
    currentUI = newUI;
}

void UIController::BackToLastState() {
    if (saveLastStates.empty()) return;
    PanelUI* last = saveLastStates.top().Get();
    saveLastStates.pop();
    // The panel being left is not stacked, so repeated calls keep going back: after A, B, C they
    // lead to B and then to A.
    Transition(currentUI.Get(), last);
    currentUI = last;
}

std::vector<PanelUI*> UIController::saveLastStatesIns() const {
    std::vector<PanelUI*> out;
    // A std::stack can only be read by popping, so a copy is emptied and the real history stays
    // intact.
    auto copy = saveLastStates;
    while (!copy.empty()) {
        out.push_back(copy.top().Get());
        copy.pop();
    }
    return out;
}

void UIController::EnableTouch() {
    engine::Log::Info("Enable Touch");
    engine::EventSystem::SetEnabled(true);
}

void UIController::DisableTouch() {
    engine::Log::Info("Disable Touch");
    engine::EventSystem::SetEnabled(false);
}

}  // namespace lib::qvm::Example
