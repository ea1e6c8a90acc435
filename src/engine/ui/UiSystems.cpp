/*
 * Registers the UI's frame callbacks and reset hook on the first call; a static flag turns later
 * calls into no-ops.
 */
#include "engine/ui/UiSystems.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::detail {

void ResetCanvasRegistry();

void EnsureUiSystems() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Runtime::RegisterSystem(FramePhase::EarlyUpdate, "ui.input", [] { EventSystem::ProcessPending(); });
    Runtime::RegisterSystem(FramePhase::PostLateUpdate, "ui.canvas", [] { Canvas::ForceUpdateCanvases(); });
    // The hook clears UI state but leaves the flag set.
    Runtime::RegisterResetHook("ui", [] {
        ResetCanvasRegistry();
        EventSystem::ResetState();
    });
}

}  // namespace engine::detail
