/*
 * Turns a click into a flip of one saved switch and redraws the button from the value then stored.
 * Start registers the click handler and sets the "off" image; after that OnClickButton writes
 * first and ShowState reads back, so the look follows the saved value and not a copy kept here.
 */
#include "game/nUI/nSetting/UIButtonSetting.h"

#include "engine/GameObject.h"
#include "game/nGame/nData/PersistentData.h"

namespace nUI::nSetting {

using nGame::nData::PersistentData;

namespace {
// Gives null for a type outside the three cases, so callers must test it: IsOn then answers true
// and a click saves nothing.
lib::qvm::PersistentDataObject::PlayerPrefsValue<bool>* SwitchOf(TypeSetting type) {
    switch (type) {
        case TypeSetting::Sound:
            return &PersistentData::Sound();
        case TypeSetting::Music:
            return &PersistentData::Music();
        case TypeSetting::Vibrate:
            return &PersistentData::Vibration();
    }
    return nullptr;
}
}  // namespace

void UIButtonSetting::Start() {
    onClick.AddListener([this] { OnClickButton(); });
    // The icon keeps its template colour until the first click.
    if (imgOff) imgOff->SetActive(!IsOn());
}

bool UIButtonSetting::IsOn() const {
    auto* entry = SwitchOf(typeSetting);
    return entry ? entry->Value() : true;
}

void UIButtonSetting::OnClickButton() {
    if (auto* entry = SwitchOf(typeSetting)) entry->SetValue(!entry->Value());
    ShowState();
}

void UIButtonSetting::ShowState() {
    const bool on = IsOn();
    if (imgOff) imgOff->SetActive(!on);
    if (icon) icon->color = on ? colorOn : colorOff;
}

}  // namespace nUI::nSetting
