#include "game/nGame/nCollection/CollectionManager.h"

#include <algorithm>
#include <chrono>

#include "engine/Addressables.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/DateTime.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionScreens.h"
#include "game/nGame/nCollection/PanelCollection.h"
#include "game/nGame/nCollection/PopupCollectionInfo.h"
#include "game/nGame/nCollection/PopupCollectionIntro.h"
#include "game/nGame/nCollection/PopupCollectionStarChests.h"
#include "game/nGame/nCollection/PopupCompleteCollectionSet.h"
#include "game/nGame/nCollection/PopupOpenCardPack.h"
#include "game/nGame/nCollection/PopupShowCardInfo.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::Collection {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeChest;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nUI::GUIManager;
namespace ev = nGame::nGameEvent;

namespace {

constexpr const char* PANEL_TEMPLATE = PanelCollection::TEMPLATE;

// The reward popup of the chain, with the claim's own booking in the grant's batch.
void ShowReward(int chest, const std::vector<RewardDefinition>& rewards, const std::string& placement,
                std::function<void()> onComplete, std::function<void()> onClaim) {
    nUI::PopupManager::ShowPopupReward(chest, rewards, placement, std::move(onComplete), std::move(onClaim));
}

std::string TimeText(int64_t unixSeconds) {
    return etc::DateTimeText::Format(etc::ClockExtension::ToDateTime(unixSeconds));
}

}  // namespace

CollectionManager* CollectionManager::Create(engine::GameObject* root) {
    if (CollectionManager* live = Instance()) return live;
    return root->AddComponent<CollectionManager>();
}

CollectionDataHandler* CollectionManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->Collection() : nullptr;
}

void CollectionManager::Awake() {
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    RegisterScreens();
    ev::EventDispatcher::AddListener(this, &CollectionManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &CollectionManager::OnResetEvent);
    ev::EventDispatcher::AddListener(this, &CollectionManager::OnNewCardPack);
    etc::EventReport::Set("collection", &CollectionManager::ReportLine);
}

void CollectionManager::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &CollectionManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &CollectionManager::OnResetEvent);
    ev::EventDispatcher::RemoveListener(this, &CollectionManager::OnNewCardPack);
    etc::EventReport::Clear("collection");
    ReleaseAssetBundle();
}

void CollectionManager::Update() {
    if (reloadPending && !isLoadingAdressable) {
        reloadPending = false;
        ReleaseAssetBundle();
        LoadAssetBundle();
    }
    // The next pack opens at the end of this frame, like everything that waits for a lone home.
    if (packWaiting && engine::Clock::WallNow() >= packWaitUntil) packWaiting = false;
    // The table is loaded as soon as the collection runs (its window checked first, as a home
    // opening would), so a short home visit finds it ready.
    if (!cacheReference && !isLoadingAdressable && !reloadPending) {
        CollectionDataHandler* data = DataHandler();
        if (data && data->IsCollectionActive()) {
            data->TryResetEvent();
            if (!reloadPending) LoadAssetBundle();
        }
    }
}

void CollectionManager::LateUpdate() {
    // What waited for the home screen to be alone (a pack granted under another popup, a home
    // opening behind its own popups, the next pack) goes on the first frame it is, after every
    // other change. Never from inside a panel's hide: the screen that hides often shows its next
    // one in the same press (the boat race's lost page opens its intro), and a pack opened in
    // between would lie under that screen while the popup registry still names the pack as the top.
    if (!IsChainBusy() && HasPending() && IsHomeAlone()) CheckPackAndSet();
}

bool CollectionManager::HasPending() {
    CollectionDataHandler* data = DataHandler();
    if (!data || !data->LoadedCollection() || !data->IsCollectionActive()) return false;
    return data->FindSetCollectable() != -1 || data->IsCollectGrandPrizeAvailable() ||
           (data->FindPackCollectable() && !IsResetDue(*data));
}

bool CollectionManager::IsResetDue(CollectionDataHandler& data) {
    // IsCollectionActive has just read the window covering now.
    if (!resetDue || !(resetDue->window == data.CacheSchedule())) {
        const bool due = data.IsResetDue();
        resetDue = ResetDue{data.CacheSchedule(), due};
    }
    return resetDue->due;
}

// --- events ------------------------------------------------------------------------------------

void CollectionManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    resetDue.reset();
    CollectionDataHandler* data = DataHandler();
    if (!data) return;
    data->TryResetEvent();
    if (!data->IsCollectionActive()) return;
    LoadAssetBundle();
    CheckIntro();
    CheckPackAndSet();
}

void CollectionManager::OnResetEvent(const ev::EventColectionReset&) {
    resetDue.reset();
    reloadPending = true;
}

void CollectionManager::OnNewCardPack(const ev::EventCollectRewardCardPack& e) {
    AddPackToOpen(e.reward, e.value, e.placement);
}

// --- the table ------------------------------------------------------------------------------------

void CollectionManager::LoadAssetBundle() {
    CollectionDataHandler* data = DataHandler();
    if (cacheReference || isLoadingAdressable || !data) return;
    const CollectionReference* ref = data->FindCollection(data->CurrentCollection());
    if (!ref) return;
    isLoadingAdressable = true;
    const int generation = ++loadGeneration;
    const CollectionReference wanted = *ref;
    engine::Ref<CollectionManager> self(this);
    engine::Addressables::LoadAssetAsync<engine::Json>(wanted.config)
        .Completed([self, generation, wanted](const engine::AsyncOperationHandle<engine::Json>& handle) {
            CollectionManager* m = self.Get();
            if (!m || generation != m->loadGeneration) return;
            m->isLoadingAdressable = false;
            CollectionDataHandler* data = DataHandler();
            std::string error = handle.Error();
            std::optional<CollectionConfig> config;
            if (const engine::Json* json = handle.Result()) config = CollectionConfig::FromJson(*json, &error);
            if (!config || !data) {
                GameLog::LogError("Collection " + std::to_string(wanted.id) + " did not load: " + error);
                return;
            }
            m->cacheConfig = std::make_shared<const CollectionConfig>(std::move(*config));
            m->cacheReference = wanted;
            data->SetCacheCollection(m->cacheConfig);
            m->CheckIntro();
            m->CheckPackAndSet();
        });
}

void CollectionManager::ReleaseAssetBundle() {
    if (!cacheReference && !isLoadingAdressable) return;
    // A load still running is forgotten: its completion sees a newer generation.
    ++loadGeneration;
    isLoadingAdressable = false;
    cacheConfig.reset();
    cacheReference.reset();
}

// --- intro and queue --------------------------------------------------------------------------------

void CollectionManager::CheckIntro() {
    CollectionDataHandler* data = DataHandler();
    if (!cacheConfig || !data || !data->IsCollectionActive() || PersistentData::CollectionPlayedIntro().Value()) return;
    // Before the game scene's screens exist (a table loaded during the boot) the home opening asks again.
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (PopupCollectionIntro* intro = GetPopupCollectionIntro()) gui->PushPanelToQueue(intro, PRIORITY_INTRO);
}

void CollectionManager::AddPackToOpen(TypeReward reward, int value, const std::string& placement) {
    CollectionDataHandler* data = DataHandler();
    if (!data) return;
    data->AddPackToQueue(reward, value);
    Analytics::AppEventTracker::OpenCollectionCardPack(placement + "_" + nGame::nConfig::ToString(reward));
    CheckPackAndSet();
}

// --- the chain --------------------------------------------------------------------------------------

bool CollectionManager::IsHomeAlone() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    return gui && gui->IsOnlyShowHome();
}

bool CollectionManager::IsChainBusy() const {
    PopupOpenCardPack* pack = PopupOpenCardPack::gInstance();
    return rewardShowing || packWaiting || (pack && pack->IsShow());
}

void CollectionManager::CheckPackAndSet() {
    CollectionDataHandler* data = DataHandler();
    // While the collection is off (locked, or a window without it) packs wait in the queue.
    if (!data || !data->LoadedCollection() || !data->IsCollectionActive() || IsChainBusy() || !IsHomeAlone()) return;
    if (const int set = data->FindSetCollectable(); set != -1) {
        ShowSetComplete(set);
        return;
    }
    if (data->IsCollectGrandPrizeAvailable()) {
        ShowGrandPrize();
        return;
    }
    // Sets and the grand prize were earned in their window and are paid; a pack waits once the window
    // has changed under an open home screen, as its cards would land in the old window's collection,
    // which the reset at the next home opening wipes.
    if (data->IsResetDue()) return;
    if (auto pack = data->FindPackCollectable()) OpenCardPack(*pack);
}

