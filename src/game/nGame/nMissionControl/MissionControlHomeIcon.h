#pragma once
// Mission control's icon in the home's left column, there only while a period runs: the current chest's mark,
// the period's countdown, and a badge ("!" once the grand chest can be claimed, else the missions ready to
// claim). A tap opens the missions popup.
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/nGame/nMissionControl/MissionHomeIcon.h"

namespace KRV::MissionControl {

class MissionControlHomeIcon : public MissionScreens::MissionHomeIcon {
public:
    engine::Ref<engine::Image> icon;

    float TimeLeft() const override;
    void OnClick() override;

    static void RegisterTemplate();

protected:
    bool IsFeatureActive() const override;
    void Refresh() override;
};

}  // namespace KRV::MissionControl
