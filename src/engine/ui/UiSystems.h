#pragma once
// Hooks the UI into the frame the first time a canvas or an input event
// appears: pointer and text input at the start of the frame, canvas fitting
// and layout after LateUpdate. Also clears the UI registries on a runtime reset.
namespace engine::detail {

void EnsureUiSystems();

}  // namespace engine::detail
