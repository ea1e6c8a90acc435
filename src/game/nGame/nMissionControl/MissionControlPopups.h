#pragma once
// Mission control's popups: the intro of a new period (its countdown and the start button that opens the
// missions), and the missions popup itself (stage tabs, rows, the chest bar and the period's countdown), which
// also flies a claimed mission's mark to its chest.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nGame/nMissionControl/UIMissionChest.h"
#include "game/nGame/nMissionControl/UIMissionControlMission.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::MissionControl {

class PopupMissionControl : public lib::qvm::PopupUI<PopupMissionControl> {
public:
    static constexpr float SPREAD = 50;  // how far a mark bursts out before it flies, each way

    engine::Ref<UIStageAndMission> stageController;
    engine::Ref<UIMissionChestController> chestController;
    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::GameObject> flyItem;
    bool isInited = false;

    void SShow() override;
    void HHide() override;
    void Refresh();
    // A mark of chest `pointId` flies from `from` (world) to the chest's next slot.
    void FlyPoint(int pointId, engine::Vector3 from);
    // Marks still on their way: what they open or light is not shown yet.
    int Flying() const;

protected:
    void Start() override;

private:
    void Init();
    engine::RoutineHandle countdown;
};

class PopupMissionControlIntro : public lib::qvm::PopupUI<PopupMissionControlIntro> {
public:
    engine::Ref<engine::Label> txtTimeCounter;

    void SShow() override;
    void HHide() override;
    // The start button: the missions popup replaces the intro.
    void OnClickStart();

private:
    engine::RoutineHandle countdown;
};

}  // namespace KRV::MissionControl
