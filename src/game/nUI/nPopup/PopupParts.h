#pragma once
// The pieces the level-end popups are built from, on top of the shared
// template parts: the framed window over a dimmed screen, a title the popup
// writes itself, captioned buttons with press feedback, and the window's
// entrance pop.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PanelUI.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nPopup::PopupParts {

// Fills the panel root with its content root (the dim backdrop) and the framed
// window of `size` centred on it; returns the window.
engine::GameObject* Window(engine::GameObject* root, engine::Vector2 size);
// The window's title label, at its top; the popup writes it.
engine::Label* Title(engine::GameObject* window, engine::Vector2 windowSize);
// A label kept in the current language.
engine::Label* Localized(engine::GameObject* parent, const std::string& name, const std::string& key,
                         engine::Vector2 size, engine::Vector2 at, float fontSize = 48);
// A sliced button with a localized caption (none for an empty key) that runs onClick.
lib::qvm::UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& key, engine::Vector2 size, engine::Vector2 at,
                           std::function<void()> onClick);
// The round close button at the window's top right corner.
lib::qvm::UIButton* CloseButton(engine::GameObject* window, engine::Vector2 windowSize, std::function<void()> onClick);
// The window grows into place when its popup opens.
void Pop(engine::GameObject* window);
// The framed window of a popup built with Window.
engine::GameObject* WindowOf(lib::qvm::PanelUI& popup);

// A click on the live popup of type P runs its operation.
template <typename P>
std::function<void()> Call(void (P::*action)()) {
    return [action] {
        if (P* popup = P::gInstance()) (popup->*action)();
    };
}

}  // namespace nUI::nPopup::PopupParts
