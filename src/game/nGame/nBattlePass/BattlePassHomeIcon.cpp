/*
 * Draws the saved battle pass state on the home screen and starts the move of pending points into
 * the track. CheckBattlePass is the full refresh: it settles visibility and lock, then badge,
 * countdown and bar, and last asks the manager for the pending points. The icon keeps no copy of
 * the progress, so each refresh reads the saved entries again.
 */
#include "game/nGame/nBattlePass/BattlePassHomeIcon.h"

#include "engine/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nData/PersistentData.h"

namespace KRV::BattlePass {

using nGame::nData::PersistentData;

BattlePassConfigDatabase* BattlePassHomeIcon::DataHandler() {
    return BattlePassManager::DataHandler();
}

BattlePassManager* BattlePassHomeIcon::Manager() {
    return BattlePassManager::Instance();
}

float BattlePassHomeIcon::TimeLeft() const {
    BattlePassConfigDatabase* data = DataHandler();
    return data ? data->TimeLeft() : -1;
}

void BattlePassHomeIcon::CheckBattlePass() {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data || !data->IsPreview()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    // Seen from the preview level on, usable from the unlock level on.
    interactable = data->IsUnlock();
    for (auto& image : interactGO)
        if (image) image->color = interactable ? engine::Color{1, 1, 1, 1} : engine::Color{0.8f, 0.8f, 0.8f, 0.5f};
    if (goBattlePassLock) goBattlePassLock->SetActive(!interactable);
    CheckBattlePassNotice();
    if (PersistentData::IsBattlePassInProgress() && data->IsUnlock()) {
        StartTime();
        RefreshProgressBar(false);
    }
    // This comes last so that the bar first shows the progress before the win. The points are then
    // saved at once, and the callback moves the bar to the new value when they have flown in.
    if (BattlePassManager* manager = Manager()) {
        // The callback runs later, when the icon may be gone, so it holds a Ref and tests it
        // instead of using `this`.
        engine::Ref<BattlePassHomeIcon> self = this;
        manager->TakePendingPoints(GetTransform(), [self] {
            if (BattlePassHomeIcon* icon = self.Get()) {
                icon->RefreshProgressBar(true);
                icon->CheckBattlePassNotice();
            }
        });
    }
}

void BattlePassHomeIcon::CheckBattlePassNotice() {
    BattlePassConfigDatabase* data = DataHandler();
    std::string text;
    // The "!" goes before the count: in a fresh season milestone 0 may already be claimable, and
    // the number would hide that the season is new.
    if (data && IsNewBattlePass())
        text = "!";
    else if (const int count = data ? data->CountCollectableRewards() : 0; count > 0)
        text = std::to_string(count);
    if (txtRewardCount) txtRewardCount->SetText(text);
    if (notificationGO) notificationGO->SetActive(!text.empty() && interactable);
}

bool BattlePassHomeIcon::IsNewBattlePass() const {
    BattlePassConfigDatabase* data = DataHandler();
    BattlePassManager* manager = Manager();
    return data && data->IsUnlock() && BattlePassConfigDatabase::CurUnlock() == 1 &&
           BattlePassConfigDatabase::CurProgress() == 0 && !(manager && manager->isOpenPopupInNextHome);
}

void BattlePassHomeIcon::RefreshProgressBar(bool isAnim) {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data) return;
    const int unlock = BattlePassConfigDatabase::CurUnlock();
    // Tested before the require is read, since position MaxMilestone lies past the list and would
    // give -1.
    if (unlock >= data->MaxMilestone()) {
        // A complete track stays full.
        if (fillBar) fillBar->SetFillAmount(1);
        if (claimGO) claimGO->SetActive(true);
        return;
    }
    const int require = data->GetRequireValue(unlock);
    // The cast keeps the fraction: progress 3 of 4 fills 0.75, where an integer division would
    // give 0.
    const float fill = require > 0 ? static_cast<float>(BattlePassConfigDatabase::CurProgress()) / require : 0;
    if (!fillBar) return;
    if (isAnim) {
        engine::Ref<engine::GameObject> claim = claimGO;
        engine::Tweens::FillAmount(fillBar.Get(), fill, 0.2f).OnComplete([claim, fill] {
            if (claim) claim->SetActive(fill >= 1);
        });
    } else {
        fillBar->SetFillAmount(fill);
        if (claimGO) claimGO->SetActive(fill >= 1);
    }
}

void BattlePassHomeIcon::OnClickScrewPass() {
    if (!interactable) return;
    if (BattlePassManager* manager = Manager()) manager->ShowPopupBattlePass();
}

}  // namespace KRV::BattlePass
