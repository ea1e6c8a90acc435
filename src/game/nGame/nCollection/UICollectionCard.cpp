/*
 * Draws one card from its address: SetData looks the config up and fills in picture, name and star
 * row, and Refresh then reads the copies owned and sets frame, ribbon, badge and star pictures.
 * Refresh can be called alone later, as the callbacks in OnClick do, because address and ribbon
 * are kept. Tier 0 is gold throughout. ShowBack and Open add the face-down state and the turn for
 * dealing.
 */
#include "game/nGame/nCollection/UICollectionCard.h"

#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/UICollectionSetPage.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Collection {

CollectionDataHandler* UICollectionCard::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->Collection() : nullptr;
}

void UICollectionCard::SetData(const CollectionCardLog& cardAddress, const std::string& ribbon) {
    address = cardAddress;
    cardRibbon = ribbon;
    hasAddress = true;
    CollectionDataHandler* data = DataHandler();
    const CollectionCardConfig* card = data ? data->GetCardConfig(cardAddress) : nullptr;
    // A copy, so the widget keeps no pointer into the handler's data; an unknown card gets the
    // default config.
    config = card ? *card : CollectionCardConfig{};
    if (icon) icon->sprite = config.icon;
    if (shinyEffect) {
        shinyEffect->sprite = config.icon;
        shinyEffect->GetGameObject()->SetActive(config.tier == 0);
    }
    if (txtName) txtName->SetText(nLocalization::LocalizationController::GetText(config.name));
    // The row has to be chosen before Refresh, since SetupStarUnlock repaints only the active one.
    SetStar(config.tier);
    Refresh();
}

void UICollectionCard::SetStar(int tier) {
    for (size_t i = 0; i < starsTier.size(); ++i)
        if (engine::GameObject* row = starsTier[i].Get()) row->SetActive(static_cast<int>(i) == tier);
}

void UICollectionCard::Refresh() {
    CollectionDataHandler* data = DataHandler();
    // Without data or an address the card counts as not owned and is drawn locked.
    const int copies = data && hasAddress ? data->GetCardProgress(address) : 0;
    SetFrame(copies > 0, config.tier == 0);
    SetRibbon(copies, cardRibbon);
    SetView(data && hasAddress && data->IsCardNew(address));
    SetupStarUnlock(copies > 0);
}

// One of the four frames is on at a time: an owned gold card shows unlockGold, a missing normal
// one lockNormal. The name shows only while the card is locked.
void UICollectionCard::SetFrame(bool isUnlock, bool isGold) {
    if (lockNormal) lockNormal->SetActive(!isUnlock && !isGold);
    if (lockGold) lockGold->SetActive(!isUnlock && isGold);
    if (unlockNormal) unlockNormal->SetActive(isUnlock && !isGold);
    if (unlockGold) unlockGold->SetActive(isUnlock && isGold);
    if (txtName) txtName->GetGameObject()->SetActive(!isUnlock);
    // A locked card shows its picture dimmed, so the player sees what is still missing.
    if (icon) icon->color = isUnlock ? engine::Color{1, 1, 1, 1} : engine::Color{0.35f, 0.35f, 0.4f, 1};
}

void UICollectionCard::SetRibbon(int progress, const std::string& ribbon) {
    if (!ribbonImg) return;
    ribbonImg->GetGameObject()->SetActive(progress >= 2);
    if (progress < 2) return;
    if (!ribbon.empty()) ribbonImg->sprite = ribbon;
    // The label counts the copies owned, not the spare ones: three copies read "+3", and a single
    // copy shows no ribbon.
    if (txtCount) txtCount->SetText("+" + std::to_string(progress));
}

void UICollectionCard::SetupStarUnlock(bool isUnlock) {
    for (const auto& ref : starsTier) {
        engine::GameObject* row = ref.Get();
        if (!row || !row->ActiveSelf()) continue;
        for (engine::Image* image : row->GetComponentsInChildren<engine::Image>(true))
            image->sprite = isUnlock ? star : lockStar;
    }
}

void UICollectionCard::SetView(bool isView) {
    if (newGO) newGO->SetActive(isView);
}

// With tier 0 and progress 0 it shows the locked gold frame and empty stars.
void UICollectionCard::TestSetStatus(int tier, int progress) {
    SetStar(tier);
    SetFrame(progress > 0, tier == 0);
    SetupStarUnlock(progress > 0);
}

int UICollectionCard::Star() {
    CollectionDataHandler* data = DataHandler();
    if (!hasAddress || !data) return 0;
    return data->GetCardProgress(address) > 1 ? config.Star() : 0;
}

void UICollectionCard::SetClickable(bool isClickable) {
    if (!button) return;
    // Cleared first, so repeated calls do not stack listeners and open the view twice.
    button->onClick.RemoveAllListeners();
    // A card that is not clickable lets the press through to what lies under it.
    button->SetEnabled(isClickable);
    if (!isClickable) return;
    engine::Ref<UICollectionCard> self(this);
    button->onClick.AddListener([self] {
        if (UICollectionCard* card = self.Get()) card->OnClick();
    });
}

void UICollectionCard::OnClick() {
    CollectionManager* manager = CollectionManager::Instance();
    if (!manager) return;
    // Held by Ref, since the card may be destroyed before the callback runs.
    engine::Ref<UICollectionCard> self(this);
    if (UICollectionSetPage* page = GetGameObject()->GetComponentInParent<UICollectionSetPage>()) {
        // The press ended a drag of the pages, not a tap on the card.
        if (lib::qvm::UIInfinityScrollView* view = page->ScrollView(); view && view->IsDrag()) return;
        manager->ShowCardInfo(this, [self] {
            if (UICollectionCard* card = self.Get()) card->Refresh();
        });
        // The card is lifted out: its place shows the empty frame until it comes back.
        SetFrame(false, config.tier == 0);
        return;
    }
    // Outside a page the whole card is hidden instead, so the callback has to switch it on again
    // before Refresh.
    manager->ShowCardInfo(this, [self] {
        if (UICollectionCard* card = self.Get()) {
            card->GetGameObject()->SetActive(true);
            card->Refresh();
        }
    });
    GetGameObject()->SetActive(false);
}

void UICollectionCard::ShowBack(bool back) {
    if (cardBack) cardBack->SetActive(back);
}

void UICollectionCard::Open() {
    if (animator) animator->SetTrigger("Open");
    // The turn: squeezed to its edge, the back drops away, and the face opens out.
    engine::Transform* t = GetTransform();
    engine::Ref<UICollectionCard> self(this);
    // Only x goes to 0, so the card narrows sideways at full height; the back is dropped at zero
    // width, where the swap cannot be seen, and the whole turn takes 0.24 s.
    engine::Tweens::Scale(t, engine::Vector3{0, 1, 1}, FLIP_SECONDS).SetEase(engine::Ease::InSine).OnComplete([self] {
        UICollectionCard* card = self.Get();
        if (!card) return;
        card->ShowBack(false);
        engine::Tweens::Scale(card->GetTransform(), engine::Vector3::One(), FLIP_SECONDS)
            .SetEase(engine::Ease::OutSine);
    });
}

}  // namespace KRV::Collection
