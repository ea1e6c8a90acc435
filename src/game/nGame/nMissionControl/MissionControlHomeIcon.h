#pragma once
// Mission control's icon in the home's left column, there only while a period runs: the current chest's mark,
// the period's countdown, and a badge ("!" once the grand chest can be claimed, else the missions ready to
// claim). A tap opens the missions popup.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/UIButton.h"

namespace KRV::MissionControl {

class MissionControlHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::Label> notiTxt;
    engine::Ref<engine::Image> icon;
    engine::Ref<lib::qvm::UIButton> button;

    float TimeLeft() const override;
    // The period's end hides the icon.
    std::function<void()> OnTimeEnd() const override;
    // Destroys the icon while the feature is not active.
    void CheckVisible();
    void OnClick();

    static void RegisterTemplate();

protected:
    void Awake() override;
};

}  // namespace KRV::MissionControl
