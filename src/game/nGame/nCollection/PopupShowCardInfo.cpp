/*
 * Flies a copy of a card between the place of the original and the place of cardDemo. CreateCard
 * must run before SShow: it builds the copy and stores startPoint and startScale, which HHide
 * later uses for the way back. isAnim is held through both flights, so a close asked for midway is
 * ignored. The original is only read here; bringing it back is left to the OnHide callback.
 */
#include "game/nGame/nCollection/PopupShowCardInfo.h"

#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"

namespace KRV::Collection {

using engine::Vector3;

void PopupShowCardInfo::CreateCard(UICollectionCard* card, std::function<void()> onHide) {
    OnHide = std::move(onHide);
    engine::GameObject* parent = cardContainer ? cardContainer.Get() : GetGameObject();
    // One copy at a time: whatever an earlier call left under the parent goes, inactive cards
    // included.
    for (UICollectionCard* old : parent->GetComponentsInChildren<UICollectionCard>(true))
        engine::Destroy(old->GetGameObject());
    cardClone.Reset();
    if (!card) return;
    engine::GameObject* go = engine::Templates::Instantiate(UICollectionCard::TEMPLATE, parent);
    UICollectionCard* copy = go ? go->GetComponent<UICollectionCard>() : nullptr;
    if (!copy) return;
    copy->SetData(card->address, card->cardRibbon);
    copy->SetClickable(false);
    engine::RectTransform* rect = go->GetRectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = card->GetGameObject()->GetRectTransform()->sizeDelta;
    // The anchors are centred first, so the anchored position read back after this is relative to
    // the parent's centre, as the return flight needs.
    rect->SetPosition(card->GetTransform()->Position());
    startPoint = rect->anchoredPosition;
    const float parentScale = parent->GetTransform()->LossyScale().x;
    // Turns the card's world scale into a local one: a card at 0.6 under a parent at 1.5 gives
    // 0.4, so the copy starts out at the size seen on the page.
    const float scale = parentScale > 0 ? card->GetTransform()->LossyScale().x / parentScale : 1.0f;
    startScale = Vector3{scale, scale, 1};
    cardClone = copy;
}

void PopupShowCardInfo::SShow() {
    PopupUI<PopupShowCardInfo>::SShow();
    isAnim = true;
    engine::Ref<PopupShowCardInfo> self(this);
    auto done = [self] {
        if (PopupShowCardInfo* p = self.Get()) p->isAnim = false;
    };
    engine::Transform* hint = tapToContinue ? tapToContinue->GetTransform() : nullptr;
    if (hint) hint->SetLocalScale(Vector3{0, 0, 1});
    UICollectionCard* copy = cardClone.Get();
    if (!copy || !cardDemo) {
        done();
        return;
    }
    engine::RectTransform* rect = copy->GetGameObject()->GetRectTransform();
    rect->SetLocalScale(startScale);
    engine::Tweens::AnchorPos(rect, cardDemo->anchoredPosition, MOVE_SECONDS).SetEase(engine::Ease::InOutSine);
    engine::Tweens::Scale(rect, cardDemo->LocalScale(), MOVE_SECONDS)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, done] {
            PopupShowCardInfo* p = self.Get();
            engine::GameObject* h = p ? p->tapToContinue.Get() : nullptr;
            if (!h) {
                done();
                return;
            }
            engine::Tweens::Scale(h->GetTransform(), Vector3::One(), HINT_SECONDS)
                .SetEase(engine::Ease::OutBack)
                .OnComplete(done);
        });
}

void PopupShowCardInfo::HHide() {
    if (isAnim || !IsShow()) return;
    isAnim = true;
    engine::Ref<PopupShowCardInfo> self(this);
    auto finish = [self] {
        PopupShowCardInfo* p = self.Get();
        if (!p) return;
        p->isAnim = false;
        // The callback brings the original back while the copy still covers it, and only then is
        // the copy destroyed, so the place does not stand empty between them.
        if (auto hide = std::exchange(p->OnHide, {})) hide();
        if (UICollectionCard* copy = p->cardClone.Get()) engine::Destroy(copy->GetGameObject());
        p->cardClone.Reset();
        p->PopupUI<PopupShowCardInfo>::HHide();
    };
    if (engine::GameObject* h = tapToContinue.Get())
        engine::Tweens::Scale(h->GetTransform(), Vector3{0, 0, 1}, HINT_SECONDS).SetEase(engine::Ease::InBack);
    UICollectionCard* copy = cardClone.Get();
    // Nothing to fly back, so the closing runs at once.
    if (!copy) {
        finish();
        return;
    }
    engine::RectTransform* rect = copy->GetGameObject()->GetRectTransform();
    engine::TweenManager::Kill(rect);
    engine::Tweens::AnchorPos(rect, startPoint, MOVE_SECONDS).SetEase(engine::Ease::InOutSine);
    engine::Tweens::Scale(rect, startScale, MOVE_SECONDS).SetEase(engine::Ease::InOutSine).OnComplete(finish);
}

}  // namespace KRV::Collection
