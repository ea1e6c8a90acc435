/*
 * Runs queued dialog actions one after another, reached through a shared slot that Awake fills. An
 * action added to an empty queue runs inside the add call, while later ones wait in order. The
 * running action stays in the list until CloseDialog erases it and schedules the new front.
 */
#include "lib/qvm/OpenDialogSequentially.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/TweenShortcuts.h"

namespace lib::qvm {

namespace {
engine::Ref<OpenDialogSequentially>& Slot() {
    static engine::Ref<OpenDialogSequentially> instance;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Handles do not survive a runtime reset; drop ours so it never aliases a new object.
        engine::Runtime::RegisterResetHook("qvm.OpenDialogSequentially", [] { instance.Reset(); });
    }
    return instance;
}
}  // namespace

OpenDialogSequentially* OpenDialogSequentially::instance() {
    return Slot().Get();
}

void OpenDialogSequentially::Awake() {
    Slot() = this;
}

void OpenDialogSequentially::AddElementDialog(Action action) {
    if (!action) return;
    // Compares shared pointers, so a queued action cannot be added twice until it is erased.
    if (std::find(listFunction.begin(), listFunction.end(), action) != listFunction.end()) return;
    listFunction.push_back(action);
    if (listFunction.size() == 1 && *action) (*action)();
    temp = listFunction.front();
}

void OpenDialogSequentially::CloseDialog() {
    if (listFunction.empty()) return;
    if (auto it = std::find(listFunction.begin(), listFunction.end(), temp); it != listFunction.end())
        listFunction.erase(it);
    // The delayed call looks the component up again through this handle instead of keeping a raw
    // pointer.
    engine::Ref<OpenDialogSequentially> self(this);
    engine::Tweens::DelayedCall(
        NEXT_DELAY,
        [self] {
            auto* q = self.Get();
            // CloseAllDialog may have emptied the list during the delay, and front() on an empty
            // vector is undefined.
            if (!q || q->listFunction.empty()) return;
            q->temp = q->listFunction.front();
            if (*q->temp) (*q->temp)();
        },
        false, this);
}

void OpenDialogSequentially::CloseAllDialog() {
    listFunction.clear();
}

}  // namespace lib::qvm
