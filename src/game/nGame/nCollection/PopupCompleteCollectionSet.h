#pragma once
// A set completed: its icon and bar fill up, the tick lands, the reward shows,
// and a tap claims it (the manager's claim runs as the popup closes).
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "game/nGame/nCollection/UICollectionReward.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nUI/nWidget/CustomSlider.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Collection {

class PopupCompleteCollectionSet : public lib::qvm::PopupUI<PopupCompleteCollectionSet> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupCompleteCollectionSet";

    engine::Ref<engine::GameObject> txtComplete;
    engine::Ref<engine::Image> setIcon;
    engine::Ref<nUI::nWidget::CustomSlider> slider;
    engine::Ref<UICollectionReward> reward1;
    engine::Ref<engine::GameObject> tick, vfx0, vfx1, txtYourReward;
    engine::Ref<UICollectionReward> reward2;
    engine::Ref<engine::GameObject> tapToClaim, close;
    std::function<void()> OnHide;
    // The reveal has shown everything and the claim can be tapped.
    bool IsRevealed() const { return close && close->ActiveSelf(); }

    void SetData(const std::string& icon, const nGame::nConfig::RewardDefinition& reward, std::function<void()> onHide);
    void SShow() override;
    void HHide() override;

private:
    engine::Routine IEReveal();
    engine::RoutineHandle reveal;
};

}  // namespace KRV::Collection
