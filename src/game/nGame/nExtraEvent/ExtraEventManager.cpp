/*
 * Ties the lucky wheel, daily reward and welcome-back gift to game events. Awake loads the gift
 * tables and registers the templates, Start subscribes and makes the first decisions, and each
 * opening of the home panel then turns those decisions into queue entries. For each popup a flag
 * says whether it should be queued; the Add...ToQueue methods set it, and a popup's hiding clears
 * it again. Popups and icons are reached through cached references that are refilled on demand,
 * while removals use only what is already cached.
 */
#include "game/nGame/nExtraEvent/ExtraEventManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nDailyReward/DailyRewardHomeIcon.h"
#include "game/nGame/nDailyReward/PopupDailyReward.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nExtraEvent/PopupWellcomeBack.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"
#include "game/nGame/nLuckyWheel/LuckyWheelHomeIcon.h"
#include "game/nGame/nLuckyWheel/PopupLuckyWheel.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::ExtraEvent {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using WellcomeBack::WellcomeBackGift;

namespace {
constexpr int LUCKY_WHEEL_ICON_ORDER = 0;
constexpr int DAILY_REWARD_ICON_ORDER = 1;
// The same names are used to set and to clear the report lines, so a new line must be added to the
// loop in OnDestroy as well.
constexpr const char* REPORT_WHEEL = "lucky_wheel";
constexpr const char* REPORT_DAILY = "daily_reward";
constexpr const char* REPORT_WELCOME = "welcome_back";

template <typename Icon>
Icon* MakeIcon(const std::string& name, int order) {
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    // Without a home panel or a registered template the result is null. The caller then caches
    // null, so its next request simply tries again.
    if (!home || !engine::Templates::Has(name)) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(name, true, order);
    return go ? go->GetComponent<Icon>() : nullptr;
}

void Queue(lib::qvm::PanelUI* popup, bool isAdd, int priority) {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // A null popup is accepted, which lets callers ask for removal of one that was never made.
    if (!gui || !popup) return;
    if (isAdd)
        gui->PushPanelToQueue(popup, priority);
    else
        gui->RemoveFromQueue(popup);
}
}  // namespace

ExtraEventManager* ExtraEventManager::Create(engine::GameObject* root) {
    // The root is used only when no manager is live, so repeated calls return the same one.
    if (ExtraEventManager* live = Instance()) return live;
    return root->AddComponent<ExtraEventManager>();
}

void ExtraEventManager::Awake() {
    if (Instance()) {
        // A duplicate leaves before it loads tables or takes the instance, and since it is not the
        // instance, its OnDestroy also returns early.
        engine::Destroy(this);
        return;
    }
    instance = this;
    const WellcomeBack::WellcomeBackTable table = WellcomeBack::WellcomeBackTable::Load();
    configs = table.configs;
    configsColection = table.configsColection;
    // Registration has to come before the first home visit: MakePopup and MakeIcon return null for
    // a template name that is not known.
    LuckyWheel::PopupLuckyWheel::RegisterTemplate();
    LuckyWheel::LuckyWheelHomeIcon::RegisterTemplate();
    DailyReward::PopupDailyReward::RegisterTemplate();
    DailyReward::DailyRewardHomeIcon::RegisterTemplate();
    WellcomeBack::PopupWellcomeBack::RegisterTemplate();
}

void ExtraEventManager::Start() {
    ev::EventDispatcher::AddListener(this, &ExtraEventManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &ExtraEventManager::OnPlayerWinGame);
    ev::EventDispatcher::AddListener(this, &ExtraEventManager::OnIAPComplete);
    ev::EventDispatcher::AddListener(this, &ExtraEventManager::OnPanelHide);
    // Records that Start ran, so a manager destroyed between Awake and Start does not remove
    // listeners it never added.
    subscribed = true;
    // Both checks read saved state, so PersistentData must be initialised by now;
    // UserDataManager::Start does that.
    CheckWellcomeBack();
    CheckAutoShowDailyReward();
    SetReportLines();
}

