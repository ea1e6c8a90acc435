#pragma once
// The battle pass panel: one row per milestone, the progress tab, the catch-up animation from the state of the last
// opening to the current one (a step per milestone reached, claim buttons popping in), collect-all, and the button
// to the gold pass offer.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::BattlePass {

class BattlePassConfigDatabase;
class BattlePassManager;
class BattlePassRewardController;

class PanelBattlePass : public lib::qvm::PopupUI<PanelBattlePass> {
public:
    static constexpr const char* TEMPLATE = "Popups/PanelBattlePass";
    static constexpr const char* ROW_TEMPLATE = "BattlePass/RewardRow";
    static constexpr float ROW_HEIGHT = 240;

    engine::Ref<engine::Transform> tfRewards;
    engine::Ref<engine::ScrollRect> scrollBattlePass;
    engine::Ref<engine::GameObject> goTabProgress;
    engine::Ref<engine::Image> fillMilestone;
    engine::Ref<engine::Label> txtFillMilestone;
    engine::Ref<engine::Label> txtCurrentMilestone;
    engine::Ref<engine::GameObject> goCollectAll;
    engine::Ref<engine::GameObject> btnActivate;
    engine::Ref<engine::GameObject> goActivated;
    engine::Ref<engine::GameObject> bot;
    engine::Ref<engine::GameObject> blockDrag;
    std::vector<engine::Ref<engine::GameObject>> progressParticles;
    std::vector<engine::Ref<BattlePassRewardController>> listBattlePassReward;

    static BattlePassConfigDatabase* DataHandler();
    static BattlePassManager* Manager();
    static bool IsHavingBanner();

    void SShow() override;
    void HHide() override;
    void Refocus();
    void CheckBattlePassActivated();
    void RefreshRewards();
    engine::Routine IEScrollAnim(float timePerStep);
    void CheckCollectAllAvaiable();
    bool IsBattlePassRewardAvailble() const;
    float GetLocalPositionY(int idx) const;
    void OnClickBuyBattlePass();
    void OnClickCollectAll();
    // The catch-up animation is running.
    bool IsAnimating() const { return animating; }

    static void RegisterTemplates();

private:
    void SetContentY(float y);
    engine::RoutineHandle animRoutine;
    bool animating = false;
    // The list the rows were made from; another list in use makes them anew.
    const void* rowsList = nullptr;
};

}  // namespace KRV::BattlePass
