/*
 * Builds the common pieces of the level-end popups and plays the window's entrance. Window nests a
 * content root in the panel root and the framed window in that content, and the other builders
 * hang their parts on the window it returns. WindowOf depends on this nesting to find the window
 * again for Pop.
 */
#include "game/nUI/nPopup/PopupParts.h"

#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButtonScale.h"

namespace nUI::nPopup::PopupParts {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;

GameObject* Window(GameObject* root, Vector2 size) {
    root->GetRectTransform()->StretchToParent();
    GameObject* content = GameObject::CreateUI("Content", root);
    content->GetRectTransform()->StretchToParent();
    // The content root's image is the dim backdrop (the panel base sets its alpha); it also keeps taps off the board.
    auto* dim = content->AddComponent<engine::Image>();
    dim->color = engine::Color{0, 0, 0, 0.6f};
    return W::Image(content, "Window", "ui/popup_frame", size, {0, 0});
}

engine::Label* Title(GameObject* window, Vector2 windowSize) {
    engine::Label* title =
        nUI::TemplateParts::Text("Title", window, W::TITLE_SIZE, {windowSize.x - W::TITLE_MARGIN, W::TITLE_HEIGHT});
    title->GetRectTransform()->anchoredPosition = {0, windowSize.y / 2 - W::TITLE_FROM_TOP};
    title->outlineColor = engine::Color{0.16f, 0.22f, 0.42f, 1};
    return title;
}

engine::Label* Localized(GameObject* parent, const std::string& name, const std::string& key, Vector2 size, Vector2 at,
                         float fontSize) {
    return W::Localized(parent, name, key, size, at, fontSize)->label.Get();
}

lib::qvm::UIButton* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& key, Vector2 size, Vector2 at, std::function<void()> onClick) {
    GameObject* go =
        key.empty() ? W::Image(parent, name, sprite, size, at) : W::TextButton(parent, name, sprite, key, size, at);
    go->AddComponent<lib::qvm::UIButtonScale>();
    auto* button = go->AddComponent<lib::qvm::UIButton>();
    // An empty handler is not added, so a popup can pass nullptr and bind the click itself through
    // the returned button.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

lib::qvm::UIButton* CloseButton(GameObject* window, Vector2 windowSize, std::function<void()> onClick) {
    // In a window 920 by 1380 the centre lands at (390, 620), which keeps the 120-unit button 10
    // units inside the frame.
    return Button(window, "BtnClose", "ui/icon_close", "", {120, 120}, {windowSize.x / 2 - 70, windowSize.y / 2 - 70},
                  std::move(onClick));
}

void Pop(GameObject* window) {
    if (!window) return;
    engine::Transform* t = window->GetTransform();
    // The scale is reset on each call, so a reopened popup grows again; OutBack overshoots full
    // size slightly before settling.
    t->SetLocalScale({0.7f, 0.7f, 1});
    engine::Tweens::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

GameObject* WindowOf(lib::qvm::PanelUI& popup) {
    engine::Transform* content = popup.Content();
    // The first child is the window only as long as nothing is put before it under the content.
    // The null for an empty popup is accepted by Pop.
    return content && content->ChildCount() > 0 ? content->GetChild(0)->GetGameObject() : nullptr;
}

}  // namespace nUI::nPopup::PopupParts