void ExtraEventManager::OnDestroy() {
    // While another manager is the live one, its listeners and report lines must stay. An empty
    // reference does not stop the cleanup.
    if (instance.Get() != this && instance) return;
    instance.Reset();
    if (subscribed) {
        ev::EventDispatcher::RemoveListener(this, &ExtraEventManager::OnPanelHomeOpen);
        ev::EventDispatcher::RemoveListener(this, &ExtraEventManager::OnPlayerWinGame);
        ev::EventDispatcher::RemoveListener(this, &ExtraEventManager::OnIAPComplete);
        ev::EventDispatcher::RemoveListener(this, &ExtraEventManager::OnPanelHide);
        subscribed = false;
    }
    for (const char* name : {REPORT_WHEEL, REPORT_DAILY, REPORT_WELCOME})
        etc::EventReport::Clear(name);
}

void ExtraEventManager::OnApplicationPause(bool paused) {
    // Back from the background: the days since the pause's stamp may earn a gift. (This
    // manager is made before the lives display, so the stamp is still the pause's.)
    if (paused || !PersistentData::IsInitialized()) return;
    // Without this reset the check below would return at once, because Start has already used up
    // its single pass. A gift found here is only marked; it joins the queue at the next home
    // visit.
    isCheckWellcomBackInThisSession = false;
    CheckWellcomeBack(PersistentData::LastActiveTime().Value());
}

// --- data ----------------------------------------------------------------------------------

LuckyWheel::LuckyWheelConfig* ExtraEventManager::LuckyWheelDataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->LuckyWheel() : nullptr;
}

DailyReward::DailyRewardDataHandler* ExtraEventManager::DailyRewardDataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->DailyReward() : nullptr;
}

const std::vector<WellcomeBack::WellcomeBackConfig>& ExtraEventManager::Configs() const {
    // The table is picked on each call, so the card collection starting or ending affects the next
    // check, not a gift already saved with its own rewards.
    return KRV::Collection::CollectionDataHandler::IsActive() ? configsColection : configs;
}

const WellcomeBack::WellcomeBackConfig* ExtraEventManager::TryGetConfig(int dayOffset) const {
    return WellcomeBack::TryGetConfig(Configs(), dayOffset);
}

// --- welcome back and daily reward decisions --------------------------------------------------

void ExtraEventManager::CheckWellcomeBack() {
    CheckWellcomeBack(PersistentData::LastActiveAtInit());
}

void ExtraEventManager::CheckWellcomeBack(const std::optional<std::string>& lastActive) {
    if (isCheckWellcomBackInThisSession) return;
    // Set before the outcome is known, so a check that finds no gift is not repeated at every home
    // visit.
    isCheckWellcomBackInThisSession = true;
    // A gift chosen earlier and never collected comes first, unchanged.
    if (std::optional<WellcomeBackGift> pending = WellcomeBackGift::Pending()) {
        // The day count comes from the saved gift, not from the latest absence: a gift saved for 5
        // days still reports 5 after a further absence of 2.
        daysAway = pending->days;
        wellcomeBackconfig = std::move(pending);
        isShowWellcomeBackInNextHome = true;
        return;
    }
    daysAway = WellcomeBack::DaysAway(lastActive, etc::DateTimeText::UtcNow());
    if (const WellcomeBack::WellcomeBackConfig* config = TryGetConfig(daysAway)) {
        WellcomeBackGift gift{daysAway, config->rewards};
        // Saved before it is shown, so a gift chosen now can be found as pending if the game
        // closes before the player collects it.
        gift.Save();
        wellcomeBackconfig = std::move(gift);
        isShowWellcomeBackInNextHome = true;
    }
}

void ExtraEventManager::CheckAutoShowDailyReward() {
    if (decidedDailyRewardThisRun) return;
    // Marked as decided before the conditions are tested, so a player who reaches the required
    // level later in the run does not get the automatic popup from here.
    decidedDailyRewardThisRun = true;
    using Daily = DailyReward::DailyRewardDataHandler;
    // Level 8 is the first to pass. With a count of 3 the popup shows even if no free reward is
    // ready; with 4 it needs one.
    if (PersistentData::UserType().Value() != 1 && !PersistentData::IsPurchaseIAP().Value() &&
        ::GameManager::isFirstLoad && PersistentData::PlayingLevel().Value() > 7 &&
        (Daily::IsFreeDailyRewardReady() || Daily::Count() <= 3))
        isAutoShowDailyReward = true;
}

