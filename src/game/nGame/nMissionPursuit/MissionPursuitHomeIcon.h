#pragma once
// Mission pursuit's icon in the home's left column: the period's countdown and a badge, "!" while a chest
// waits to be opened, else the number of missions ready to claim. It goes when the period ends.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/UIButton.h"

namespace KRV::MissionPursuit {

class MissionPursuitHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::Label> notiTxt;
    engine::Ref<lib::qvm::UIButton> button;

    float TimeLeft() const override;
    std::function<void()> OnTimeEnd() const override;
    void CheckVisible();
    void OnClick();

    static void RegisterTemplate();

protected:
    void Awake() override;
};

}  // namespace KRV::MissionPursuit
