/*
 * Ties the streak's saved data to game events, the home screen and the reward popup. Wins and
 * losses change the data; a home visit refreshes the icon, offers leftover chests and puts the
 * streak popup in the queue or takes it out. Chests are paid through ShowPopupReward, where one
 * callback books the claim and, for a milestone, another refreshes the views. Popup and icon are
 * made on demand and held by Ref, so after a scene reload the next use builds new ones. Create has
 * to run first, since it registers their templates.
 */
#include "game/nGame/nWinStreak/WinstreakManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nWinStreak/PopupWinStreak.h"
#include "game/nGame/nWinStreak/WinStreakHomeIcon.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nReward/PopupReward.h"

namespace KRV::Winstreak {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using EVENT = Analytics::AppEventTracker::EventsTrack::EVENT_NAME;

namespace {
constexpr const char* REPORT_NAME = "win_streak";

// One grant at a time: while the reward popup shows a chest, a second tap or home visit pays nothing.
bool RewardPopupBusy() {
    nUI::nReward::PopupReward* reward = nUI::nReward::PopupReward::gInstance();
    return reward && reward->IsShow();
}

// A plain function that looks the handler up at each call, so the hooks it is given to hold no
// pointer to a manager. Without loaded data it answers false.
bool Active() {
    WinStreakConfig* data = WinstreakManager::DataHandler();
    return data && data->IsActive();
}
}  // namespace

WinstreakManager* WinstreakManager::Create(engine::GameObject* root) {
    // A repeated call returns the live manager and ignores the root passed in.
    if (WinstreakManager* live = Instance()) return live;
    PopupWinStreak::RegisterTemplates();
    WinStreakHomeIcon::RegisterTemplate();
    return root->AddComponent<WinstreakManager>();
}

WinStreakConfig* WinstreakManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->WinStreak() : nullptr;
}

void WinstreakManager::Awake() {
    // A second manager removes itself before it registers anything; otherwise each win would be
    // counted twice.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    // Each listener, hook and report set from here on is taken back in OnDestroy, so an addition
    // needs its counterpart there.
    ev::EventDispatcher::AddListener(this, &WinstreakManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &WinstreakManager::OnPlayerWinGame);
    ev::EventDispatcher::AddListener(this, &WinstreakManager::OnWinStreakReset);
    ev::EventDispatcher::AddListener(this, &WinstreakManager::OnLoseGame);
    ev::EventDispatcher::AddListener(this, &WinstreakManager::OnHidePanel);
    nUI::nPopup::LevelEndHooks::isWinStreakActive = Active;
    nUI::nIngame::UILoseEvent::tests.winStreakActive = Active;
    etc::EventReport::Set(REPORT_NAME, [] {
        WinStreakConfig* data = DataHandler();
        return data ? data->ReportLine() : std::string("active=0");
    });
}

void WinstreakManager::OnDestroy() {
    // A rejected duplicate ends here too. Without this test its destruction would clear the live
    // manager's hooks and instance.
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &WinstreakManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &WinstreakManager::OnPlayerWinGame);
    ev::EventDispatcher::RemoveListener(this, &WinstreakManager::OnWinStreakReset);
    ev::EventDispatcher::RemoveListener(this, &WinstreakManager::OnLoseGame);
    ev::EventDispatcher::RemoveListener(this, &WinstreakManager::OnHidePanel);
    nUI::nPopup::LevelEndHooks::isWinStreakActive = {};
    nUI::nIngame::UILoseEvent::tests.winStreakActive = {};
    etc::EventReport::Clear(REPORT_NAME);
}

PopupWinStreak* WinstreakManager::GetPopupWinStreak() {
    if (PopupWinStreak* live = popup.Get()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui || !engine::Templates::Has(POPUP_TEMPLATE)) return nullptr;
    // A failed creation caches nothing, so the next call tries again. Callers must handle null.
    auto* made = dynamic_cast<PopupWinStreak*>(gui->Create(POPUP_TEMPLATE, true));
    if (!made) return nullptr;
    popup = made;
    if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(made);
    return made;
}

WinStreakHomeIcon* WinstreakManager::GetHomeIcon() {
    if (WinStreakHomeIcon* live = cacheHomeIcon.Get()) return live;
    // The icon needs an open home to live in. Before that the result is null and UpdateHomeIcon
    // does nothing.
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home || !engine::Templates::Has(ICON_TEMPLATE)) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(ICON_TEMPLATE, true, -1);
    cacheHomeIcon = go ? go->GetComponent<WinStreakHomeIcon>() : nullptr;
    return cacheHomeIcon.Get();
}

void WinstreakManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    WinStreakConfig* data = DataHandler();
    if (!data || !data->IsEnabled()) return;
    const bool viewable = data->IsAbleViewPopup();
    // Only a viewable or previewed event may create the icon. Otherwise just an existing one is
    // touched, so none is built merely to be hidden.
    if (viewable || data->IsPreview())
        UpdateHomeIcon();
    else if (WinStreakHomeIcon* icon = cacheHomeIcon.Get())
        icon->InitButton();  // hides it
    // Leftovers are saved, so they go out at the first home visit after the reset whatever the day.
    QuickCollectRewardEndEvent();
    if (!viewable) return;
    // The daily showing is used up only when the streak has not fallen below the one the popup
    // last animated to. With 5 animated and a streak of 2, the day's flag stays set for a later
    // visit.
    if (PersistentData::ShowWinStreakToday().Value() && PersistentData::WinStreak().Value() >= prevWinStreak) {
        PersistentData::ShowWinStreakToday().SetValue(false);
        isOpenPopupInNextHome = true;
    }
    // Runs with false as well, which takes a popup left in the queue back out.
    AddWinstreakToQueue(isOpenPopupInNextHome);
}

