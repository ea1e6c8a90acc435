/*
 * Shows a set of pooled reward widgets on a tapped reward through two chained alpha tweens. ShowAt
 * clears the last showing, fills the widgets, moves to the reward and starts the fade in, whose
 * completion starts the delayed fade out, which ends in Hide. ShowAt places the group just once,
 * so a reward that moves later needs further calls to Follow.
 */
#include "game/nUI/nToolTip/RewardTipGroup.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/etc/UtilityExtension.h"

namespace nUI::nToolTip {

void RewardTipGroup::ShowAt(engine::Transform* at, const std::vector<nGame::nConfig::RewardDefinition>& items) {
    Hide();
    engine::CanvasGroup* tip = group.Get();
    // The first widget is needed to find the row; without it or the group, the tooltip stays
    // hidden.
    if (!tip || rewards.empty() || !rewards.front()) return;
    ToolTipBase::Show();
    parent = at;
    engine::Transform* rowOf = rewards.front()->GetTransform()->Parent();
    engine::GameObject* row = rowOf ? rowOf->GetGameObject() : GetGameObject();
    etc::UtilityExtension::Free(rewards);
    for (const auto& item : items) {
        auto* view = etc::UtilityExtension::Obtain(rewards, rowTemplate, row);
        // Ends the filling, but widgets already obtained are still shown.
        if (!view) break;
        view->SetReward(item, true);
        view->GetGameObject()->SetActive(true);
    }
    Follow();
    GetTransform()->SetAsLastSibling();
    // The callbacks hold a Ref and test it, since the tooltip may be destroyed during the fade.
    engine::Ref<RewardTipGroup> self = this;
    engine::Tweens::Fade(tip, 1, FADE_SECONDS).SetIndependentUpdate(true).OnComplete([self] {
        if (!self || !self->group) return;
        engine::Tweens::Fade(self->group.Get(), 0, FADE_SECONDS)
            .SetDelay(STAY_SECONDS)
            .SetIndependentUpdate(true)
            .OnComplete([self] {
                if (self) self->Hide();
            });
    });
}

void RewardTipGroup::Hide() {
    if (engine::CanvasGroup* tip = group.Get()) {
        engine::TweenManager::Kill(tip);
        tip->alpha = 0;
        tip->blocksRaycasts = false;
    }
    parent.Reset();
}

void RewardTipGroup::Follow() {
    if (engine::Transform* p = parent.Get()) GetTransform()->SetPosition(p->Position());
}

}  // namespace nUI::nToolTip
