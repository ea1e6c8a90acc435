#pragma once
// The common screen that hands out a list of rewards. It may first show a
// chest that a tap opens; the items then spring out onto a layout chosen by
// their count and bob, and a tap claims them: coins fly to the coin counter
// (which credits them), everything else goes through the reward grant under
// the caller's placement. When every item has shrunk away the popup closes and
// runs the caller's onComplete first.
//
// The caller's onClaim runs at the claim, inside the one write batch that grants
// the rewards, so a feature's own record of the reward (a collected rank, a
// milestone) is saved with it or not at all.
//
// A grant is claimed once: further taps during the closing do nothing until the
// next SetDatas.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nReward {

class PopupReward : public lib::qvm::PopupUI<PopupReward> {
public:
    static constexpr const char* TEMPLATE = "PopupReward";
    static constexpr float GRID_STEP = 300;
    static constexpr int GRID_COLUMNS = 3;
    static constexpr float CHEST_OPEN_DELAY = 0.32f;
    static constexpr float CLOSE_DELAY = 0.5f;

    struct RewardSpawn {
        int count = 0;
        std::vector<engine::Vector2> anchors;  // one per item, in the viewport's anchored coordinates
        engine::Vector3 scale = engine::Vector3::One();
    };

    engine::Ref<lib::qvm::UIButton> btnClick;
    engine::Ref<engine::Label> btnClick_Txt;
    engine::Ref<engine::Transform> chestParent;
    engine::Ref<engine::GameObject> chestVFX;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Ref<engine::GameObject> shield;
    std::string collectFX = "RewardCollectFX";  // template of the burst left where an item is collected
    engine::Ref<engine::Transform> collectFXParent;
    engine::Ref<engine::GameObject> textAnim;
    engine::Ref<engine::RectTransform> viewport;
    std::string prefabRewardITem = "RewardItem";
    std::vector<RewardSpawn> spawnsConfig;

    std::vector<nGame::nConfig::RewardDefinition> rewardDatas;
    std::vector<engine::Ref<engine::GameObject>> clones;
    std::vector<engine::Ref<engine::GameObject>> listFX;
    engine::Ref<engine::Animator> ChestAnim;
    engine::Ref<engine::GameObject> myChest;
    bool isClaim = false;
    std::string position;
    std::function<void()> onComplete;
    std::function<void()> onClaim;
    bool isTweenShow = false;
    // The rewards were granted before the popup showed (a delivered purchase): it only shows them.
    bool alreadyGranted = false;

    // type: a TypeChest value, or -1 for no chest.
    void SetDatas(int type, const std::vector<nGame::nConfig::RewardDefinition>& rewards, const std::string& placement,
                  std::function<void()> onComplete, std::function<void()> onClaim = {});
    void SShow() override;
    void HHide() override;
    void OnClickbtnClaim();
    const RewardSpawn* GetSpawnConfig(int count) const;
    void RewardStep2(float startDelay);
    void InitRewardItem(engine::GameObject* item, const nGame::nConfig::RewardDefinition& reward);
    void ShowItemReward(float delay, engine::Vector2 endPos, engine::Vector3 scale, engine::GameObject* item);
    void IdleItem(engine::GameObject* item, float delay);
    void ClaimItemReward();
    void TweenShow();
    engine::RectTransform* GetTweenReward() const;

    // The amount an item shows: "{h}h", "{m}m" or "{s}s" for unlimited lives,
    // the plain number for coins, "x{n}" otherwise (integer division).
    static std::string ItemText(const nGame::nConfig::RewardDefinition& reward);
    // Where item i of n sits without a chest: three columns 300 apart, the last row at y = 0.
    static engine::Vector2 GridPosition(int i, int n);

    // The popup's template and the default templates of its pieces (items, chests, effects).
    static void RegisterTemplates();

protected:
    void Awake() override;

private:
    engine::Routine IEQuickShow();
    void ItemShrunk();
    bool HasChest() const { return static_cast<bool>(myChest); }

    bool claimed = false;  // this grant has been claimed
    int shrinking = 0;     // items still shrinking after the claim
};

}  // namespace nUI::nReward
