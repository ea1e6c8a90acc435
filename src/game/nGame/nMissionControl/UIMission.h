#pragma once
// Base of the mission rows of both mission features. A row shows one mission: its type's icon and text, and
// one of three states: open (a bar and "progress/require"), reached (the claim button) or claimed. The derived
// rows look their mission up in SetData and call ShowMission on Refresh with their own progress reading.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nWidget/CustomSlider.h"

namespace KRV {

class UIMission : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Label>> txtsDescription;
    engine::Ref<engine::GameObject> doingGroup;
    engine::Ref<nUI::nWidget::CustomSlider> slider;
    engine::Ref<engine::Label> txtProgress;
    engine::Ref<engine::GameObject> claimGroup;
    engine::Ref<engine::GameObject> completeGroup;
    engine::Ref<engine::GameObject> cheat;
    int myStageIdx = 0;
    int myMissionIdx = 0;

    virtual void SetData(int stageIdx, int missionIdx);
    virtual void Refresh() {}
    // Bound to the claim button.
    virtual void OnClick() {}
    // Bound to the cheat button.
    virtual void Cheat() {}

protected:
    // The cheat button shows only while the developer panel is unlocked.
    void OnEnable() override;
    // The row contract: every description label gets `description`; open rows show the bar and the
    // "progress/require" text, reached rows the claim group, claimed rows the complete group.
    void ShowMission(const std::string& description, int progress, int require, bool claimed);
};

}  // namespace KRV
