// The settings popup and the language picker as the game scene makes them.
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "game/nUI/nSetting/PopupChangeLanguage.h"
#include "game/nUI/nSetting/PopupSetting.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSetting/UIButtonSetting.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nSetting {

using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;

namespace {

// The icon's centre lies 70 units in from the window's right and top edges. In the 900 x 1400
// window that is (380, 630), so the 120-unit icon ends 10 units inside the frame.
void CloseButton(GameObject* window, Vector2 windowSize, std::function<void()> close) {
    GameObject* go =
        W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {windowSize.x / 2 - 70, windowSize.y / 2 - 70});
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener(std::move(close));
}

// Builds one row at height y. The caption spans x from -350 to 50 and the button from 150 to 350,
// which leaves a gap of 100 between them and keeps the row centred in the window.
void Switch(GameObject* window, const std::string& name, const std::string& key, TypeSetting type, float y) {
    W::Localized(window, name + "Caption", key, {400, 80}, {-150, y}, 48)->label->alignH =
        engine::Label::HorizontalAlign::Left;
    GameObject* go = W::Image(window, name, "ui/button_green", {200, 96}, {250, y});
    GameObject* off = W::Image(go, "Off", "ui/button_grey", {200, 96}, {0, 0});
    // The tick is a sibling of the grey cover and not its child, so hiding the cover leaves the
    // tick on screen; the two states differ only in its tint.
    GameObject* check = W::Image(go, "Icon", "ui/icon_check", {72, 72}, {0, 0});
    auto* button = go->AddComponent<UIButtonSetting>();
    // The type and the cover have to be set before the component's Start runs, because Start reads
    // both to choose the row's first look.
    button->typeSetting = type;
    button->imgOff = off;
    button->icon = check->GetComponent<engine::Image>();
    button->colorOn = engine::Color::White();
    button->colorOff = engine::Color{0.55f, 0.55f, 0.6f, 1};
}

