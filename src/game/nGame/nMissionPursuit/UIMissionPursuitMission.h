#pragma once
// Mission pursuit's mission row, its stage page and the stage tabs. A row shows the points its claim pays and,
// while its stage is locked, a lock in their place; a locked row ignores its claim button. The tabs lock every
// stage past the first one whose goals are not all reached, and move on to the next stage once a stage has
// every mission claimed.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nMissionControl/MissionStageTabs.h"
#include "game/nGame/nMissionControl/UIMission.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"

namespace KRV::MissionPursuit {

class UIMissionPursuitMission : public UIMission {
public:
    engine::Ref<engine::GameObject> pointIcon;  // the points the claim pays
    engine::Ref<engine::Label> txtPoint;
    engine::Ref<engine::GameObject> lockIcon;  // shown while the stage is locked
    MissionPursuitMission myData;
    std::string description;
    int point = 0;

    void SetData(int stageIdx, int missionIdx) override;
    void Refresh() override;
    void OnClick() override;
    void Cheat() override;
    void SetUnlocked(bool unlocked);
    bool IsLocked() const { return lockIcon && lockIcon->ActiveSelf(); }
};

class UIStageInfo : public MissionScreens::UIStageInfoBase<UIMissionPursuitMission> {
public:
    std::vector<int> ShownMissions(int stageIdx) const override;
    void SetUnlocked(bool unlocked);
    // A shown, unlocked row waits for its claim (a locked row takes none), so the tabs' StageToClaim passes
    // locked stages by.
    bool HasClaim() const;
};

class UIStageAndMission : public MissionScreens::UIStageAndMissionBase<UIStageInfo> {
public:
    int unlockStage = 0;  // the last refresh's first stage still to reach

    int StageCount() const override;
    void Refresh() override;
    // After a claim in `stageIdx`: a stage with every mission claimed hands over to the next tab.
    void CheckUnlock(int stageIdx);
};

}  // namespace KRV::MissionPursuit
