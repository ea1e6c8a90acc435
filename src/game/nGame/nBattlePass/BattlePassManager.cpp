/*
 * Connects the battle pass data to the rest of the game: events, store, home icon and panels. A
 * win adds a pending point, opening the home screen starts a due season and refreshes the icon,
 * and the icon calls back to move the points into the track. Purchases go out through BuyGoldPass
 * and come back through the grants registered in Awake. Screens are made on first use, and
 * isOpenPopupInNextHome carries the wish to open the panel from one home visit to the next.
 */
#include "game/nGame/nBattlePass/BattlePassManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassHomeIcon.h"
#include "game/nGame/nBattlePass/PanelBattlePass.h"
#include "game/nGame/nBattlePass/PopupBuyBattlePass.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::BattlePass {

using nGame::nData::PersistentData;
using nGame::nShop::IAPController;
using nGame::nShop::PendingPurchase;
using nGame::nShop::StoreConfig;
namespace ev = nGame::nGameEvent;

BattlePassManager* BattlePassManager::Create(engine::GameObject* root) {
    // A repeated call returns the live manager, so the listeners and grants are not registered
    // twice.
    if (BattlePassManager* live = Instance()) return live;
    return root->AddComponent<BattlePassManager>();
}

void BattlePassManager::Awake() {
    // A second copy leaves before it registers anything. OnDestroy makes the matching test, so the
    // copy's end does not remove the live manager's report or listeners.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    etc::EventReport::Set("battle_pass", [] { return ReportLine(); });
    RegisterGrants();
    PanelBattlePass::RegisterTemplates();
    ev::EventDispatcher::AddListener(this, &BattlePassManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &BattlePassManager::OnPlayerWinGame);
    ev::EventDispatcher::AddListener(this, &BattlePassManager::OnResetBattlePass);
    ev::EventDispatcher::AddListener(this, &BattlePassManager::OnBuyGoldPass);
    ev::EventDispatcher::AddListener(this, &BattlePassManager::OnPanelHide);
}

void BattlePassManager::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    etc::EventReport::Clear("battle_pass");
    ev::EventDispatcher::RemoveListener(this, &BattlePassManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &BattlePassManager::OnPlayerWinGame);
    ev::EventDispatcher::RemoveListener(this, &BattlePassManager::OnResetBattlePass);
    ev::EventDispatcher::RemoveListener(this, &BattlePassManager::OnBuyGoldPass);
    ev::EventDispatcher::RemoveListener(this, &BattlePassManager::OnPanelHide);
}

BattlePassConfigDatabase* BattlePassManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->BattlePass() : nullptr;
}

// --- the store ------------------------------------------------------------------------------

void BattlePassManager::RegisterGrants() {
    // Both passes share their callbacks and differ in the flag alone, which is captured by value
    // because the loop variable is gone when a purchase is delivered.
    for (bool ultimate : {false, true}) {
        IAPController::RegisterGrant(ultimate ? GRANT_ULTIMATE : GRANT_GOLD,
                                     {[ultimate](const PendingPurchase&, const StoreConfig&) {
                                          // Inside the delivery's batch: the pass and the purchase land together.
                                          if (BattlePassConfigDatabase* data = DataHandler())
                                              data->BuyGoldPass(ultimate);
                                      },
                                      [ultimate](const PendingPurchase& p, const StoreConfig& sold) {
                                          // Screens, listeners and analytics are told in this
                                          // second callback, apart from the one that writes the
                                          // saved state.
                                          ev::EventDispatcher::Raise(ev::EventBuyBattlePassSuccess{{}, ultimate});
                                          Analytics::AppEventTracker::PushEvent_InAppPurchase(p.storeId, sold.price);
                                          if (PopupBuyBattlePass* offer = PopupBuyBattlePass::gInstance();
                                              offer && offer->IsShow())
                                              offer->HHide();
                                      }});
    }
}

