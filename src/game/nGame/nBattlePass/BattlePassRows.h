#pragma once
// The battle pass panel's rows: one per milestone, each with a free and a gold reward cell. A cell shows the state of
// the panel's last opening until the catch-up animation reaches its row; its collect button shows only while the
// claim rule holds.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nBattlePass/BattlePassConfig.h"

namespace KRV::BattlePass {

class RewardController : public engine::Component {
public:
    int id = 0;
    bool isGoldReward = false;
    engine::Ref<engine::Image> imgIconReward;
    engine::Ref<engine::Label> txtReward;
    engine::Ref<engine::GameObject> btnCollect;
    engine::Ref<engine::GameObject> goLock;
    engine::Ref<engine::GameObject> goTick;
    engine::Ref<engine::GameObject> btnInfo;
    engine::Ref<engine::GameObject> goInfo;
    // One picture and amount per reward of a multi-reward cell.
    std::vector<engine::Ref<engine::Image>> rewardInfoIcons;
    std::vector<engine::Ref<engine::Label>> rewardInfoTexts;
    engine::Ref<engine::CanvasGroup> infoCanvasGroup;
    bool canCollect = false;
    std::vector<RewardDefinition> listReward;

    void InitReward(int id);
    void ActiveButtonClaim(float time, float delay);
    void Refresh();
    void OnClickCollect();
    void OnClickInfo();

private:
    bool Claimed() const;
    bool Owned() const;
};

class BattlePassRewardController : public engine::Component {
public:
    int id = 0;
    engine::Ref<engine::Label> txtMilestone;
    engine::Ref<engine::Image> fillProgressBG;
    engine::Ref<engine::Image> fillProgress;
    engine::Ref<engine::GameObject> goLevelPass;
    engine::Ref<engine::GameObject> currentAnim;
    engine::Ref<RewardController> freeReward;
    engine::Ref<RewardController> goldReward;
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::GameObject> fx;

    const BattlePassConfig* Config() const;
    engine::Image* FillBar() const { return fillProgress.Get(); }
    void InitReward(int id);
    void ActiveClaimBnt(float delay);
    void ShowHideCurrentLevel(bool isShow);
    void Refresh();
};

}  // namespace KRV::BattlePass
