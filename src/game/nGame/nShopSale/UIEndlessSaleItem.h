#pragma once
// One pack of the endless sale's road: its rewards (one big, or several in a
// row), its price or "FREE", and the lock that only the first pack is without.
// Taking the first pack grants it, shrinks its button and asks the popup to
// slide the road along.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "game/nGame/nShopSale/EndlessSaleConfig.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

class PopupEndlessSale;

// A reward of a pack: its icon and its amount.
class EndlessSaleRewardWidget : public nGame::nConfig::RewardInfoController {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> amount;

    // The icon of the reward's type and its text by the pack's rule (see RewardText).
    void Show(const nGame::nConfig::RewardDefinition& reward);
    // Coins as the number, in-level boosters "X{n}", unlimited lives as their time; nothing for the rest.
    static bool RewardText(const nGame::nConfig::RewardDefinition& reward, std::string& text);
};

class UIEndlessSaleItem : public engine::Component {
public:
    static constexpr float MOVE_TIME = 1.0f;

    engine::Ref<engine::GameObject> reward1;
    engine::Ref<EndlessSaleRewardWidget> reward1Info;
    engine::Ref<engine::GameObject> rewardMore;
    std::vector<engine::Ref<EndlessSaleRewardWidget>> rewardMoreItems;
    engine::Ref<lib::qvm::UIButton> buttonBuy;
    engine::Ref<engine::Label> txtPrice;
    engine::Ref<engine::GameObject> lockGO;
    engine::Ref<engine::GameObject> unlockBackground;
    engine::Ref<engine::GameObject> fx;
    engine::Ref<engine::GameObject> rewardAnim;
    EndlessSalePack m_Data;
    bool clicked = false;
    // The popup whose road this item is on.
    engine::Ref<PopupEndlessSale> popup;

    bool IsFreeReward() const { return m_Data.storeId == 0; }
    bool IsSingleReward() const { return m_Data.rewards.size() == 1; }
    bool IsHide() const;

    void SetData(const EndlessSalePack& data, engine::Vector2 anchorPosition);
    void Unlock();
    void Hide();
    void OnClickBuy();
    // The grant: the pack's rewards and one more pack taken, then the animations.
    void OnBuySuccess();

    void AnimShow();
    void AnimHide();
    void Move(engine::Vector2 anchorPosition);
    void AnimClick();
    void AnimReward();

    // The free pack's grant, in one write batch: its rewards and the progress past it.
    static void GrantFree(const EndlessSalePack& pack, int index);

protected:
    void Start() override;

private:
    // The pivot moves to `pivot` while the item keeps its place on screen.
    void SetPivotInPlace(engine::Vector2 pivot);
};

}  // namespace KRV::Sale