void ExtraEventManager::OnWellcomeBackClaimed() {
    // The session flag stays set, so home visits do not look for another gift until a resume
    // clears it.
    wellcomeBackconfig.reset();
    isShowWellcomeBackInNextHome = false;
}

// --- home visit ----------------------------------------------------------------------------

void ExtraEventManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    // The order of these calls does not decide which popup shows first; the priorities given to
    // the queue do.
    OnOpenHomeLuckyWheel();
    OnOpenHomeDailyReward();
    OnOpenHomeWellcomeBack();
}

void ExtraEventManager::OnOpenHomeLuckyWheel() {
    LuckyWheel::LuckyWheelConfig* wheel = LuckyWheelDataHandler();
    if (!wheel || !wheel->IsUnlock()) {
        // A locked wheel takes its icon away.
        if (LuckyWheel::LuckyWheelHomeIcon* icon = cacheLuckyWheelHomeIcon.Get()) icon->CheckVisible();
        return;
    }
    CheckLuckyWheelIcon();
    // A ready spin always queues the wheel. Otherwise the flag as last set decides: true queues it
    // again, false takes it out.
    if (wheel->IsSpinable())
        AddLuckyWheelToQueue(true);
    else
        AddLuckyWheelToQueue(isAutoShowLuckyWheel);
}

void ExtraEventManager::OnOpenHomeDailyReward() {
    DailyReward::DailyRewardDataHandler* daily = DailyRewardDataHandler();
    if (!daily || !daily->IsUnlock()) {
        if (DailyReward::DailyRewardHomeIcon* icon = cacheDailyRewardHomeIcon.Get()) icon->Refresh();
        return;
    }
    RefreshDailyRewardIcon();
    // Passing the flag back leaves it unchanged, so the popup is queued at each visit until it has
    // hidden once and the flag is cleared.
    AddDailyRewardToQueue(isAutoShowDailyReward);
}

void ExtraEventManager::OnOpenHomeWellcomeBack() {
    // Has to come before the queue step, which reads the flag this may set.
    CheckWellcomeBack();
    AddWellcombackToQueue(isShowWellcomeBackInNextHome);
}

void ExtraEventManager::CheckLuckyWheelIcon() {
    // Uses the getter that makes a missing icon, unlike the locked and popup-hidden paths, which
    // touch only a cached one.
    if (LuckyWheel::LuckyWheelHomeIcon* icon = LuckyWheelHomeIcon()) icon->CheckVisible();
}

void ExtraEventManager::RefreshDailyRewardIcon() {
    if (DailyReward::DailyRewardHomeIcon* icon = DailyRewardHomeIcon()) icon->Refresh();
}

// --- other events --------------------------------------------------------------------------

void ExtraEventManager::OnPlayerWinGame(const ev::EventWinGame&) {
    OnWinGameLuckyWheel();
}

void ExtraEventManager::OnWinGameLuckyWheel() {
    LuckyWheel::LuckyWheelConfig* wheel = LuckyWheelDataHandler();
    if (!wheel || !wheel->IsUnlock()) return;
    // Counted before the readiness test, so the win that completes the requirement sends the
    // player home itself.
    wheel->AddWin();
    // The spin waits at home: the next scene load opens it.
    if (wheel->IsSpinable()) ::GameManager::isBackToHome = true;
}

void ExtraEventManager::OnIAPComplete(const ev::EventIAPComplete&) {
    // The refresh removes the icon once the player has bought something.
    RefreshDailyRewardIcon();
}