void CollectionManager::ChainItemClosed() {
    rewardShowing = false;
    CheckPackAndSet();
}

void CollectionManager::ShowSetComplete(int setId) {
    CollectionDataHandler* data = DataHandler();
    const RewardDefinition* reward = data->GetSetReward(setId);
    const CollectionSetConfig* set = data->GetSetConfig(setId);
    rewardShowing = true;
    engine::Ref<CollectionManager> self(this);
    if (PopupCompleteCollectionSet* popup = GetPopupCompleteCollectionSet(); popup && reward && set) {
        // The claim is the close: the reward and the set's record in one batch, then the chain goes on.
        popup->SetData(set->sprite, *reward, [self, setId] {
            if (CollectionDataHandler* d = DataHandler()) d->CollectSet(setId);
            Analytics::AppEventTracker::CollectionCompleteSet(setId);
            if (CollectionManager* m = self.Get()) m->ChainItemClosed();
        });
        popup->SShow();
        return;
    }
    std::vector<RewardDefinition> rewards;
    if (reward) rewards.push_back(*reward);
    ShowReward(
        static_cast<int>(TypeChest::NONE), rewards, "complete_collection_set_" + std::to_string(setId),
        [self] {
            if (CollectionManager* m = self.Get()) m->ChainItemClosed();
        },
        [setId] {
            if (CollectionDataHandler* d = DataHandler()) d->BookSet(setId);
            Analytics::AppEventTracker::CollectionCompleteSet(setId);
        });
}

void CollectionManager::ShowGrandPrize() {
    CollectionDataHandler* data = DataHandler();
    const auto* grand = data->GetGrandReward();
    rewardShowing = true;
    engine::Ref<CollectionManager> self(this);
    ShowReward(
        static_cast<int>(TypeChest::RED_PRENIUM), grand ? *grand : std::vector<RewardDefinition>{},
        "collection_grand_reward",
        [self] {
            if (CollectionManager* m = self.Get()) m->ChainItemClosed();
        },
        [] {
            if (CollectionDataHandler* d = DataHandler()) d->CollectGrandReward();
        });
}

void CollectionManager::OpenCardPack(TypeReward cardPack) {
    PopupOpenCardPack* previous = PopupOpenCardPack::gInstance();
    if (previous && !previous->IsShow()) {
        // The last pack's popup is still going away: the next one opens after a short wait.
        packWaiting = true;
        packWaitUntil = engine::Clock::WallNow() + NEXT_PACK_WAIT;
        return;
    }
    CollectionDataHandler* data = DataHandler();
    // Booked before anything shows: a kill during the reveal neither loses nor doubles a card.
    const std::vector<CollectionCardLog> cards = data->GetRewardCard(cardPack);
    const std::vector<CardBooking> bookings = data->CollectCard(cards, cardPack);
    PopupOpenCardPack* popup = PopupOpenCardPack::Obtain();
    if (!popup) {
        // Nothing to show it on (no game screen): the pack is booked and the chain goes on.
        CheckPackAndSet();
        return;
    }
    engine::Ref<CollectionManager> self(this);
    popup->SetData(cardPack, cards, bookings, [self] {
        if (CollectionManager* m = self.Get()) m->CheckPackAndSet();
    });
    popup->SShow();
}

// --- star chests and the panel --------------------------------------------------------------------------

bool CollectionManager::OpenStarChest(const CollectionStarChest& cfg, const std::string& placement) {
    CollectionDataHandler* data = DataHandler();
    if (!data || data->CurrentStar() < cfg.starRequire) return false;
    const int require = cfg.starRequire;
    // The stars go with the grant, at the claim; a popup that never claims spends nothing.
    ShowReward(
        cfg.chest, cfg.rewards, "collection_star_chest",
        [] {
            if (PopupCollectionStarChests* chests = PopupCollectionStarChests::gInstance()) chests->Refresh();
        },
        [require, placement] {
            if (CollectionDataHandler* d = DataHandler()) d->UseStar(require, placement);
        });
    return true;
}

bool CollectionManager::HasPanelCollection() {
    return engine::Templates::Has(PANEL_TEMPLATE);
}