bool BattlePassManager::BuyGoldPass(bool isUltimate) {
    BattlePassConfigDatabase* data = DataHandler();
    // The result tells whether the purchase request was accepted, not whether the pass is owned:
    // the pass is written by the grant callback on delivery.
    IAPController* iap = IAPController::m_Instance();
    // Sold only while a season runs, so the pass always lands in the season the player sees.
    if (!data || !iap || !data->IsRunning() || PersistentData::IsPurchaseBattlePass().Value()) return false;
    const StoreConfig* entry = IAPController::GetConfig(isUltimate ? data->IDBundleUltimate : data->IDBundleGold);
    if (!entry) {
        GameLog::LogError("BattlePass: no catalogue entry for the " + std::string(isUltimate ? "ultimate" : "gold") +
                          " pass");
        return false;
    }
    PendingPurchase purchase;
    purchase.storeId = entry->store_id;
    // The grant name ties this request to a callback pair from RegisterGrants, so the two places
    // must use the same constants.
    purchase.grant = isUltimate ? GRANT_ULTIMATE : GRANT_GOLD;
    purchase.entryId = entry->id;
    return iap->BuyProductID(std::move(purchase));
}

// --- screens --------------------------------------------------------------------------------

BattlePassHomeIcon* BattlePassManager::HomeIcon() {
    // The icon is made on the first request and then kept in the cache. When the Ref no longer
    // holds a live icon, the next call makes another.
    if (BattlePassHomeIcon* live = cacheHomeIcon.Get()) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home || !engine::Templates::Has(ICON_TEMPLATE)) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(ICON_TEMPLATE, false, 0);
    cacheHomeIcon = go ? go->GetComponent<BattlePassHomeIcon>() : nullptr;
    return cacheHomeIcon.Get();
}

PanelBattlePass* BattlePassManager::GetPanelBattlePass() {
    if (PanelBattlePass* live = PanelBattlePass::gInstance()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return nullptr;
    // The cast gives null if nothing was created or if the template carries another panel type, so
    // callers have to test the result.
    auto* created = dynamic_cast<PanelBattlePass*>(gui->Create(PanelBattlePass::TEMPLATE, true));
    if (created)
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(created);
    return created;
}

PopupBuyBattlePass* BattlePassManager::GetPopupBuyBattlePass() {
    if (PopupBuyBattlePass* live = PopupBuyBattlePass::gInstance()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    return gui ? dynamic_cast<PopupBuyBattlePass*>(gui->Create(PopupBuyBattlePass::TEMPLATE, true)) : nullptr;
}

void BattlePassManager::ShowPopupBattlePass() {
    if (PanelBattlePass* p = GetPanelBattlePass()) p->SShow();
}

void BattlePassManager::ShowPopupBuyGoldPass() {
    if (PopupBuyBattlePass* p = GetPopupBuyBattlePass()) p->SShow();
}

void BattlePassManager::AddBattlePassToQueue(bool isAdd) {
    // Set before the GUI test, so the wish is kept even when there is no GUI yet to queue the
    // panel in.
    isOpenPopupInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        if (PanelBattlePass* p = GetPanelBattlePass()) gui->PushPanelToQueue(p, PRIORITY);
    } else if (PanelBattlePass* p = PanelBattlePass::gInstance()) {
        gui->RemoveFromQueue(p);
    }
}

void BattlePassManager::CheckHomeIcon() {
    // Without an icon there is nothing to fly to, but the points still have to reach the track, so
    // they are taken with no target and no callback.
    if (BattlePassHomeIcon* icon = HomeIcon())
        icon->CheckBattlePass();
    else
        TakePendingPoints(nullptr, {});
}

void BattlePassManager::TakePendingPoints(engine::Transform* endPoint, std::function<void()> onFlown) {
    BattlePassConfigDatabase* data = DataHandler();
    // Read before the batch because the entry is set to 0 there, while the fly-in still needs the
    // amount.
    const int pending = BattlePassConfigDatabase::PendingPoints();
    const bool running = data && data->IsUnlock() && PersistentData::IsBattlePassInProgress();
    if (pending <= 0) return;
    {
        // The points move from pending into the track at once: a kill never counts them twice.
        engine::PlayerPrefs::WriteBatch batch;
        // Outside a running season the pending points are cleared without being added, so they do
        // not carry into a later season.
        if (running) data->AddPoint(pending);
        PersistentData::FlyBattlePassItem().SetValue(0);
        batch.Commit();
    }
    auto* tweens = nUI::nTween::TweenManager::instance();
    // The flight is for show: the track is already saved, and the callback merely lets the icon
    // redraw from it.
    if (running && endPoint && tweens)
        tweens->Spawn(nUI::nTween::TweenObject::BattlePass, pending, endPoint, std::move(onFlown));
}

// --- events ---------------------------------------------------------------------------------

void BattlePassManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data || !data->IsPreview()) return;
    // A due season starts before the icon is drawn, so the icon shows the new one. The reset's
    // event also sets isOpenPopupInNextHome, which keeps the "!" badge off and decides the
    // queueing below.
    if (data->IsUnlock()) data->TryReset();
    CheckHomeIcon();
    AddBattlePassToQueue(isOpenPopupInNextHome);
}

