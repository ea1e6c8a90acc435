/*
 * Runs a pack's opening in stages driven by taps. SetData lays the cards face down at the deal
 * point and picks the pack's skin, then SShow enters Stage0, which shows the closed pack. The
 * first tap starts IEOpenPack, which deals and turns the cards, and the second starts IECollect,
 * which sends the star tokens and closes the popup. SetData has to come before SShow, since the
 * layout, the skin and the callback come from it. While isAnim is set taps are ignored, so a
 * second tap cannot start a stage over a running one.
 */
#include "game/nGame/nCollection/PopupOpenCardPack.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nCollection/CollectionStarController.h"
#include "game/nGame/nCollection/UICollectionCard.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"

namespace KRV::Collection {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nGame::nConfig::TypeReward;

namespace {
// The glow a revealed card wears, made on its first reveal.
GameObject* BackgroundFx(UICollectionCard* card) {
    engine::Transform* t = card->GetTransform()->Find("CardBackgroundFX");
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

// Reuses the live popup if there is one. Otherwise the templates are registered before the panel
// is made, by the GUI manager or, when there is none, straight from the template. The result is
// null when no panel could be made or it is of another type.
PopupOpenCardPack* PopupOpenCardPack::Obtain() {
    if (PopupOpenCardPack* live = gInstance()) return live;
    RegisterTemplates();
    lib::qvm::PanelUI* panel = nullptr;
    if (nUI::GUIManager* gui = nUI::GUIManager::Instance()) {
        panel = gui->Create(TEMPLATE, true);
    } else if (GameObject* go = engine::Templates::Instantiate(TEMPLATE)) {
        panel = go->GetComponent<lib::qvm::PanelUI>();
        if (panel) panel->DisablePanel();
    }
    return dynamic_cast<PopupOpenCardPack*>(panel);
}

// Row n - 1 of the table holds the places for a pack of n, so count 5 with cardIndex 3 gives
// (-168, -168), the left card of the lower row.
Vector2 PopupOpenCardPack::CardPosition(int count, int cardIndex) {
    static const std::vector<std::vector<Vector2>> LAYOUTS = {
        {{0, 0}},
        {{-168, 0}, {168, 0}},
        {{-168, 270}, {168, 270}, {0, -168}},
        {{-168, 270}, {168, 270}, {-168, -168}, {168, -168}},
        {{-325, 270}, {0, 270}, {325, 270}, {-168, -168}, {168, -168}},
        {{-325, 270}, {0, 270}, {325, 270}, {-325, -168}, {0, -168}, {325, -168}},
    };
    if (count < 1 || count > static_cast<int>(LAYOUTS.size()) || cardIndex < 0 || cardIndex >= count) return {0, 0};
    return LAYOUTS[count - 1][cardIndex];
}

const char* PopupOpenCardPack::SkinOf(TypeReward type) {
    switch (type) {
        case TypeReward::card_pack_2:
            return "Skin_02";
        case TypeReward::card_pack_3:
            return "Skin_03";
        case TypeReward::card_pack_4:
            return "Skin_04";
        case TypeReward::card_pack_5:
            return "Skin_05";
        default:
            return "Skin_01";
    }
}

std::string PopupOpenCardPack::SkinSprite(const std::string& skin) {
    // "Skin_0N" wears the big picture of card_pack_N.
    const char n = skin.size() == 7 && skin[6] >= '1' && skin[6] <= '5' ? skin[6] : '1';
    // "Skin_03" gives rewards/card_pack_3_big; a string of another length, or one ending outside 1
    // to 5, gets the picture of pack 1.
    return std::string("rewards/card_pack_") + n + "_big";
}

void PopupOpenCardPack::SetData(TypeReward type, const std::vector<CollectionCardLog>& cardConfigs,
                                const std::vector<CardBooking>& booked, std::function<void()> onHide) {
    OnHide = std::move(onHide);
    bookings = booked;
    // Capped by the card slots present: eight logs with six slots show six, and cardCount then
    // also picks the row of the layout.
    cardCount = static_cast<int>(std::min(cardConfigs.size(), cards.size()));
    auto* data = nGame::nData::UserDataManager::Instance();
    for (size_t i = 0; i < cards.size(); ++i) {
        UICollectionCard* card = cards[i].Get();
        if (!card) continue;
        GameObject* go = card->GetGameObject();
        if (static_cast<int>(i) >= cardCount) {
            // Spare slots are switched off, and both coroutines skip them by that flag.
            go->SetActive(false);
            continue;
        }
        go->SetActive(true);
        const CollectionSetConfig* set = data ? data->Collection().GetSetConfig(cardConfigs[i].setIdx) : nullptr;
        card->SetData(cardConfigs[i], set ? set->ribbon : std::string());
        // Later cards lie under earlier ones while they are stacked.
        card->GetTransform()->SetAsFirstSibling();
        card->GetGameObject()->GetRectTransform()->anchoredPosition = DEAL_FROM;
        card->GetTransform()->SetLocalScale(Vector3::One());
        card->ShowBack(true);
        if (card->animator) card->animator->SetEnabled(true);
        if (GameObject* fx = BackgroundFx(card)) fx->SetActive(false);
    }
    if (GameObject* pack = packImage ? packImage->GetGameObject() : nullptr) pack->SetActive(false);
    skin = SkinOf(type);
    if (packImage) packImage->sprite = SkinSprite(skin);
}

void PopupOpenCardPack::SShow() {
    PopupUI<PopupOpenCardPack>::SShow();
    Stage0();
}

// Killing the running tween first keeps a shrink and a growth of the label from pulling against
// each other. Without a label done still runs, at once, because callers clear isAnim in it and
// taps would stay blocked otherwise.
void PopupOpenCardPack::ScaleTapLabel(float to, float seconds, engine::Ease ease, std::function<void()> done) {
    if (!txtTap) {
        if (done) done();
        return;
    }
    engine::Transform* t = txtTap->GetTransform();
    engine::TweenManager::Kill(t);
    auto tween = engine::Tweens::Scale(t, Vector3{to, to, 1}, seconds).SetEase(ease);
    if (done) tween.OnComplete(std::move(done));
}

void PopupOpenCardPack::Stage0() {
    stage = 0;
    if (cardGroup) cardGroup->SetActive(false);
    if (packImage) {
        GameObject* pack = packImage->GetGameObject();
        pack->SetActive(true);
        pack->GetTransform()->SetLocalScale(Vector3::One());
    }
    isAnim = true;
    if (txtTap) {
        txtTap->GetTransform()->SetLocalScale(Vector3{0, 0, 1});
        txtTap->SetText(nLocalization::LocalizationController::GetText("TAP_TO_OPEN"));
    }
    engine::Ref<PopupOpenCardPack> self(this);
    ScaleTapLabel(1, 0.5f, engine::Ease::OutBack, [self] {
        PopupOpenCardPack* popup = self.Get();
        if (!popup) return;
        popup->isAnim = false;
        if (popup->animPackController) popup->animPackController->SetTrigger("Idle");
    });
}

void PopupOpenCardPack::OnClick() {
    if (isAnim || closed) return;
    ScaleTapLabel(0, 0.2f, engine::Ease::Linear);
    if (stage == 1) {
        Stage2();
        return;
    }
    stage = 1;
    isAnim = true;
    StartCoroutine(IEOpenPack());
}

engine::Routine PopupOpenCardPack::IEOpenPack() {
    if (animPackAnimator) animPackAnimator->SetTrigger("Open");
    co_await engine::WaitForSeconds{0.33f};
    if (cardGroup) cardGroup->SetActive(true);
    if (animPackController) animPackController->SetTrigger("Open");
    // The pack bursts open and leaves the cards behind.
    if (packImage) {
        engine::Transform* pack = packImage->GetTransform();
        engine::Tweens::PunchScale(pack, Vector3{0.15f, 0.15f, 0}, 0.5f);
        // The shrink ends 1.1 s from here (0.7 delay plus 0.4), inside the 1.25 s wait below, so
        // the pack is gone before the first card moves.
        engine::Tweens::Scale(pack, Vector3{0, 0, 1}, 0.4f).SetDelay(0.7f).SetEase(engine::Ease::InBack);
    }
    co_await engine::WaitForSeconds{1.25f};
    std::vector<UICollectionCard*> active;
    for (const auto& ref : cards)
        if (UICollectionCard* card = ref.Get(); card && card->GetGameObject()->ActiveSelf()) active.push_back(card);
    for (size_t i = 0; i < active.size(); ++i) {
        // A card starts 0.1 s after the one before, while that one is still sliding, so six cards
        // are in place 0.75 s after the first starts.
        engine::Tweens::AnchorPos(active[i]->GetGameObject()->GetRectTransform(), GetCardPosition(static_cast<int>(i)),
                                  0.25f)
            .SetEase(engine::Ease::InOutSine);
        if (i + 1 < active.size()) co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{0.25f};
    for (UICollectionCard* card : active)
        card->Open();
    // A turn takes two FLIP_SECONDS of 0.12 s, 0.24 s in all, so the glow comes on just after the
    // face is open.
    co_await engine::WaitForSeconds{0.25f};
    for (UICollectionCard* card : active) {
        GameObject* fx = BackgroundFx(card);
        if (!fx && engine::Templates::Has(fxBackgroundCard)) {
            fx = engine::Templates::Instantiate(fxBackgroundCard, card->GetGameObject());
            if (fx) {
                fx->SetName("CardBackgroundFX");
                fx->GetTransform()->SetLocalPosition(Vector3::Zero());
                fx->GetTransform()->SetAsFirstSibling();
            }
        }
        if (fx) fx->SetActive(true);
    }
    if (txtTap) txtTap->SetText(nLocalization::LocalizationController::GetText("TAP_TO_CLAIM"));
    engine::Ref<PopupOpenCardPack> self(this);
    ScaleTapLabel(1, 0.5f, engine::Ease::OutBack, [self] {
        if (PopupOpenCardPack* popup = self.Get()) popup->isAnim = false;
    });
}

// isAnim is not cleared again on this path: the popup closes at its end, and further taps must not
// collect twice.
void PopupOpenCardPack::Stage2() {
    isAnim = true;
    StartCoroutine(IECollect());
}

engine::Routine PopupOpenCardPack::IECollect() {
    CollectionStarController* stars = CollectionStarController::Obtain();
    GameObject* parent = content ? content->GetGameObject() : GetGameObject();
    int index = 0;
    for (const auto& ref : cards) {
        UICollectionCard* card = ref.Get();
        if (!card || !card->GetGameObject()->ActiveSelf()) continue;
        const Vector3 at = card->GetTransform()->Position();
        // Tokens show the stars this card was credited at the booking.
        const int starValue = index < static_cast<int>(bookings.size()) ? bookings[index].stars : 0;
        ++index;
        if (starValue > 0 && stars) stars->Spawn(at, starValue);
        engine::Ref<GameObject> burst;
        if (engine::Templates::Has(fxCollect))
            if (GameObject* fx = engine::Templates::Instantiate(fxCollect, parent)) {
                // Held inactive until its card has shrunk away; it hangs under the content or the
                // popup rather than the card, so the shrink does not scale it.
                fx->SetActive(false);
                fx->GetTransform()->SetPosition(at);
                burst = fx;
            }
        engine::Tweens::Scale(card->GetTransform(), Vector3{0, 0, 1}, 0.2f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([burst] {
                if (GameObject* fx = burst.Get()) fx->SetActive(true);
            });
    }
    // Covers the 0.2 s shrink and leaves 0.3 s of the burst to be seen before the popup goes.
    co_await engine::WaitForSecondsRealtime{0.5f};
    // HHide runs the caller's callback, so the controller is looked up again through a Ref before
    // the tokens are collected.
    engine::Ref<CollectionStarController> controller(stars);
    HHide();
    if (CollectionStarController* c = controller.Get()) c->CollectAll();
}

void PopupOpenCardPack::HHide() {
    if (closed) return;
    // Set before the callback runs, so a callback that calls HHide again returns at once; OnHide
    // is emptied before it is called, too.
    closed = true;
    PopupUI<PopupOpenCardPack>::HHide();
    if (auto done = std::exchange(OnHide, {})) done();
    engine::Destroy(GetGameObject());
}

}  // namespace KRV::Collection