// Builds the promo code window as a hidden layer inside the settings popup and hands the popup the
// parts it works with: the input field, the panel's canvas group and the confirm button.
GameObject* BuildPromoPanel(GameObject* content, PopupSetting* popup) {
    const Vector2 size{820, 560};
    GameObject* panel = GameObject::CreateUI("PopupGiftcode", content);
    panel->GetRectTransform()->StretchToParent();
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // The backdrop made by Frame lies behind the settings window, so this panel brings its own
    // half-black layer to dim that window as well.
    auto* dim = panel->AddComponent<engine::Image>();
    dim->color = engine::Color{0, 0, 0, 0.5f};
    GameObject* window = W::Image(panel, "Window", "ui/popup_frame", size, {0, 0});
    W::Title(window, size, "PROMO_CODE");
    GameObject* field = W::Image(window, "Input", "ui/panel", {660, 120}, {0, 30});
    auto* input = field->AddComponent<engine::InputField>();
    input->characterLimit = 64;
    // Typed text is shown as typed; the input field never reads tags.
    engine::Label* text = W::Label(field, "Text", "", {600, 100}, {0, 0}, 48);
    text->color = engine::Color{0.16f, 0.22f, 0.42f, 1};
    text->outlineWidth = 0;
    text->richText = false;
    input->textComponent = text;
    auto* placeholder = W::Localized(field, "Placeholder", "ENTER_PROMO_CODE", {600, 100}, {0, 0}, 44);
    placeholder->label->color = engine::Color{0.5f, 0.55f, 0.65f, 1};
    placeholder->label->outlineWidth = 0;
    // The field gets the plain label, while the localized component on the same object keeps the
    // prompt in the current language.
    input->placeholder = placeholder->label;
    GameObject* confirm = W::TextButton(window, "BtnConfirm", "ui/button_green", "REDEEM", {360, 110}, {0, -170});
    W::OnClick(confirm, &PopupSetting::OnClickRedeemGiftcode);
    confirm->SetActive(false);
    // The click closure outlives this function, so it holds a Ref and tests it, where a bare
    // pointer could dangle once the panel is destroyed. Closing only deactivates the panel, and
    // the settings popup under it stays open.
    engine::Ref<GameObject> panelRef(panel);
    CloseButton(window, size, [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    popup->giftCodeInputField = input;
    popup->popupGiftcode = group;
    popup->btnConfirm = confirm;
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Registering stores a recipe; the objects are made when the lambda is run with a parent.
// PopupWidgets::Obtain calls its register function whenever no popup is live, so a repeated call
// has to return early here.
void PopupSetting::RegisterTemplate() {
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{900, 1400};
        GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
        GameObject* window = W::Frame(root, size, "SETTINGS");
        auto* popup = root->AddComponent<PopupSetting>();
        // The popup is looked up at click time instead of being captured, so a click with no live
        // popup does nothing.
        CloseButton(window, size, [] {
            if (PopupSetting* p = PopupSetting::gInstance()) p->HHide();
        });
        // The switches step down by 140 units from 440 to 160, and the buttons below start at 10
        // and keep the same step down to -410. An extra row means moving the ones under it.
        Switch(window, "BtnSound", "SOUND", TypeSetting::Sound, 440);
        Switch(window, "BtnMusic", "MUSIC", TypeSetting::Music, 300);
        Switch(window, "BtnVibration", "VIBRATION", TypeSetting::Vibrate, 160);

        // Its caption is the current language's name, written by the popup itself.
        GameObject* language = W::Image(window, "BtnLanguage", "ui/button_blue", {600, 110}, {0, 10});
        W::Label(language, "Text", "", {560, 94}, {0, 4});
        W::OnClick(language, &PopupSetting::OnClickLanguage);
        GameObject* promo =
            W::TextButton(window, "BtnPromoCode", "ui/button_purple", "PROMO_CODE", {600, 110}, {0, -130});
        W::OnClick(promo, &PopupSetting::OnClickGiftcode);
        GameObject* rate = W::TextButton(window, "BtnContact", "ui/button_orange", "RATE_US", {600, 110}, {0, -270});
        W::OnClick(rate, &PopupSetting::OnClickContact);
        GameObject* home = W::TextButton(window, "BtnHome", "ui/button_red", "HOME", {600, 110}, {0, -410});
        W::OnClick(home, &PopupSetting::OnClickHome);
        // Placed 70 units above the window's bottom edge: -1400 / 2 + 70 = -630.
        auto* version = W::Localized(window, "TxtVersion", "UI_VERSION", {600, 60}, {0, -size.y / 2 + 70}, 32);

        popup->btnHome = home;
        popup->btnLanguage = language;
        // This search relies on the caption being the only label under the language button; with a
        // second one it could return the wrong label.
        popup->txtLanguage = language->GetComponentInChildren<engine::Label>(true);
        popup->btnPromoCode = promo;
        popup->txtVersion = version;
        // Child 0 of the root has to be the content root that Frame made, the parent of the
        // window. The promo panel goes in there beside the window, so it belongs to the popup's
        // content and is shown and removed with it.
        BuildPromoPanel(root->GetTransform()->GetChild(0)->GetGameObject(), popup);
        return root;
    });
}

// Registers two templates, each behind its own test, so that finding one does not keep the other
// from being registered: the row for a single language, and the popup, whose list starts without
// rows.
void PopupChangeLanguage::RegisterTemplate() {
    if (!engine::Templates::Has(TOGGLE_TEMPLATE)) {
        engine::Templates::Register(TOGGLE_TEMPLATE, [](GameObject* parent) {
            GameObject* go = W::Image(parent, TOGGLE_TEMPLATE, "ui/button_blue", {560, 104}, {0, 0});
            W::Label(go, "Text", "", {420, 90}, {-30, 4}, 46);
            GameObject* mark = W::Image(go, "Selected", "ui/icon_check", {72, 72}, {220, 0});
            auto* toggle = go->AddComponent<lib::qvm::UIToggleButton>();
            toggle->toggleUI = mark;
            // A new row starts without its tick. The toggle already holds the mark as its
            // toggleUI, so the object stays reachable while inactive.
            mark->SetActive(false);
            return go;
        });
    }
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{800, 1380};
        GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
        GameObject* window = W::Frame(root, size, "LANGUAGE");
        GameObject* list = GameObject::CreateUI("Languages", window);
        // The height limits how many rows fit. At 104 units a row and a spacing of 16, eight rows
        // take 8 * 104 + 7 * 16 = 944 of the 1000 units, while nine would need 1064.
        list->GetRectTransform()->sizeDelta = {600, 1000};
        list->GetRectTransform()->anchoredPosition = {0, -40};
        auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 16;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        auto* group = list->AddComponent<lib::qvm::UIToggleGroup>();
        auto* popup = root->AddComponent<PopupChangeLanguage>();
        popup->toggleGroup = group;
        popup->toggleParent = list;
        CloseButton(window, size, [] {
            if (PopupChangeLanguage* p = PopupChangeLanguage::gInstance()) p->HHide();
        });
        return root;
    });
}

}  // namespace nUI::nSetting
