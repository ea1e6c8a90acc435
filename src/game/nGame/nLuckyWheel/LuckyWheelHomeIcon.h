#pragma once
// The lucky wheel's icon in the home screen's left column: the wins counted
// towards the next spin as a bar and "n/need", and a badge once a spin is
// ready. It has no countdown. It removes itself while the wheel is locked.
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV::ExtraEvent::LuckyWheel {

class LuckyWheelConfig;

class LuckyWheelHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    static constexpr const char* TEMPLATE = "HomeIcons/LuckyWheelHomeIcon";

    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Label> txtProgress;

    static LuckyWheelConfig* Config();
    void OnChangeLanguage() override {}
    void CheckVisible();
    void OnClick();

    static void RegisterTemplate();
};

}  // namespace KRV::ExtraEvent::LuckyWheel
