/*
 * Fills one page of the endless strip with a card set. The scroll view's page id is wrapped to a
 * set number, SetData copies that set's config and lays out its cards, and Refresh then redraws
 * what depends on the cards owned. Refresh works from the stored setId and config, so it does
 * nothing until SetData has found a set.
 */
#include "game/nGame/nCollection/UICollectionSetPage.h"

#include <algorithm>

#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/PopupCollectionInfo.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Collection {

// Rows are centred one by one and the block as a whole. Card 3 of 5 is in row 1, column 0 of a
// two-card row: x = (0 - 0.5) * 305 = -152.5 and y = (0.5 - 1) * 395 = -197.5.
UICollectionSetPage::Place UICollectionSetPage::CardPlace(int index, int count) {
    count = std::max(count, 1);
    // A short set's larger cards keep clear gaps, ribbons and dots included.
    const bool few = count <= 4;
    const int columns = few ? 2 : 3;
    const float scale = few ? 1.2f : 1.0f;
    const float stepX = few ? 400.0f : CARD_STEP_X, stepY = few ? 560.0f : CARD_STEP_Y;
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns, column = index % columns;
    // The last row may be short, so it is centred on its own card count, not on the column count.
    const int inRow = std::min(columns, count - row * columns);
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * stepX;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * stepY;
    return {{x, y}, scale};
}

void UICollectionSetPage::OnValueChanged(int id) {
    UIScrollViewInfinityItem::OnValueChanged(id);
    CollectionDataHandler* data = CollectionManager::DataHandler();
    SetData(PopupCollectionInfo::WrapSet(id, data ? data->TotalSet() : 0));
}

void UICollectionSetPage::SetData(int set) {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    const CollectionSetConfig* cfg = data ? data->GetSetConfig(set) : nullptr;
    // An unknown set, or no data handler, leaves the page and setId as they were.
    if (!cfg) return;
    setId = set;
    config = *cfg;
    if (txtTitle) txtTitle->SetText(nLocalization::LocalizationController::GetText(config.name));
    // An empty sprite key keeps the picture already on the page.
    if (popup && !config.frame.empty()) popup->sprite = config.frame;
    if (btnCloseImage && !config.closeBtn.empty()) btnCloseImage->sprite = config.closeBtn;
    if (const auto* r = data->GetSetReward(set); r && reward) {
        reward->SetReward(*r, true);
        reward->Draw();
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        UICollectionCard* card = cards[i].Get();
        if (!card) continue;
        // A set with fewer cards than the page has places leaves the rest empty.
        const bool used = i < config.cards.size();
        card->GetGameObject()->SetActive(used);
        if (!used) continue;
        const Place place = CardPlace(static_cast<int>(i), static_cast<int>(config.cards.size()));
        card->GetGameObject()->GetRectTransform()->anchoredPosition = place.at;
        card->GetTransform()->SetLocalScale({place.scale, place.scale, 1});
        card->SetData({set, static_cast<int>(i), 0}, config.ribbon);
        card->SetClickable(true);
    }
    // Must come last, as it reads the new setId and config and skips the cards switched off above.
    Refresh();
}

void UICollectionSetPage::Refresh() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!data || setId < 0) return;
    const int total = static_cast<int>(config.cards.size());
    const int owned = static_cast<int>(data->GetSetProgress(setId).size());
    // An empty set shows an empty bar instead of dividing by zero.
    if (slider) slider->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f);
    if (txtProgress) txtProgress->SetText(std::to_string(owned) + "/" + std::to_string(total));
    for (const auto& ref : cards)
        if (UICollectionCard* card = ref.Get(); card && card->GetGameObject()->ActiveSelf()) card->Refresh();
}

lib::qvm::UIInfinityScrollView* UICollectionSetPage::ScrollView() {
    if (!scrollView) scrollView = GetGameObject()->GetComponentInParent<lib::qvm::UIInfinityScrollView>();
    return scrollView.Get();
}

void UICollectionSetPage::Start() {
    if (btnClose)
        btnClose->onClick.AddListener([] {
            if (PopupCollectionInfo* p = PopupCollectionInfo::gInstance()) p->HHide();
        });
}

void UICollectionSetPage::OnEnable() {
    // The page can be enabled before it has been given a set.
    if (setId >= 0) Refresh();
}

}  // namespace KRV::Collection
