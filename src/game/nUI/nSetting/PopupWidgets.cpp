/*
 * Builds the common parts of these popups from code: images, labels, buttons, progress bars and
 * the framed window. The larger parts are made of the smaller ones: Frame and TextButton use Image
 * and Localized, and Localized and DarkLabel start from Label. Each helper creates its object
 * under the given parent with a size and position, and returns it for the caller to fill or wire
 * up. Create is the exception: it makes a whole panel from a registered template.
 */
#include "game/nUI/nSetting/PopupWidgets.h"

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/TemplateParts.h"

namespace nUI::nSetting {

namespace {
engine::SpriteBorder BorderOf(const std::string& sprite) {
    // The borders of assets/sprites/nine-slice.json for the sprites these popups stretch.
    if (sprite == "ui/popup_frame") return {56, 56, 56, 112};
    // Keep these in step with the sprite data: the border also decides whether AddImage slices the
    // image.
    if (sprite == "ui/panel") return {48, 48, 48, 48};
    if (sprite == "ui/tooltip") return {32, 36, 32, 32};
    if (sprite == "ui/toast") return {36, 36, 36, 36};
    // Tests for the prefix at position 0, so one entry covers all button sprites.
    if (sprite.rfind("ui/button_", 0) == 0) return {44, 44, 44, 44};
    // A zero border means the image is stretched as a whole.
    return {};
}
void Place(engine::GameObject* go, engine::Vector2 size, engine::Vector2 position) {
    auto* rect = go->GetRectTransform();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
}
}  // namespace

// Prefers the GUI manager and falls back to a bare copy of the template when there is none. The
// result is null if that copy fails or carries no panel, so callers must check it.
lib::qvm::PanelUI* PopupWidgets::Create(const std::string& templateName) {
    if (GUIManager* gui = GUIManager::Instance()) return gui->Create(templateName, true);
    engine::GameObject* go = engine::Templates::Instantiate(templateName);
    return go ? go->GetComponent<lib::qvm::PanelUI>() : nullptr;
}

// Works on an object that already exists and overwrites its size and position; Image is the
// variant that creates the object first.
engine::Image* PopupWidgets::AddImage(engine::GameObject* go, const std::string& sprite, engine::Vector2 size,
                                      engine::Vector2 position) {
    Place(go, size, position);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->border = BorderOf(sprite);
    if (!image->border.IsZero()) image->type = engine::Image::Type::Sliced;
    return image;
}

engine::GameObject* PopupWidgets::Image(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                        engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    AddImage(go, sprite, size, position);
    return go;
}

engine::Label* PopupWidgets::Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                   engine::Vector2 size, engine::Vector2 position, float fontSize) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Place(go, size, position);
    auto* label = go->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->color = engine::Color::White();
    label->outlineColor = engine::Color{0.16f, 0.22f, 0.42f, 1};
    label->outlineWidth = 3;
    label->alignH = engine::Label::HorizontalAlign::Center;
    label->alignV = engine::Label::VerticalAlign::Middle;
    // Text takes no touches, so a tap on a button's caption reaches the button beneath it.
    label->raycastTarget = false;
    // Comes after the font size and weight are set, since fitting the text to the box depends on
    // them.
    label->FitBox(size);
    return label;
}

// Starts as a light label and is then recoloured, so it keeps the same weight and box fitting. It
// is created empty for the caller to fill.
engine::Label* PopupWidgets::DarkLabel(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 position, float fontSize, engine::Label::HorizontalAlign align) {
    engine::Label* label = Label(parent, name, "", size, position, fontSize);
    label->color = label->outlineColor;  // the ink the light labels are outlined with
    label->outlineWidth = 0;
    label->alignH = align;
    return label;
}

// The label starts empty and the key is stored on the component beside it, so the wording is tied
// to a key and not to fixed text.
nLocalization::LocalizedTextMeshPro* PopupWidgets::Localized(engine::GameObject* parent, const std::string& name,
                                                             const std::string& key, engine::Vector2 size,
                                                             engine::Vector2 position, float fontSize) {
    engine::Label* label = Label(parent, name, "", size, position, fontSize);
    auto* text = label->GetGameObject()->AddComponent<nLocalization::LocalizedTextMeshPro>();
    text->label = label;
    text->LocalizationKey = key;
    return text;
}

nUI::nWidget::CustomSlider* PopupWidgets::ProgressBar(engine::GameObject* parent, const std::string& name,
                                                      engine::Vector2 size, engine::Vector2 position,
                                                      engine::Label** text, float textScale) {
    engine::GameObject* track = Image(parent, name, "ui/progress_back", size, position);
    // The fill starts with no width, and its height leaves 6 free above and below: a bar 40 high
    // gets a fill of 28. The same 6 is the slider's offset at both ends.
    engine::GameObject* fill = TemplateParts::Picture("Fill", track, "ui/progress_fill", {0, size.y - 12});
    fill->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    auto* slider = track->AddComponent<nUI::nWidget::CustomSlider>();
    slider->background = track->GetRectTransform();
    slider->fillBar = fill->GetRectTransform();
    slider->startOffset = slider->endOffset = 6;
    slider->barWidth = size.y - 12;
    // Pass null to get a bar without text. The font size follows the bar: height 40 with a scale
    // of 0.5 gives 20.
    if (text) *text = Label(track, "TxtProgress", "", {size.x, size.y + 4}, {0, 0}, size.y * textScale);
    return slider;
}

// Makes the look alone; the caller attaches the click. The caption keeps 20 free at each side and
// sits 4 above the middle, so a 300 x 100 button has a text box of 260 x 84.
engine::GameObject* PopupWidgets::TextButton(engine::GameObject* parent, const std::string& name,
                                             const std::string& sprite, const std::string& key, engine::Vector2 size,
                                             engine::Vector2 position) {
    engine::GameObject* go = Image(parent, name, sprite, size, position);
    Localized(go, "Text", key, {size.x - 40, size.y - 16}, {0, 4});
    return go;
}

// The tree is root, Content, Window. The first two fill their parent and the window has the given
// size; the window is what comes back, so further parts are placed relative to it and not to the
// screen.
engine::GameObject* PopupWidgets::Frame(engine::GameObject* root, engine::Vector2 size, const std::string& titleKey) {
    root->GetRectTransform()->StretchToParent();
    engine::GameObject* content = engine::GameObject::CreateUI("Content", root);
    content->GetRectTransform()->StretchToParent();
    // The content root's image is the dim backdrop; the panel base sets its alpha.
    auto* dim = content->AddComponent<engine::Image>();
    dim->color = engine::Color{0, 0, 0, 0.6f};
    engine::GameObject* window = Image(content, "Window", "ui/popup_frame", size, {0, 0});
    Title(window, size, titleKey);
    return window;
}

// Positions count from the window's centre, so half the height is its top edge: for a window 800
// high the title sits at 400 less TITLE_FROM_TOP.
nLocalization::LocalizedTextMeshPro* PopupWidgets::Title(engine::GameObject* window, engine::Vector2 windowSize,
                                                         const std::string& key) {
    return Localized(window, "Title", key, {windowSize.x - TITLE_MARGIN, TITLE_HEIGHT},
                     {0, windowSize.y / 2 - TITLE_FROM_TOP}, TITLE_SIZE);
}

}  // namespace nUI::nSetting
