#pragma once
// Mission control's rows, stage pages and stage tabs. A row shows one mission of a stage; its claim marks the
// chest the mission names and sends the mark flying to it. A page shows the stage's missions whose types are
// open now (at most the stage limit), built once per popup.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionStageTabs.h"
#include "game/nGame/nMissionControl/UIMission.h"

namespace KRV::MissionControl {

class UIMissionControlMission : public UIMission {
public:
    engine::Ref<engine::Image> pointIcon;  // the mark a claim earns
    MissionControlMission myData;
    std::string description;

    void SetData(int stageIdx, int missionIdx) override;
    void Refresh() override;
    void OnClick() override;
    void Cheat() override;
};

class UIStageInfo : public MissionScreens::UIStageInfoBase<UIMissionControlMission> {
public:
    std::vector<int> ShownMissions(int stageIdx) const override;
};

class UIStageAndMission : public MissionScreens::UIStageAndMissionBase<UIStageInfo> {
public:
    int StageCount() const override;
};

}  // namespace KRV::MissionControl
