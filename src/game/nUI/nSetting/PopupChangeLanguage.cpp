/*
 * Fills the language popup with one toggle per language and applies the player's choice. SShow
 * rebuilds the options through Init before the popup appears; a toggle's id is its index in the
 * language list, and the group's change event brings that id to OnChangeLanguage, which selects
 * the language and rewrites the labels.
 */
#include "game/nUI/nSetting/PopupChangeLanguage.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "game/etc/UtilityExtension.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nSetting {

using nLocalization::LocalizationController;

namespace {
engine::Label* LabelOf(lib::qvm::UIToggleButton* toggle) {
    return toggle->GetGameObject()->GetComponentInChildren<engine::Label>(true);
}
}  // namespace

void PopupChangeLanguage::Awake() {
    PopupUI<PopupChangeLanguage>::Awake();
    // An instance that is not the registered one stops here and does not listen to its group.
    if (gInstance() != this) return;
    if (toggleGroup)
        toggleGroup->onValueChange.AddListener([self = engine::Ref<PopupChangeLanguage>(this)](int id) {
            if (self) self->OnChangeLanguage(id);
        });
}

void PopupChangeLanguage::SShow() {
    Init();
    engine::Ref<PopupChangeLanguage> self(this);
    auto show = [self] {
        // The base version is named explicitly; a plain SShow call would dispatch back to this
        // override and start over. The reference is tested because the callback is handed to the
        // GUI manager.
        if (self) self->PopupUI<PopupChangeLanguage>::SShow();
    };
    GUIManager* gui = GUIManager::Instance();
    if (gui && panelGroup)
        gui->RebuildPopup(panelGroup.Get(), show);
    else
        show();
}

void PopupChangeLanguage::Init() {
    // The group lets go of the old toggles before they return to the pool, from which the loop
    // below takes them again.
    if (toggleGroup) toggleGroup->ClearToggles();
    etc::UtilityExtension::Free(toggles);
    const auto& languages = LocalizationController::ListLanguages();
    const std::string& current = LocalizationController::CurrentLanguage();
    engine::GameObject* parent = toggleParent ? toggleParent.Get() : (panelGroup ? panelGroup.Get() : GetGameObject());
    for (size_t i = 0; i < languages.size(); ++i) {
        lib::qvm::UIToggleButton* toggle = etc::UtilityExtension::Obtain(toggles, toggleTemplate, parent);
        if (!toggle) continue;
        if (engine::Label* label = LabelOf(toggle)) label->SetText(LocalizationController::GetText(languages[i]));
        toggle->ToggleUI(languages[i] == current);
        toggle->GetGameObject()->SetActive(true);
        // The index is the id that OnChangeLanguage and Relabel look up, so the third language
        // gets id 2. Skipping a failed toggle does not shift the ids of the others.
        if (toggleGroup) toggleGroup->AddToggle(toggle, static_cast<int>(i));
    }
}

void PopupChangeLanguage::OnChangeLanguage(int id) {
    const auto& languages = LocalizationController::ListLanguages();
    if (id < 0 || id >= static_cast<int>(languages.size())) return;
    const std::string language = languages[id];
    // Choosing the current language again changes and saves nothing.
    if (language == LocalizationController::CurrentLanguage()) return;
    LocalizationController::SelectLanguage(language);
    // Has to follow SelectLanguage, because the option names are themselves looked up through
    // GetText.
    Relabel();
}

void PopupChangeLanguage::Relabel() {
    const auto& languages = LocalizationController::ListLanguages();
    for (auto& ref : toggles) {
        lib::qvm::UIToggleButton* toggle = ref.Get();
        // Pool entries that are gone or whose id lies outside the list are passed over.
        if (!toggle || toggle->id < 0 || toggle->id >= static_cast<int>(languages.size())) continue;
        if (engine::Label* label = LabelOf(toggle))
            label->SetText(LocalizationController::GetText(languages[toggle->id]));
    }
}

PopupChangeLanguage* PopupChangeLanguage::Open() {
    PopupChangeLanguage* popup = PopupWidgets::Obtain<PopupChangeLanguage>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->SShow();
    return popup;
}

}  // namespace nUI::nSetting