void BattlePassManager::OnPlayerWinGame(const ev::EventWinGame&) {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data || !data->IsUnlock()) return;
    // The point is added before the test, which counts pending points. With a require of 3,
    // progress 1 and one point pending, this win makes 3 and sends the player home.
    data->AddTemporaryPoint(1);
    if (data->IsBattlePassNewReward()) ::GameManager::isBackToHome = true;
}

void BattlePassManager::OnResetBattlePass(const ev::EventResetBattlePass&) {
    BattlePassConfigDatabase* data = DataHandler();
    // Only the wish is noted here; the panel is queued by OnPanelHomeOpen.
    if (data && data->IsUnlock()) isOpenPopupInNextHome = true;
}

void BattlePassManager::OnBuyGoldPass(const ev::EventBuyBattlePassSuccess&) {
    // The panel is built if it does not exist yet, whereas the icon below is refreshed only if it
    // is already there.
    if (PanelBattlePass* p = GetPanelBattlePass()) {
        p->Refocus();
        p->CheckBattlePassActivated();
    }
    if (BattlePassHomeIcon* icon = cacheHomeIcon.Get()) icon->CheckBattlePass();
}

void BattlePassManager::OnPanelHide(const ev::EventHidePanel& e) {
    // The null test matters when no panel exists: both sides would then be null, and the
    // comparison would take any such event for the battle pass panel closing.
    if (!e.lastPanel || e.lastPanel != PanelBattlePass::gInstance()) return;
    // Clearing the wish comes before the icon refresh, because IsNewBattlePass reads it: a season
    // still untouched after the panel closes now gets its "!" badge.
    AddBattlePassToQueue(false);
    if (BattlePassHomeIcon* icon = cacheHomeIcon.Get()) icon->CheckBattlePass();
}

std::string BattlePassManager::ReportLine() {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data) return "active=0";
    const std::string end = PersistentData::BattlePassEnd().Value().value_or("");
    // Counts free and gold cells apart, so a milestone with both claimed adds 2. Positions beyond
    // the list in use are left out.
    int claimed = 0;
    for (int i = 0; i < data->MaxMilestone(); ++i)
        for (bool gold : {false, true})
            claimed += engine::PlayerPrefs::GetInt(BattlePassConfigDatabase::ClaimKey(i, gold), 0) == 1 ? 1 : 0;
    // A missing end is written as "-", so the field keeps a value and the line can still be split
    // at spaces.
    return "active=" + std::to_string(data->IsRunning() ? 1 : 0) + " end=" + (end.empty() ? "-" : end) +
           " milestone=" + std::to_string(BattlePassConfigDatabase::CurUnlock()) +
           " progress=" + std::to_string(BattlePassConfigDatabase::CurProgress()) +
           " pending=" + std::to_string(BattlePassConfigDatabase::PendingPoints()) +
           " gold=" + std::to_string(PersistentData::IsPurchaseBattlePass().Value() ? 1 : 0) +
           " claimable=" + std::to_string(data->CountCollectableRewards()) + " claimed=" + std::to_string(claimed);
}

}  // namespace KRV::BattlePass
