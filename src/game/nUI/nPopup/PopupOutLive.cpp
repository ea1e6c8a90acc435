/*
 * Runs the popup for a player without lives: it counts down to the next life and hands out lives
 * for coins or for a watched video. Both ways end in HideAndReload, which sets `granted` and
 * leaves a scene reload for when the popup has hidden. That flag is the common guard: the two
 * click handlers, the video's callback and the close all return once it is set. SShow clears it
 * for the next opening.
 */
#include "game/nUI/nPopup/PopupOutLive.h"

#include <string>

#include "engine/Scene.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nPopup/PopupParts.h"

namespace nUI::nPopup {

using nGame::nController::LiveController;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

void PopupOutLive::SShow() {
    PopupUI<PopupOutLive>::SShow();
    PopupParts::Pop(PopupParts::WindowOf(*this));
    granted = false;
    StartCoroutine(CoTimeCounter());
    const auto& monet = RemoteConfigControl::monetData;
    const int watched = PersistentData::CountRewardHeartDaily().Value();
    GameLog::Log("monet " + std::to_string(monet.reward_heart_lv) + " " + std::to_string(monet.reward_heart_daily) +
                 " " + std::to_string(watched));
    // Strictly above the profile's level, not at it.
    const bool free =
        PersistentData::PlayingLevel().Value() + 1 > monet.reward_heart_lv && watched < monet.reward_heart_daily;
    // With reward_heart_lv at 10, a stored level of 9 gives 10 and hides the button, while 10
    // gives 11 and shows it, as long as the daily count is below its cap.
    if (btnFreeLive) btnFreeLive->SetActive(free);
}

engine::Routine PopupOutLive::CoTimeCounter() {
    for (;;) {
        // The text is written before the wait, and the label is looked up again on each pass
        // because it may be gone by then.
        if (engine::Label* text = txtTimeCounter.Get()) {
            LiveController* live = LiveController::gInstance();
            text->SetText(etc::Utility::ConvertTime2(live ? live->waitTime : LiveController::TIME_WAIT_PER_LIVE));
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

void PopupOutLive::HideAndReload() {
    // Set before the hide starts, so that a second tap while the popup closes can't buy or claim
    // again.
    granted = true;
    onHideDone = [] { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name); };
    HHide();
}

void PopupOutLive::OnClickFreeLive() {
    if (!IsShow() || granted) return;
    // The video can outlast the popup, so the callback holds a Ref and checks it instead of
    // keeping a bare pointer.
    engine::Ref<PopupOutLive> self = this;
    auto onReward = [self] {
        // Paid once, and only while the popup still asks for it.
        PopupOutLive* p = self.Get();
        if (!p || !p->IsShow() || p->granted) return;
        PersistentData::CountRewardHeartDaily().SetValue(PersistentData::CountRewardHeartDaily().Value() + 1);
        if (LiveController* live = LiveController::gInstance())
            live->IncreaseLive(1);
        else
            PersistentData::Live().SetValue(
                std::min(PersistentData::Live().Value() + 1, PersistentData::LiveMax().Value()));
        p->HideAndReload();
    };
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->ShowRewardVideo(onReward, nullptr, "Heart");
}

void PopupOutLive::OnClickRefill() {
    if (!IsShow() || granted) return;
    // Exactly 550 coins are enough and leave 0; with 549 the shop opens, nothing is charged and
    // this popup stays.
    if (PersistentData::Coin().Value() < REFILL_PRICE) {
        LevelEndHooks::ShowPopupShop(SHOP_PAGE);
        return;
    }
    PersistentData::Coin().SetValue(PersistentData::Coin().Value() - REFILL_PRICE);
    if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance()) coin->UpdateCoinAmount();
    if (LiveController* live = LiveController::gInstance())
        live->IncreaseLive(PersistentData::LiveMax().Value());
    else
        PersistentData::Live().SetValue(PersistentData::LiveMax().Value());
    Analytics::AppEventTracker::PushEvent_Coin(false, REFILL_PRICE, "refill");
    HideAndReload();
}

void PopupOutLive::OnClose() {
    // After a grant the close must do nothing, since clearing onHideDone below would drop the
    // pending reload.
    if (granted) return;
    if (PanelHome* home = PanelHome::gInstance(); home && !home->IsShow()) home->SShow();
    onHideDone = nullptr;
    HHide();
}

}  // namespace nUI::nPopup
