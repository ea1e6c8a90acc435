/*
 * Builds the common pieces of code-made UI templates and guards their registration. Picture and
 * Text each create a UI object under the given parent, size it, and switch off raycasts, so a
 * press on such a piece falls to whatever lies under it, such as the button it decorates.
 */
#include "game/nUI/TemplateParts.h"

#include "engine/RectTransform.h"
#include "engine/ui/Image.h"

namespace nUI::TemplateParts {

engine::GameObject* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                            engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    go->GetRectTransform()->sizeDelta = size;
    go->GetRectTransform()->anchoredPosition = at;
    return go;
}

// The size argument is the font size, while box sets the rectangle. No position is set here, so a
// caller that wants an offset moves the returned label's object.
engine::Label* Text(const std::string& name, engine::GameObject* parent, float size, engine::Vector2 box,
                    float outline) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->sizeDelta = box;
    auto* label = go->AddComponent<engine::Label>();
    label->fontSize = size;
    label->bold = true;
    label->outlineWidth = outline;
    label->alignH = engine::Label::HorizontalAlign::Center;
    label->alignV = engine::Label::VerticalAlign::Middle;
    label->raycastTarget = false;
    label->FitBox(box);
    return label;
}

// The first builder registered under a name wins; on a repeat call the new builder is dropped, so
// registration code can run again.
void RegisterOnce(const std::string& name, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(builder));
}

}  // namespace nUI::TemplateParts
