#pragma once
// The ice quest's popups: the intro offering a new run, the end popup counting the cool-down after a run, and
// the reward popup paying a finished run's prize.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::IceQuest {

class PopupIceQuestIntro : public lib::qvm::PopupUI<PopupIceQuestIntro> {
public:
    engine::Ref<engine::Label> txtTime;

    void SShow() override;
    void HHide() override;
    // The intro's start button.
    void StartEvent();

private:
    engine::RoutineHandle timer;
};

class PopupIceQuestEnd : public lib::qvm::PopupUI<PopupIceQuestEnd> {
public:
    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::GameObject> txtWin, txtLose;

    void SShow() override;
    void HHide() override;

private:
    engine::RoutineHandle timer;
};

class PopupIceQuestReward : public lib::qvm::PopupUI<PopupIceQuestReward> {
public:
    engine::Ref<engine::GameObject> reward;
    engine::Ref<engine::Label> txtReward;
    engine::Ref<engine::Label> txtPlayerName;
    engine::Ref<engine::Label> txtDescription;
    std::vector<engine::Ref<engine::Image>> bots;
    engine::Ref<engine::GameObject> claim;
    int coin = 0;
    bool collected = false;

    void SShow() override;
    // The claim: pays the prize once per showing, then the popup fades out.
    void HHide() override;
};

}  // namespace KRV::IceQuest