void ExtraEventManager::OnPanelHide(const ev::EventHidePanel& e) {
    if (!e.lastPanel) return;
    // An empty cache means this manager has no such popup, so the panel that hid belongs to
    // something else.
    if (cachePopupLuckyWheel && e.lastPanel == cachePopupLuckyWheel.Get()) OnPanelLuckyWheelHide();
    if (cachePopupDailyReward && e.lastPanel == cachePopupDailyReward.Get()) OnPanelDailyRewardHide();
    if (cachePopupWellcomeBack && e.lastPanel == cachePopupWellcomeBack.Get()) OnPanelWellcombackHide();
}

void ExtraEventManager::OnPanelLuckyWheelHide() {
    if (LuckyWheel::LuckyWheelHomeIcon* icon = cacheLuckyWheelHomeIcon.Get()) icon->CheckVisible();
    AddLuckyWheelToQueue(false);
}

void ExtraEventManager::OnPanelDailyRewardHide() {
    // The flag is cleared here, which ends the automatic showing for the rest of the run, since
    // the decision is not made again.
    AddDailyRewardToQueue(false);
    if (DailyReward::DailyRewardHomeIcon* icon = cacheDailyRewardHomeIcon.Get()) icon->Refresh();
}

void ExtraEventManager::OnPanelWellcombackHide() {
    AddWellcombackToQueue(false);
}

// --- queue ---------------------------------------------------------------------------------

void ExtraEventManager::AddLuckyWheelToQueue(bool isAdd) {
    isAutoShowLuckyWheel = isAdd;
    // Adding may build the popup; removing takes the cached one, so nothing is created just to be
    // taken out of the queue.
    Queue(isAdd ? static_cast<lib::qvm::PanelUI*>(PopupLuckyWheel()) : cachePopupLuckyWheel.Get(), isAdd,
          PRIORITY_LUCKY_WHEEL);
}

void ExtraEventManager::AddDailyRewardToQueue(bool isAdd) {
    isAutoShowDailyReward = isAdd;
    Queue(isAdd ? static_cast<lib::qvm::PanelUI*>(PopupDailyReward()) : cachePopupDailyReward.Get(), isAdd,
          PRIORITY_DAILY_REWARD);
}

void ExtraEventManager::AddWellcombackToQueue(bool isAdd) {
    isShowWellcomeBackInNextHome = isAdd;
    WellcomeBack::PopupWellcomeBack* popup = isAdd ? PopupWellcomeBack() : cachePopupWellcomeBack.Get();
    // The gift is handed over before queueing, because the queue may show the popup without coming
    // back here. With no gift chosen, the popup keeps the config it had.
    if (isAdd && popup && wellcomeBackconfig) popup->config = *wellcomeBackconfig;
    Queue(popup, isAdd, PRIORITY_WELLCOME_BACK);
}

void ExtraEventManager::ShowPopupLuckyWheel() {
    if (LuckyWheel::PopupLuckyWheel* popup = PopupLuckyWheel()) popup->SShow();
}

void ExtraEventManager::ShowDailyReward() {
    if (DailyReward::PopupDailyReward* popup = PopupDailyReward()) popup->SShow();
}

void ExtraEventManager::ShowWellcomeBack(const WellcomeBackGift& gift) {
    if (WellcomeBack::PopupWellcomeBack* popup = PopupWellcomeBack()) {
        // The chosen gift wins; the argument is used only when none is held.
        popup->config = wellcomeBackconfig.value_or(gift);
        popup->SShow();
    }
}

// --- lazy screens --------------------------------------------------------------------------

lib::qvm::PanelUI* ExtraEventManager::MakePopup(const std::string& name) {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui || !engine::Templates::Has(name)) return nullptr;
    return gui->Create(name, true);
}

template <typename P>
P* ExtraEventManager::Lazy(engine::Ref<P>& cache, const std::string& name) {
    // Tries the cached popup, then one that already exists elsewhere, and builds from the template
    // last. The cast gives null for a missing panel or one of another type, and a cached null
    // makes the next call try again.
    if (P* live = cache.Get()) return live;
    P* popup = P::gInstance();
    if (!popup) popup = dynamic_cast<P*>(MakePopup(name));
    cache = popup;
    return popup;
}

