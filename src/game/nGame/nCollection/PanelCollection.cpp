/*
 * Fills and runs the collection panel from the data handler that CollectionManager provides. A
 * show first lays out what depends on the configuration, the grand prizes and one row per set, and
 * then refreshes what changes with play: progress, rows, time left, list padding and the star
 * chest notice. Refresh also works on its own while the panel is up, since it reuses the rows that
 * Init laid out. The countdown handle is shared between refreshing and hiding, so one routine at
 * most writes the time.
 */
#include "game/nGame/nCollection/PanelCollection.h"

#include "engine/PlayerPrefs.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nCollection/CollectionCountdown.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PanelHome.h"

namespace KRV::Collection {

using nGame::nConfig::TypeReward;

namespace {
constexpr const char* ROW_TEMPLATE = "Collection/SetRow";
}

void PanelCollection::SShow() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!data || !data->LoadedCollection()) {
        nGame::nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("Loading"), true);
        return;
    }
    // Init comes before Refresh because Refresh only touches rows that are already active. Until a
    // collection is loaded neither runs, and the player gets the "Loading" text in place of the
    // panel.
    Init();
    PopupUI<PanelCollection>::SShow();
    Refresh();
    Analytics::AppEventTracker::ViewPanelCollection();
}

void PanelCollection::Init() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!data) return;
    if (const auto* grand = data->GetGrandReward()) {
        for (const auto& r : *grand) {
            // The slot is the widget's index in grandPrizes, so a coin reward is drawn by the
            // second widget. Other reward types are skipped here but still reach the tooltip, and
            // a second reward of the same type overwrites the first.
            int slot = -1;
            if (r.type == TypeReward::heart_unlimited) slot = 0;
            if (r.type == TypeReward::coin) slot = 1;
            if (r.type == TypeReward::drill) slot = 2;
            if (slot < 0 || slot >= static_cast<int>(grandPrizes.size())) continue;
            if (UICollectionReward* w = grandPrizes[slot].Get()) {
                nGame::nConfig::RewardDefinitionExtension::SetRewardText(w->txtItemInfo, r.type, r.value, true);
                w->Draw();
            }
        }
        if (tooltip) tooltip->Init(*grand);
    }
    // The rows go back to the pool before any is taken, so laying out again reuses them instead of
    // adding a second list.
    etc::UtilityExtension::Free(sets);
    engine::GameObject* parent = setContainer ? setContainer->GetGameObject() : nullptr;
    for (int s = 0; s < data->TotalSet(); ++s) {
        UICollectionSetInfo* row = etc::UtilityExtension::Obtain(sets, ROW_TEMPLATE, parent);
        if (!row) break;
        row->SetData(s);
        row->GetGameObject()->SetActive(true);
        // Rows keep the set order whichever pooled row they came from.
        row->GetTransform()->SetSiblingIndex(s);
    }
}

void PanelCollection::Refresh() {
    if (tooltip) tooltip->Hide();
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (!data) return;
    const int owned = data->CountAllCollectedCard();
    const CollectionConfig* config = data->LoadedCollection();
    const int total = config ? config->CardCount : 0;
    // Owning 27 of 108 cards fills a quarter of the bar and reads "27/108". Without a
    // configuration the total is 0, and the check avoids dividing by it.
    if (grandSlider) grandSlider->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0);
    if (txtGrandSlider) txtGrandSlider->SetText(std::to_string(owned) + "/" + std::to_string(total));
    for (const auto& ref : sets)
        if (UICollectionSetInfo* row = ref.Get(); row && row->GetGameObject()->ActiveSelf()) row->Refresh();
    // The old routine must stop before its handle is overwritten; otherwise it could no longer be
    // stopped and two routines would write txtTime.
    StopCountdown();
    countdown = StartCoroutine(CollectionCountdown(txtTime));
    if (setContainer) {
        // "Ads_Enable" is set once ads are removed: no banner to keep clear of.
        setContainer->padding.bottom = engine::PlayerPrefs::GetInt("Ads_Enable", 0) != 0 ? PADDING_NO_ADS : PADDING_ADS;
    }
    // Just the first chest is compared, so the notice relies on the list starting with the
    // cheapest. If that one takes 50 stars, 50 light the notice and 49 don't. The empty check has
    // to come before front().
    if (notiStarChest)
        notiStarChest->SetActive(config && !config->starChests.empty() &&
                                 data->CurrentStar() >= config->starChests.front().starRequire);
}

void PanelCollection::StopCountdown() {
    if (countdown) StopCoroutine(countdown);
    // Clearing the handle lets this be called again with nothing running.
    countdown = {};
}

void PanelCollection::ShowToolTip() {
    if (tooltip && grandChest) tooltip->Show(grandChest->Position(), UIChestToolTip::ArrowDirection::Right, false);
}

void PanelCollection::OpenStarChest() {
    if (CollectionManager* m = CollectionManager::Instance()) m->ShowPopupStarChest();
}

void PanelCollection::HHide() {
    PopupUI<PanelCollection>::HHide();
    Analytics::AppEventTracker::ClosePanelCollection();
    StopCountdown();
    if (nUI::PanelHome* home = nUI::PanelHome::gInstance(); home && home->IsShow()) home->OnClickHomeBtn();
}

}  // namespace KRV::Collection
