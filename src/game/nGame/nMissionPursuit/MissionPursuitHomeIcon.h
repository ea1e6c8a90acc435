#pragma once
// Mission pursuit's icon in the home's left column: the period's countdown and a badge, "!" while a chest
// waits to be opened, else the number of missions ready to claim. It goes when the period ends.
#include "game/nGame/nMissionControl/MissionHomeIcon.h"

namespace KRV::MissionPursuit {

class MissionPursuitHomeIcon : public MissionScreens::MissionHomeIcon {
public:
    float TimeLeft() const override;
    void OnClick() override;

    static void RegisterTemplate();

protected:
    bool IsFeatureActive() const override;
    void Refresh() override;
};

}  // namespace KRV::MissionPursuit
