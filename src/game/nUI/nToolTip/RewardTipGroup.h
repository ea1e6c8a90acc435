#pragma once
// The reward tooltip of the ranking panels: a fading group of pooled reward
// widgets that stands on the reward the player tapped, fades in, holds and
// fades out. It sits on the tooltip's own object, beside its canvas group.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "game/nUI/nToolTip/ToolTipManager.h"

namespace nUI::nToolTip {

class RewardTipGroup : public ToolTipBase {
public:
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float STAY_SECONDS = 3.0f;

    engine::Ref<engine::CanvasGroup> group;
    // Pooled widgets; the first is the template the others copy and the row they join.
    std::vector<engine::Ref<nGame::nConfig::RewardInfoController>> rewards;
    std::string rowTemplate;
    engine::Ref<engine::Transform> parent;  // the reward it shows, followed while it lives

    // One widget per item, at the parent's place: in over 0.2 s, held 3 s, out over 0.2 s.
    void ShowAt(engine::Transform* at, const std::vector<nGame::nConfig::RewardDefinition>& items);
    void Hide() override;
    bool IsShowing() const { return group && group->alpha > 0; }
    // Keeps it on its parent (a scrolled or moved reward).
    void Follow();

private:
    using ToolTipBase::Show;
};

}  // namespace nUI::nToolTip
