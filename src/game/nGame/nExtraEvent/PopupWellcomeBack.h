#pragma once
// The welcome-back popup: a closed chest; the first tap opens it and spreads
// the gifts out, the second grants them (with the saved gift's record, in one
// batch) and collects them into the counters before the popup closes.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/nGame/nExtraEvent/WellcomeBackConfig.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::ExtraEvent::WellcomeBack {

class PopupWellcomeBack : public lib::qvm::PopupUI<PopupWellcomeBack> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupWellcomeBack";
    static constexpr float OPEN_DELAY = 0.32f;
    static constexpr float CLOSE_DELAY = 0.5f;
    static constexpr float GRID_STEP = 300;

    engine::Ref<engine::GameObject> shield, textAnim;
    engine::Ref<engine::GameObject> btnClick;
    engine::Ref<engine::Label> btnClick_Txt;
    engine::Ref<engine::GameObject> myChest, chestVFX;
    engine::Ref<engine::RectTransform> viewport;
    std::string rewardItemTemplate = "RewardItem";
    std::string collectFX = "RewardCollectFX";
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::GameObject>> clones, listFX;
    engine::Ref<engine::Animator> ChestAnim;
    bool isClaim = false;

    // The gift shown; set before SShow.
    WellcomeBackGift config;

    void SShow() override;
    void HHide() override;
    void OnClickbtnClaim();
    void InitRewardItem(engine::GameObject* clone, const RewardDefinition& reward);
    void RewardStep2(float startDelay);
    void ShowItemReward(float delay, engine::Vector2 endPos, engine::Vector3 scale, engine::GameObject* item);
    void IdleItem(engine::GameObject* item, float delay);
    void ClaimItemReward();

    // A gift's amount: "2H", "1M", "45S" for unlimited lives, "500" for coins, "x3" otherwise.
    static std::string ItemText(const RewardDefinition& reward);
    // Item i of n without a chest: three per row, 300 apart, rows from the top, the last at y = 0.
    static engine::Vector2 GridPosition(int i, int n);

    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Routine IEShowVFXChest();
    void ItemCollected();
    int collected = 0;
    bool claimed = false;
};

}  // namespace KRV::ExtraEvent::WellcomeBack