void CollectionManager::ShowPanelCollection() {
    CollectionDataHandler* data = DataHandler();
    if (!data || !data->IsCollectionActive() || !HasPanelCollection()) return;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!cacheConfig || !gui) {
        nGame::nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("Loading"), true);
        return;
    }
    if (PanelCollection* panel = GetPanelCollection()) panel->SShow();
}

PanelCollection* CollectionManager::GetPanelCollection() {
    if (PanelCollection* live = PanelCollection::gInstance()) return live;
    if (!cacheConfig) return nullptr;
    PanelCollection* panel = GUIManager::ObtainScreen<PanelCollection>(PANEL_TEMPLATE);
    // The coin button steps aside while the panel shows.
    if (auto* coin = nUI::nButtonCoin::CoinController::gInstance(); coin && panel) coin->AddHidePanel(panel);
    return panel;
}

PopupCollectionInfo* CollectionManager::GetPopupCollectionInfo() {
    if (PopupCollectionInfo* live = PopupCollectionInfo::gInstance()) return live;
    return cacheConfig ? GUIManager::ObtainScreen<PopupCollectionInfo>(PopupCollectionInfo::TEMPLATE) : nullptr;
}

PopupShowCardInfo* CollectionManager::GetPopupShowCardInfo() {
    return GUIManager::ObtainScreen<PopupShowCardInfo>(PopupShowCardInfo::TEMPLATE);
}

PopupCollectionIntro* CollectionManager::GetPopupCollectionIntro() {
    if (PopupCollectionIntro* live = PopupCollectionIntro::gInstance()) return live;
    return cacheConfig ? GUIManager::ObtainScreen<PopupCollectionIntro>(PopupCollectionIntro::TEMPLATE) : nullptr;
}

PopupCollectionStarChests* CollectionManager::GetPopupCollectionStarChests() {
    if (PopupCollectionStarChests* live = PopupCollectionStarChests::gInstance()) return live;
    return cacheConfig ? GUIManager::ObtainScreen<PopupCollectionStarChests>(PopupCollectionStarChests::TEMPLATE)
                       : nullptr;
}

PopupCompleteCollectionSet* CollectionManager::GetPopupCompleteCollectionSet() {
    return GUIManager::ObtainScreen<PopupCompleteCollectionSet>(PopupCompleteCollectionSet::TEMPLATE);
}

void CollectionManager::ShowPopupStarChest() {
    if (PopupCollectionStarChests* chests = GetPopupCollectionStarChests()) chests->SShow();
}

void CollectionManager::RefreshPanelCollection() {
    if (PanelCollection* panel = PanelCollection::gInstance()) panel->Refresh();
}

void CollectionManager::ShowPopupSetInfo(int setId) {
    PopupCollectionInfo* pages = GetPopupCollectionInfo();
    if (!pages) return;
    pages->OpenSet(setId);
    pages->SShow();
}

void CollectionManager::ShowCardInfo(UICollectionCard* card, std::function<void()> onHide) {
    PopupShowCardInfo* info = GetPopupShowCardInfo();
    if (!info) {
        if (onHide) onHide();
        return;
    }
    info->CreateCard(card, std::move(onHide));
    info->SShow();
}

// --- report -----------------------------------------------------------------------------------------------

std::string CollectionManager::ReportLine() {
    CollectionDataHandler* data = DataHandler();
    if (!data) return "active=0";
    const bool active = data->IsCollectionActive();
    data->CurrentCollection();
    const CollectionSchedule& window = data->CacheSchedule();
    const CollectionConfig* config = data->LoadedCollection();
    std::string queue;
    for (TypeReward t : data->PackQueue())
        queue += (queue.empty() ? "" : ",") +
                 std::to_string(static_cast<int>(t) - static_cast<int>(TypeReward::card_pack_1) + 1);
    return "active=" + std::to_string(active ? 1 : 0) + " window=" + std::to_string(window.id) +
           " end=" + TimeText(window.end) + " cards=" + std::to_string(data->CountAllCollectedCard()) + "/" +
           std::to_string(config ? config->CardCount : 0) + " stars=" + std::to_string(data->CurrentStar()) +
           " sets=" + std::to_string(data->CollectedSets().size()) + " queue=" + (queue.empty() ? "-" : queue) +
           " cycle=" + std::to_string(PersistentData::CollectionCompleted().Value() + 1);
}

}  // namespace KRV::Collection
