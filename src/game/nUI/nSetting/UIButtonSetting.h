#pragma once
// One switch of the settings popup: a click (after the button's own sound and
// pulse) flips its saved setting, shows the "off" image while it is off and
// tints the icon. The sound, music and vibration controllers follow the saved
// switches themselves.
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nSetting {

enum class TypeSetting { Sound = 0, Music = 1, Vibrate = 2 };

class UIButtonSetting : public lib::qvm::UIButton {
public:
    TypeSetting typeSetting = TypeSetting::Sound;
    engine::Ref<engine::GameObject> imgOff;  // shown while the setting is off
    engine::Ref<engine::Image> icon;         // optional
    engine::Color colorOn = engine::Color::White();
    engine::Color colorOff{0.5f, 0.5f, 0.5f, 1};

    // The saved switch; a type outside the three counts as on.
    bool IsOn() const;
    void OnClickButton();

protected:
    void Start() override;

private:
    void ShowState();
};

}  // namespace nUI::nSetting
