/*
 * Builds the rows of a cheat menu in code and connects them to the actions they trigger.
 * RegisterCheatRowTemplates registers one builder per row type; each builder assembles the widgets
 * from the helpers below and stores them in the row component's fields. A SetData call then fills
 * a built row with its text and action, and can be repeated on the same row because Rebind
 * replaces the previous listener. The log row has no button and instead refreshes its text from a
 * provider on each Update.
 */
#include "game/nUI/nPopup/UICheatRows.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nPopup {

namespace {
using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;

// The x offsets below fit this width when counted from the row's middle: a 290 wide title at -255
// covers -400 to -110, a 330 wide field at 55 covers -110 to 220, and the button covers 235 to
// 405, just inside the edge at 410.
constexpr Vector2 ROW{820, 110};
const engine::Color TITLE_COLOUR{0.16f, 0.22f, 0.42f, 1};

// Leaves the button with at most one listener, so refilling a row cannot make a press run an older
// action too. An empty action leaves the button with none, because calling an empty std::function
// would throw.
void Rebind(lib::qvm::UIButton* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

GameObject* RowRoot(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->sizeDelta = ROW;
    return go;
}

engine::Label* Title(GameObject* row, float width, float x) {
    engine::Label* title = W::Label(row, "TxtTitle", "", {width, 96}, {x, 0}, 36);
    title->alignH = engine::Label::HorizontalAlign::Left;
    title->alignV = engine::Label::VerticalAlign::Middle;
    title->color = TITLE_COLOUR;
    // With rich text off, markup in a title is shown as typed instead of being interpreted.
    title->richText = false;
    title->FitOneLine(18);
    return title;
}

lib::qvm::UIButton* Submit(GameObject* row, const char* caption) {
    // ROW.x / 2 - 90 comes to 320, so the button follows the right edge if the row width changes.
    GameObject* go = W::Image(row, "BtnSubmit", "ui/button_green", {170, 96}, {ROW.x / 2 - 90, 0});
    go->GetComponent<engine::Image>()->raycastTarget = true;
    nUI::TemplateParts::Text("Text", go, 36, {150, 80})->SetText(caption);
    return go->AddComponent<lib::qvm::UIButton>();
}

engine::InputField* Field(GameObject* row, float width, float x) {
    GameObject* go = W::Image(row, "InputField", "ui/panel", {width, 96}, {x, 0});
    // The background image must receive raycasts for presses to reach the input field on the same
    // object.
    go->GetComponent<engine::Image>()->raycastTarget = true;
    auto* input = go->AddComponent<engine::InputField>();
    input->characterLimit = 4096;
    engine::Label* text = W::Label(go, "Text", "", {width - 24, 84}, {0, 0}, 32);
    text->richText = false;
    text->alignV = engine::Label::VerticalAlign::Middle;
    text->FitOneLine(18);
    // The field needs this label to show its text, so the label is created first and then handed
    // over.
    input->textComponent = text;
    return input;
}
}  // namespace

void UICheatTypeButton::SetData(const std::string& title, std::function<void()> action) {
    if (txtTitle) txtTitle->SetText(title);
    Rebind(btnSubmit.Get(), std::move(action));
}

void UICheatInputType::SetData(const std::string& title, const std::string& preset,
                               std::function<void(const std::string&)> action) {
    if (txtTitle) txtTitle->SetText(title);
    // Sets the preset without raising the field's change event, so filling the row does not look
    // like user input.
    if (inputField) inputField->SetTextWithoutNotify(preset);
    engine::Ref<engine::InputField> field = inputField;
    // The text is read when the button is pressed, not when the row is filled, so the action gets
    // what was typed last. The lambda holds a Ref to the field and does nothing if that is gone.
    Rebind(btnSubmit.Get(), action ? std::function<void()>([field, action] {
               if (field) action(field->Text());
           })
                                   : std::function<void()>{});
}

void UICheatDropdown::SetData(const std::string& title, const std::vector<std::string>& options,
                              std::function<void(int)> action) {
    if (txtTitle) txtTitle->SetText(title);
    if (dropdown) {
        // AddOptions appends, so without clearing first a refilled row would keep its old choices
        // as well.
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
    }
    // Without an action there is nothing to submit, so the button is hidden. It is shown again if
    // a later call supplies one.
    if (btnSubmit) btnSubmit->GetGameObject()->SetActive(static_cast<bool>(action));
    engine::Ref<engine::Dropdown> list = dropdown;
    // The action receives the selected value as an int, read at the moment of the press, not the
    // option's text.
    Rebind(btnSubmit.Get(), action ? std::function<void()>([list, action] {
               if (list) action(list->Value());
           })
                                   : std::function<void()>{});
}

// A provider takes precedence over the fixed text and is called once here, so the row is filled
// before its first Update. Passing an empty provider drops the earlier one, and the fixed text
// then stays.
void UICheatLog::SetData(const std::string& text, std::function<std::string()> provider) {
    onUpdate = std::move(provider);
    if (txt) txt->SetText(onUpdate ? onUpdate() : text);
}

void UICheatLog::Update() {
    // The provider runs on each Update while the row has a label, so it should be cheap and must
    // stay callable for as long as the row lives.
    if (onUpdate && txt) txt->SetText(onUpdate());
}

// Each builder returns the finished row with its component's references already set, which is what
// SetData relies on; a reference left unset is skipped there without an error.
void RegisterCheatRowTemplates() {
    nUI::TemplateParts::RegisterOnce(UICheatTypeButton::TEMPLATE, [](GameObject* parent) {
        GameObject* row = RowRoot(parent, "RowButton");
        auto* c = row->AddComponent<UICheatTypeButton>();
        c->txtTitle = Title(row, 600, -100);
        c->btnSubmit = Submit(row, "Go");
        return row;
    });
    nUI::TemplateParts::RegisterOnce(UICheatInputType::TEMPLATE, [](GameObject* parent) {
        GameObject* row = RowRoot(parent, "RowInput");
        auto* c = row->AddComponent<UICheatInputType>();
        c->txtTitle = Title(row, 290, -255);
        c->inputField = Field(row, 330, 55);
        c->btnSubmit = Submit(row, "Set");
        return row;
    });
    nUI::TemplateParts::RegisterOnce(UICheatDropdown::TEMPLATE, [](GameObject* parent) {
        GameObject* row = RowRoot(parent, "RowDropdown");
        auto* c = row->AddComponent<UICheatDropdown>();
        c->txtTitle = Title(row, 290, -255);
        GameObject* box = W::Image(row, "Dropdown", "ui/panel", {330, 96}, {55, 0});
        box->GetComponent<engine::Image>()->raycastTarget = true;
        auto* dropdown = box->AddComponent<engine::Dropdown>();
        engine::Label* caption = W::Label(box, "Label", "", {300, 84}, {0, 0}, 32);
        caption->alignV = engine::Label::VerticalAlign::Middle;
        caption->richText = false;
        // The dropdown writes the current choice into this label, so it has to be linked before
        // the row is used.
        dropdown->captionText = caption;
        dropdown->itemHeight = 72;
        dropdown->itemSprite = "ui/panel";
        dropdown->itemFontSize = 32;
        c->dropdown = dropdown;
        c->btnSubmit = Submit(row, "Give");
        return row;
    });
    nUI::TemplateParts::RegisterOnce(UICheatLog::TEMPLATE, [](GameObject* parent) {
        GameObject* row = RowRoot(parent, "RowLog");
        auto* c = row->AddComponent<UICheatLog>();
        // Reuses the title label as the log text, 800 wide since there is no button to leave room
        // for, and then lowers the font size from 36 to 30.
        engine::Label* text = Title(row, ROW.x - 20, 0);
        text->fontSize = 30;
        c->txt = text;
        return row;
    });
}

}  // namespace nUI::nPopup
