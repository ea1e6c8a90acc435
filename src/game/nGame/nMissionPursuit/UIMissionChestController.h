#pragma once
// Mission pursuit's point bar: the claimed points along one bar, each chest owning an equal stretch of it up to
// its threshold, and the chests on top. New points count up on the bar; a chest whose threshold the count
// passes turns claimable as it goes by. It also shows the chests' tooltips.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nToolTip/UIChestToolTip.h"
#include "game/nUI/nWidget/CustomSlider.h"

namespace KRV::MissionPursuit {

class UIMissionChest;

class UIMissionChestController : public engine::Component {
public:
    std::vector<engine::Ref<UIMissionChest>> missionChests;
    engine::Ref<UIChestToolTip> chestToolTip;
    engine::Ref<nUI::nWidget::CustomSlider> slider;
    engine::Ref<engine::Label> txtPoint;
    engine::Ref<engine::Transform> pointIcon;  // where flying points land
    int cachePoint = 0;                        // the points the bar shows

    void SetupData();
    void Refresh();
    // The bar's fill at `point`, from the widgets' thresholds.
    float GetChestFillPoint(int point) const;
    // The same on plain thresholds: n chests own 1/n of the bar each; 0 with no chests, 1 past the last.
    static float ChestFill(const std::vector<int>& pointRequires, int point);
    // Counts the bar up to the player's points over `duration`.
    void AddPoint(float duration);
    void ShowTooltip(engine::Transform* position, int chestId);
    void OnShowToolTip(const nGame::nGameEvent::EventShowToolTipMissionPursuit& e);
    void HideToolTip();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The first widget from `from` on whose points-needed tag still shows, or -1.
    int NextTaggedChest(int from) const;
    void ShowPoint(int point);
    int nextChest = -1;
};

}  // namespace KRV::MissionPursuit
