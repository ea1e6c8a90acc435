/*
 * Asks for a player name and reports back to the panel that opened it. Open stores the opener and
 * the completion before showing, typing toggles the cover over the confirm button, and confirming
 * saves the name. HHide then decides the outcome from the saved name.
 */
#include "game/nUI/nBooster/PopupRename.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nBooster {

using nGame::nData::PersistentData;

PopupRename* PopupRename::Open(lib::qvm::PanelUI* panel, std::function<void()> complete) {
    PopupRename* popup = nSetting::PopupWidgets::Obtain<PopupRename>(TEMPLATE, &RegisterTemplate);
    if (!popup) return nullptr;
    popup->SetLastPopup(panel, std::move(complete));
    popup->SShow();
    return popup;
}

void PopupRename::SetLastPopup(lib::qvm::PanelUI* panel, std::function<void()> complete) {
    openFrom = panel;
    onComplete = std::move(complete);
}

void PopupRename::Start() {
    if (engine::InputField* input = inputField.Get()) {
        engine::Ref<PopupRename> self = this;
        input->onValueChanged.AddListener([self](const std::string& value) {
            if (self) self->OnValueChange(value);
        });
        // The listener hears only later changes, so the cover is matched once to the text already
        // there.
        OnValueChange(input->Text());
    }
}

void PopupRename::OnValueChange(const std::string& value) {
    if (engine::GameObject* cover = btnDisable.Get()) cover->SetActive(value.empty());
}

void PopupRename::OnClickConfirm() {
    const engine::InputField* input = inputField.Get();
    if (!input || input->Text().empty()) return;  // the cover blocks the button; a name is never saved empty
    PersistentData::UserName().SetValue(input->Text());
    HHide();
}

void PopupRename::HHide() {
    if (IsShow()) {
        // Reads the saved name, not the field: closing without confirming still counts as success
        // if a name was saved earlier.
        const auto name = PersistentData::UserName().Value();
        lib::qvm::PanelUI* opener = openFrom.Get();
        if (name && !name->empty()) {
            if (onComplete) onComplete();
            if (opener) opener->SShow();
        } else if (opener) {
            opener->HHide();
        }
    }
    // Hiding comes last, since the IsShow guard above keeps the outcome from being handled twice.
    PopupUI::HHide();
}

}  // namespace nUI::nBooster
