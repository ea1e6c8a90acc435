/*
 * Shows one set's picture, name, reward and progress, and opens its popup on a click. SetData
 * fills in what comes from the config and stores the id, which Refresh and OnClick then use, so it
 * goes first. It does not draw the progress; that takes a call to Refresh.
 */
#include "game/nGame/nCollection/UICollectionSetInfo.h"

#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Collection {

void UICollectionSetInfo::SetData(int setId) {
    id = setId;
    CollectionDataHandler* data = CollectionManager::DataHandler();
    const CollectionSetConfig* set = data ? data->GetSetConfig(setId) : nullptr;
    if (!set) return;
    if (icon) icon->sprite = set->sprite;
    if (txtName) txtName->SetText(nLocalization::LocalizationController::GetText(set->name));
    if (const auto* r = data->GetSetReward(setId); r && reward) {
        reward->SetReward(*r, true);
        reward->Draw();
    }
}

void UICollectionSetInfo::Refresh() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    const CollectionSetConfig* set = data ? data->GetSetConfig(id) : nullptr;
    const int total = set ? static_cast<int>(set->cards.size()) : 0;
    const int owned = data ? static_cast<int>(data->GetSetProgress(id).size()) : 0;
    // The total > 0 test keeps an unknown or empty set from counting as complete.
    const bool done = total > 0 && owned >= total;
    if (tick) tick->SetActive(done);
    if (slider) {
        slider->GetGameObject()->SetActive(!done);
        // With 3 of 12 cards owned the bar stands at 0.25 and the label reads 3/12; a set without
        // cards gives 0 instead of a division by zero.
        slider->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f);
    }
    if (txtProgress) {
        txtProgress->GetGameObject()->SetActive(!done);
        txtProgress->SetText(std::to_string(owned) + "/" + std::to_string(total));
    }
    const int fresh = data ? data->GetNewCardInSet(id) : 0;
    if (notiGO) notiGO->SetActive(fresh > 0);
    if (txtNoti) txtNoti->SetText(std::to_string(fresh));
}

void UICollectionSetInfo::OnClick() {
    if (CollectionManager* m = CollectionManager::Instance()) m->ShowPopupSetInfo(id);
}

}  // namespace KRV::Collection
