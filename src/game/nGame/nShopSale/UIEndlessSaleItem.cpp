/*
 * Draws one pack and runs its purchase, from the tap to the moment the road moves on. SetData
 * loads a pack and puts the item back into a known state, locked and at full size, and Unlock then
 * opens it to taps. OnClickBuy grants a free pack on the spot or sends a paid one off as a pending
 * purchase, both tied to the progress read at the tap. OnBuySuccess starts the animations, and the
 * end of the button's shrink calls ShiftPacks on the popup.
 */
#include "game/nGame/nShopSale/UIEndlessSaleItem.h"

#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/PopupEndlessSale.h"
#include "game/nGame/nShopSale/SaleGrants.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nReward/UIRewardsAnim.h"

namespace KRV::Sale {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nGame::nShop::IAPController;
using namespace SaleParts;

namespace {
// The shrink waits 0.15 and then takes 0.2, so ShiftPacks is called 0.35 after AnimClick starts.
constexpr float CLICK_DELAY = 0.15f;
constexpr float BUTTON_SHRINK = 0.2f;
}  // namespace

// --- reward widget -----------------------------------------------------------------------------

bool EndlessSaleRewardWidget::RewardText(const RewardDefinition& reward, std::string& text) {
    // A coin reward of 500 becomes "500" and a hammer reward of 3 becomes "X3"; `text` is written
    // only when the result is true.
    switch (reward.type) {
        case TypeReward::coin:
            text = std::to_string(reward.value);
            return true;
        case TypeReward::drill:
        case TypeReward::hammer:
        case TypeReward::toolbox:
        case TypeReward::magnet:
            text = "X" + std::to_string(reward.value);
            return true;
        case TypeReward::heart_unlimited:
            text = etc::Utility::ConvertTimeRewardHeart(reward.value);
            return true;
        default:
            return false;
    }
}

void EndlessSaleRewardWidget::Show(const RewardDefinition& reward) {
    SetReward(reward);
    if (engine::Image* image = icon.Get()) image->sprite = imgItemInfo.sprite;
    std::string text;
    if (RewardText(reward, text)) SetText(amount, text);
}

// --- item --------------------------------------------------------------------------------------

void UIEndlessSaleItem::Start() {
    if (lib::qvm::UIButton* b = buttonBuy.Get()) {
        // Listeners are cleared first so that one tap runs OnClickBuy once.
        b->onClick.RemoveAllListeners();
        engine::Ref<UIEndlessSaleItem> self(this);
        b->onClick.AddListener([self] {
            if (UIEndlessSaleItem* item = self.Get()) item->OnClickBuy();
        });
    }
}

bool UIEndlessSaleItem::IsHide() const {
    // Hide sets the scale to exactly 0, so an exact compare works, and x is enough because the
    // scales are set evenly on all axes. An item part way through a scale tween counts as not
    // hidden.
    return GetTransform()->LocalScale().x == 0;
}

void UIEndlessSaleItem::SetData(const EndlessSalePack& data, engine::Vector2 anchorPosition) {
    // A tween still running from AnimShow, AnimHide or Move would overwrite the scale and position
    // set below, so both of their targets are stopped first.
    engine::TweenManager::Kill(GetTransform());
    engine::TweenManager::Kill(GetGameObject()->GetRectTransform());
    GetTransform()->SetLocalScale({1, 1, 1});
    engine::RectTransform* rt = GetGameObject()->GetRectTransform();
    // AnimShow and AnimHide leave the pivot on an edge; it returns to the centre so that
    // `anchorPosition` means the middle of the item.
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = anchorPosition;
    m_Data = data;
    clicked = false;
    SetShown(lockGO, true);
    SetShown(unlockBackground, false);
    const bool single = IsSingleReward();
    SetShown(reward1, single);
    SetShown(rewardMore, !single);
    if (single) {
        if (EndlessSaleRewardWidget* w = reward1Info.Get()) w->Show(m_Data.rewards.front());
    } else {
        // With four widgets and three rewards, widgets 0 to 2 are filled and widget 3 is switched
        // off. An empty reward list also comes here and switches them all off.
        for (size_t i = 0; i < rewardMoreItems.size(); ++i) {
            EndlessSaleRewardWidget* w = rewardMoreItems[i].Get();
            if (!w) continue;
            w->GetGameObject()->SetActive(i < m_Data.rewards.size());
            if (i < m_Data.rewards.size()) w->Show(m_Data.rewards[i]);
        }
    }
    if (IsFreeReward()) {
        SetText(txtPrice, nLocalization::LocalizationController::GetText("FREE"));
    } else if (const nGame::nShop::StoreConfig* entry = IAPController::GetConfig(m_Data.storeId)) {
        SetText(txtPrice, IAPController::PriceLabel(*entry));
    }
    if (lib::qvm::UIButton* b = buttonBuy.Get()) {
        // AnimClick shrinks the button to 0, so an item used again for another pack needs it back
        // at full size.
        engine::TweenManager::Kill(b->GetTransform());
        b->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void UIEndlessSaleItem::Unlock() {
    // More than a visual change: OnClickBuy refuses taps while the lock is active, so this line is
    // what opens the pack for sale.
    SetShown(lockGO, false);
    SetShown(unlockBackground, true);
}

void UIEndlessSaleItem::Hide() {
    GetTransform()->SetLocalScale({0, 0, 0});
}

void UIEndlessSaleItem::OnClickBuy() {
    engine::GameObject* lock = lockGO.Get();
    if (clicked || (lock && lock->ActiveInHierarchy())) return;
    // The road is moving: the pack under the finger is not the one it will be.
    if (PopupEndlessSale* p = popup.Get(); p && p->IsShifting()) return;
    const int index = PersistentData::EndlessSaleProgress().Value();
    if (IsFreeReward()) {
        GrantFree(m_Data, index);
        OnBuySuccess();
        return;
    }
    const nGame::nShop::StoreConfig* entry = IAPController::GetConfig(m_Data.storeId);
    if (!entry) return;
    nGame::nShop::PendingPurchase p;
    p.storeId = entry->store_id;
    p.grant = GRANT_ENDLESS_PACK;
    // The purchase carries the progress as it was at the tap, the same index the free path hands
    // to GrantFree.
    p.value = index;
    Buy(std::move(p));
}

void UIEndlessSaleItem::GrantFree(const EndlessSalePack& pack, int index) {
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::CollectRewards(pack.rewards, "endless_sale");
    // Progress moves only if it still stands at this pack: with index 4, a saved 4 becomes 5,
    // while a saved 5 stays as it is.
    if (PersistentData::EndlessSaleProgress().Value() == index)
        PersistentData::EndlessSaleProgress().SetValue(index + 1);
    batch.Commit();
}

void UIEndlessSaleItem::OnBuySuccess() {
    // The rewards and the progress were written with the grant; here the item plays it out.
    clicked = true;
    // `clicked` is already set here, so further taps are dropped while the button shrinks, until
    // SetData loads a pack again.
    AnimClick();
    AnimReward();
}

void UIEndlessSaleItem::SetPivotInPlace(engine::Vector2 pivot) {
    engine::RectTransform* rt = GetGameObject()->GetRectTransform();
    const engine::Vector2 size = rt->sizeDelta;
    const engine::Vector3 scale = GetTransform()->LocalScale();
    // Moving the pivot alone would shift the item, so the position moves by the same distance
    // first. For a width of 200 at scale 1, going from pivot 0.5 to 1 adds 0.5 * 200 = 100 to x.
    // The old pivot is needed for this, so it is replaced last.
    rt->anchoredPosition = rt->anchoredPosition + engine::Vector2{(pivot.x - rt->pivot.x) * size.x * scale.x,
                                                                  (pivot.y - rt->pivot.y) * size.y * scale.y};
    rt->pivot = pivot;
}

void UIEndlessSaleItem::AnimShow() {
    // Full scale has to come before SetPivotInPlace, whose correction is multiplied by the scale
    // and would be 0 on a hidden item. The item then grows out of its right edge.
    GetTransform()->SetLocalScale({1, 1, 1});
    SetPivotInPlace({1, 0.5f});
    GetTransform()->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(GetTransform(), 1.0f, MOVE_TIME).SetEase(engine::Ease::InOutSine);
}

void UIEndlessSaleItem::AnimHide() {
    GetTransform()->SetLocalScale({1, 1, 1});
    // The pivot goes to the left edge, so the item shrinks towards that side.
    SetPivotInPlace({0, 0.5f});
    engine::Tweens::Scale(GetTransform(), 0.0f, MOVE_TIME).SetEase(engine::Ease::InOutSine);
}

void UIEndlessSaleItem::Move(engine::Vector2 anchorPosition) {
    engine::Tweens::AnchorPos(GetGameObject()->GetRectTransform(), anchorPosition, MOVE_TIME)
        .SetEase(engine::Ease::InOutSine);
}

void UIEndlessSaleItem::AnimClick() {
    // Switched off now so that SetActive(true) after the shrink really turns the effect on, even
    // if an earlier purchase left it active.
    SetShown(fx, false);
    lib::qvm::UIButton* b = buttonBuy.Get();
    if (!b) {
        // Without a button there is no tween to wait for, yet the road must still move.
        if (PopupEndlessSale* p = popup.Get()) p->ShiftPacks();
        return;
    }
    engine::Ref<UIEndlessSaleItem> self(this);
    engine::Tweens::Scale(b->GetTransform(), 0.0f, BUTTON_SHRINK)
        .SetDelay(CLICK_DELAY)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            UIEndlessSaleItem* item = self.Get();
            if (!item) return;
            if (engine::GameObject* f = item->fx.Get()) {
                if (lib::qvm::UIButton* button = item->buttonBuy.Get())
                    f->GetTransform()->SetPosition(button->GetTransform()->Position());
                f->SetActive(true);
            }
            if (PopupEndlessSale* p = item->popup.Get()) p->ShiftPacks();
        });
}

void UIEndlessSaleItem::AnimReward() {
    PopupEndlessSale* p = popup.Get();
    engine::Transform* content = p ? p->Content() : nullptr;
    // Nothing is lost by leaving here, as the rewards were granted before the animation.
    if (!content) return;
    engine::GameObject* from = reward1Info ? reward1Info->GetGameObject() : GetGameObject();
    // A pack with several rewards starts all of them from the first widget in the row; otherwise
    // they start from the big reward, or from the item itself if that widget is not set.
    if (!IsSingleReward() && !rewardMoreItems.empty() && rewardMoreItems.front())
        from = rewardMoreItems.front()->GetGameObject();
    for (const RewardDefinition& reward : m_Data.rewards)
        if (auto* anim = nUI::nReward::UIRewardsAnim::Create({reward}, content->GetGameObject()))
            anim->Play(from->GetTransform()->Position());
}

}  // namespace KRV::Sale