void WinstreakManager::OnPlayerWinGame(const ev::EventWinGame& e) {
    WinStreakConfig* data = DataHandler();
    if (!data || !data->IsActive()) return;
    // The point is added before ReachTarget is asked, so the win that completes a milestone
    // already sends the player home.
    data->AddPoint(1);
    // The win on the unlock level introduces the event: the popup is due at the next home visit,
    // and the player is sent there.
    if (e.levelId == data->LevelUnlock) {
        isOpenPopupInNextHome = true;
        GameManager::isBackToHome = true;
    }
    if (data->ReachTarget()) GameManager::isBackToHome = true;
}

void WinstreakManager::OnWinStreakReset(const ev::EventWinStreakReset&) {
    // Zero, not the icon's initial -1: from 0 the first win of the new period plays a gain of 1,
    // while -1 would swallow it as a baseline.
    prevWinStreak = 0;
    prevMaxWinStreak = 0;
    WinStreakHomeIcon::prevWinStreak = 0;
}

void WinstreakManager::OnLoseGame(const ev::EventLoseGame&) {
    if (WinStreakConfig* data = DataHandler()) data->LoseGame();
}

void WinstreakManager::OnHidePanel(const ev::EventHidePanel& e) {
    // The null test matters: with no popup made, popup.Get() is null too, and an event without a
    // panel would match it.
    if (!e.lastPanel || e.lastPanel != popup.Get()) return;
    AddWinstreakToQueue(false);
    UpdateHomeIcon();
}

void WinstreakManager::AddWinstreakToQueue(bool isAdd) {
    // The flag is kept even when there is no GUI to queue in. Adding may build the popup, while
    // removing only looks at one that exists.
    isOpenPopupInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        if (PopupWinStreak* p = GetPopupWinStreak()) gui->PushPanelToQueue(p, POPUP_PRIORITY);
    } else if (PopupWinStreak* p = popup.Get()) {
        gui->RemoveFromQueue(p);
    }
}

void WinstreakManager::QuickCollectRewardEndEvent() {
    WinStreakConfig* data = DataHandler();
    if (!data || RewardPopupBusy()) return;
    // Null means nothing is left over. The chests are marked collected only in the callback, so if
    // it never runs they are offered again at a later home visit.
    auto rewards = data->GetLastEventRewards();
    if (!rewards) return;
    Analytics::AppEventTracker::ClaimEventReward(EVENT::win_streak, "win_streak_end_reward",
                                                 PersistentData::WinStreakMax().Value());
    nUI::PopupManager::ShowPopupReward(-1, *rewards, PLACEMENT, {}, [] {
        if (WinStreakConfig* d = DataHandler()) d->CollectedLastEventRewards();
    });
}

void WinstreakManager::UpdateHomeIcon() {
    if (WinStreakHomeIcon* icon = GetHomeIcon()) icon->InitButton();
}

void WinstreakManager::ShowPopupWinStreak() {
    if (PopupWinStreak* p = GetPopupWinStreak()) p->SShow();
}

void WinstreakManager::HidePopupWinStreak() {
    if (PopupWinStreak* p = popup.Get(); p && p->IsShow()) p->HHide();
}

bool WinstreakManager::ClaimMilestone(const WinStreakConfig::Data& milestone) {
    WinStreakConfig* data = DataHandler();
    // A quick second tap finds the reward popup showing and gets false, as does a milestone whose
    // claim is already booked.
    if (!data || data->IsClaimed(milestone) || RewardPopupBusy()) return false;
    engine::Ref<WinstreakManager> self(this);
    // The callback runs after this call has returned, so it keeps its own copy instead of the
    // caller's reference.
    const WinStreakConfig::Data booked = milestone;
    Analytics::AppEventTracker::ClaimEventReward(EVENT::win_streak, std::to_string(milestone.id),
                                                 PersistentData::WinStreakMax().Value());
    nUI::PopupManager::ShowPopupReward(
        static_cast<int>(milestone.chestType), milestone.Rewards(), PLACEMENT,
        [self] {
            WinstreakManager* m = self.Get();
            if (!m) return;
            WinStreakConfig* d = DataHandler();
            if (PopupWinStreak* p = m->popup.Get()) p->RefreshRows();
            // The whole ladder claimed at the top: this period is done, a new one starts now.
            if (d && d->OpenAllChest()) {
                // The popup is closed before the data is reset, so it does not stand open over a
                // ladder that is being emptied.
                m->HidePopupWinStreak();
                d->ResetData();
            }
            // Comes last, so the icon shows the state after a possible reset and not the finished
            // ladder.
            m->UpdateHomeIcon();
        },
        [booked] {
            // Needs no manager, so the claim is booked even if this one has been destroyed
            // meanwhile.
            if (WinStreakConfig* d = DataHandler()) d->MarkClaimed(booked);
        });
    return true;
}

}  // namespace KRV::Winstreak