LuckyWheel::PopupLuckyWheel* ExtraEventManager::PopupLuckyWheel() {
    // Must be worked out before Lazy fills the cache. It is true only when the popup is about to
    // be built, so the coin counter is not given the same popup on each call.
    const bool made = !cachePopupLuckyWheel && !LuckyWheel::PopupLuckyWheel::gInstance();
    LuckyWheel::PopupLuckyWheel* popup = Lazy(cachePopupLuckyWheel, popupLuckyWheel);
    // The coin counter steps aside while the wheel shows.
    if (made && popup)
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(popup);
    return popup;
}

DailyReward::PopupDailyReward* ExtraEventManager::PopupDailyReward() {
    return Lazy(cachePopupDailyReward, popupDailyReward);
}

WellcomeBack::PopupWellcomeBack* ExtraEventManager::PopupWellcomeBack() {
    return Lazy(cachePopupWellcomeBack, popupWellcomeBack);
}

LuckyWheel::LuckyWheelHomeIcon* ExtraEventManager::LuckyWheelHomeIcon() {
    // Once the cached icon is gone, for example after a scene reload, the next call makes a new
    // one on the current home panel.
    if (LuckyWheel::LuckyWheelHomeIcon* live = cacheLuckyWheelHomeIcon.Get()) return live;
    cacheLuckyWheelHomeIcon = MakeIcon<LuckyWheel::LuckyWheelHomeIcon>(luckyWheelHomeIcon, LUCKY_WHEEL_ICON_ORDER);
    return cacheLuckyWheelHomeIcon.Get();
}

DailyReward::DailyRewardHomeIcon* ExtraEventManager::DailyRewardHomeIcon() {
    if (DailyReward::DailyRewardHomeIcon* live = cacheDailyRewardHomeIcon.Get()) return live;
    cacheDailyRewardHomeIcon = MakeIcon<DailyReward::DailyRewardHomeIcon>(dailyRewardHomeIcon, DAILY_REWARD_ICON_ORDER);
    return cacheDailyRewardHomeIcon.Get();
}

// --- the bots' status lines ------------------------------------------------------------------

void ExtraEventManager::SetReportLines() {
    // The handler is looked up whenever the line is built, so the text follows the current state.
    // Without a handler it is just "active=0"; a locked wheel also gives need=0, as LevelNeed is
    // asked only once it is unlocked.
    etc::EventReport::Set(REPORT_WHEEL, [] {
        LuckyWheel::LuckyWheelConfig* wheel = LuckyWheelDataHandler();
        if (!wheel) return std::string("active=0");
        const bool on = wheel->IsUnlock();
        return "active=" + std::to_string(on ? 1 : 0) +
               " spins=" + std::to_string(LuckyWheel::LuckyWheelConfig::Milestone()) +
               " progress=" + std::to_string(LuckyWheel::LuckyWheelConfig::Progress()) +
               " need=" + std::to_string(on ? wheel->LevelNeed() : 0) +
               " super=" + std::to_string(PersistentData::LuckyWheelFirstIAP().Value() ? 1 : 0);
    });
    etc::EventReport::Set(REPORT_DAILY, [] {
        using Daily = DailyReward::DailyRewardDataHandler;
        DailyReward::DailyRewardDataHandler* daily = DailyRewardDataHandler();
        // The count and the free-reward state are static, so they are reported even without a
        // handler; only "unlocked" then falls to 0.
        return "unlocked=" + std::to_string(daily && daily->IsUnlock() ? 1 : 0) +
               " taken=" + std::to_string(Daily::Count()) +
               " free_ready=" + std::to_string(Daily::IsFreeDailyRewardReady() ? 1 : 0);
    });
    // The stored function holds a checked reference instead of a bare this, so if it is called
    // after the manager is gone it reports "days=0" and reads no dead object.
    engine::Ref<ExtraEventManager> self(this);
    etc::EventReport::Set(REPORT_WELCOME, [self] {
        ExtraEventManager* hub = self.Get();
        if (!hub) return std::string("days=0");
        return "days=" + std::to_string(hub->daysAway) + " pending=" + std::to_string(hub->wellcomeBackconfig ? 1 : 0);
    });
}

}  // namespace KRV::ExtraEvent
