#pragma once
// The card collection's panel: the grand prize with the bar of distinct cards
// owned and its tooltip, the time left, one row per set and the way to the
// star chests (with a notice once the cheapest is affordable). Its rows are
// pooled and laid out anew on every show.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/nGame/nCollection/UICollectionReward.h"
#include "game/nGame/nCollection/UICollectionSetInfo.h"
#include "game/nUI/nToolTip/UIChestToolTip.h"
#include "game/nUI/nWidget/CustomSlider.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Collection {

class PanelCollection : public lib::qvm::PopupUI<PanelCollection> {
public:
    static constexpr const char* TEMPLATE = "Popups/PanelCollection";
    // Bottom padding of the set list: the banner's room is kept while ads show.
    static constexpr float PADDING_NO_ADS = 125;
    static constexpr float PADDING_ADS = 325;

    std::vector<engine::Ref<UICollectionReward>> grandPrizes;  // life time, coins, drills
    engine::Ref<nUI::nWidget::CustomSlider> grandSlider;
    engine::Ref<engine::Label> txtGrandSlider;
    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::Transform> grandChest;
    engine::Ref<UIChestToolTip> tooltip;
    engine::Ref<engine::VerticalLayoutGroup> setContainer;
    std::vector<engine::Ref<UICollectionSetInfo>> sets;  // the first is the template of new rows
    engine::Ref<engine::GameObject> notiStarChest;
    bool isInited = false;

    void SShow() override;
    void Init();
    void Refresh();
    void ShowToolTip();
    void OpenStarChest();
    void HHide() override;
    void OnClickClose() { HHide(); }

private:
    void StopCountdown();
    engine::RoutineHandle countdown;
};

}  // namespace KRV::Collection
