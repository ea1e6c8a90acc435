#pragma once
// Mission pursuit's popups: the intro of a new period (its countdown and the start button that opens the
// missions), and the missions popup (stage tabs, rows, the point bar with its chests and the period's
// countdown), which also sends a claim's points flying to the bar.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nGame/nMissionPursuit/UIMissionChestController.h"
#include "game/nGame/nMissionPursuit/UIMissionPursuitMission.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::MissionPursuit {

class PopupMissionPursuit : public lib::qvm::PopupUI<PopupMissionPursuit> {
public:
    static constexpr float COUNT_TIME = 0.5f;

    engine::Ref<UIStageAndMission> stageController;
    engine::Ref<UIMissionChestController> chestController;
    engine::Ref<engine::Label> txtTime;
    std::vector<engine::Ref<engine::GameObject>> flyItems;
    bool isInited = false;

    void SShow() override;
    void HHide() override;
    void Refresh();
    // A claim of `point` points in `stageIdx`: the tabs may move on, and the points fly from `from` (world).
    void FlyPoint(int point, engine::Vector3 from, int stageIdx);

protected:
    void Start() override;

private:
    void Init();
    engine::RoutineHandle countdown;
};

class PopupMissionPursuitIntro : public lib::qvm::PopupUI<PopupMissionPursuitIntro> {
public:
    engine::Ref<engine::Label> txtTimeCounter;

    void SShow() override;
    void HHide() override;
    // The start button: the missions popup replaces the intro.
    void OnClickStart();

private:
    engine::RoutineHandle countdown;
};

}  // namespace KRV::MissionPursuit
