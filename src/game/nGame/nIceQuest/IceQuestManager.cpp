/*
 * Connects level results and home visits to the quest's saved run and its screens. A win or loss
 * goes to the config, and if it counted, isOpenPopupInNextHome is raised; the next home opening
 * turns that flag into a queued panel, and hiding the panel clears it. A click on the icon goes
 * through ShowIceQuest, which picks the screen from the saved state. One instance holds the
 * listeners, and the config is fetched anew for each action because it may not exist yet.
 */
#include "game/nGame/nIceQuest/IceQuestManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nIceQuest/IceQuestHomeIcon.h"
#include "game/nGame/nIceQuest/IceQuestPopups.h"
#include "game/nGame/nIceQuest/PanelIceQuest.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/UILoseEvent.h"

namespace KRV::IceQuest {

using nGame::nData::PersistentData;
using nUI::GUIManager;
namespace ev = nGame::nGameEvent;

namespace {
constexpr const char* REPORT_NAME = "ice_quest";

bool HasName() {
    return !PersistentData::UserName().Value().value_or("").empty();
}
}  // namespace

// A repeated call returns the live manager without registering the templates again. `root` must
// not be null when there is none yet.
IceQuestManager* IceQuestManager::Create(engine::GameObject* root) {
    if (IceQuestManager* live = Instance()) return live;
    PanelIceQuest::RegisterTemplates();
    return root->AddComponent<IceQuestManager>();
}

// The config belongs to UserDataManager; callers borrow the pointer and must check it for null.
IceQuestConfig* IceQuestManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->IceQuest() : nullptr;
}

void IceQuestManager::Awake() {
    // A second manager removes itself before adding listeners, otherwise a win could be counted
    // twice.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    ev::EventDispatcher::AddListener(this, &IceQuestManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &IceQuestManager::OnPlayerWinGame);
    ev::EventDispatcher::AddListener(this, &IceQuestManager::OnLoseGame);
    ev::EventDispatcher::AddListener(this, &IceQuestManager::OnHidePanel);
    // Giving up a level costs a run in progress only.
    nUI::nIngame::UILoseEvent::tests.iceQuestTimeLeft = [] {
        IceQuestConfig* data = DataHandler();
        return data && data->IsRunning();
    };
    etc::EventReport::Set(REPORT_NAME, [] {
        IceQuestConfig* data = DataHandler();
        return data ? data->ReportLine() : std::string("available=0");
    });
}

void IceQuestManager::OnDestroy() {
    // A duplicate that removed itself in Awake ends here too, and must not clear the live
    // manager's hooks and report.
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &IceQuestManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &IceQuestManager::OnPlayerWinGame);
    ev::EventDispatcher::RemoveListener(this, &IceQuestManager::OnLoseGame);
    ev::EventDispatcher::RemoveListener(this, &IceQuestManager::OnHidePanel);
    nUI::nIngame::UILoseEvent::tests.iceQuestTimeLeft = {};
    etc::EventReport::Clear(REPORT_NAME);
}

PanelIceQuest* IceQuestManager::GetPanelIceQuest() {
    if (PanelIceQuest* live = panel.Get()) return live;
    PanelIceQuest* made = GUIManager::ObtainScreen<PanelIceQuest>(PANEL_TEMPLATE);
    if (!made) return nullptr;
    panel = made;
    // Reached only for a newly made panel, so a live one is not added to the coin controller
    // again.
    if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(made);
    return made;
}

PopupIceQuestIntro* IceQuestManager::GetPopupIceQuestIntro() {
    return GUIManager::ObtainScreen<PopupIceQuestIntro>(INTRO_TEMPLATE);
}

PopupIceQuestEnd* IceQuestManager::GetPopupIceQuestEnd() {
    return GUIManager::ObtainScreen<PopupIceQuestEnd>(END_TEMPLATE);
}

PopupIceQuestReward* IceQuestManager::GetPopupIceQuestReward() {
    return GUIManager::ObtainScreen<PopupIceQuestReward>(REWARD_TEMPLATE);
}

// A failed attempt leaves the cache empty, so the next call tries again once the home and the
// template are there.
IceQuestHomeIcon* IceQuestManager::GetHomeIcon() {
    if (IceQuestHomeIcon* live = cacheHomeIcon.Get()) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home || !engine::Templates::Has(ICON_TEMPLATE)) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(ICON_TEMPLATE, true, -1);
    cacheHomeIcon = go ? go->GetComponent<IceQuestHomeIcon>() : nullptr;
    return cacheHomeIcon.Get();
}

// The order of the tests matters: a new run on offer comes first, then a closed run still cooling
// down. What is left goes to the panel, such as a run in progress, a loss not yet seen or a
// finished run with its prize unclaimed.
void IceQuestManager::ShowIceQuest() {
    IceQuestConfig* data = DataHandler();
    if (!data || !data->IsEnabled()) return;
    if (data->IsEventResetable()) {
        if (PopupIceQuestIntro* intro = GetPopupIceQuestIntro()) intro->SShow();
        return;
    }
    if (PersistentData::IceQuestCollectedReward().Value() && data->GetTimeInterval() > 0) {
        if (PopupIceQuestEnd* end = GetPopupIceQuestEnd()) end->SShow();
        return;
    }
    ShowPanelNamed();
}

// The panel needs the player's name for the initial on the avatar: it is asked first when there is none.
void IceQuestManager::ShowPanelNamed() {
    PanelIceQuest* p = GetPanelIceQuest();
    if (!p) return;
    if (HasName()) {
        p->Show();
        return;
    }
    // The name may be entered after the panel is gone, so the callback holds a Ref and checks it.
    engine::Ref<PanelIceQuest> ref(p);
    nUI::PopupManager::ShowPopupRename(nullptr, [ref] {
        if (PanelIceQuest* live = ref.Get()) live->Show();
    });
}

// Saved values are not touched here; the run itself is opened by TryResetEvent. The flag is static
// and outlives a panel, so it is cleared before the panel shows.
void IceQuestManager::StartEvent() {
    PanelIceQuest::IsFoundPlayer = false;
    ShowPanelNamed();
}

void IceQuestManager::CollectReward() {
    if (PopupIceQuestReward* reward = GetPopupIceQuestReward()) reward->SShow();
}

void IceQuestManager::CheckHomeIcon() {
    if (IceQuestHomeIcon* icon = GetHomeIcon()) icon->CheckVisible();
}

void IceQuestManager::AddIceQuestToQueue(bool isAdd) {
    // Set before the GUI check, so a request made without a GUI is kept for the next home opening.
    isOpenPopupInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        if (PanelIceQuest* p = GetPanelIceQuest()) gui->PushPanelToQueue(p, PANEL_PRIORITY);
    } else if (PanelIceQuest* p = panel.Get()) {
        // Uses the cached panel and not GetPanelIceQuest, which would make a panel just to take it
        // off the queue.
        gui->RemoveFromQueue(p);
    }
}

// Raises the flag but does not lower it, so a win or loss still waiting to be shown is kept.
void IceQuestManager::CheckNewEventAvaiable() {
    IceQuestConfig* data = DataHandler();
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (data && data->IsEventResetable() && home && home->IsShow()) isOpenPopupInNextHome = true;
}

void IceQuestManager::ShowAnim() {
    // Raised before the panel opens, so IsShowAnim already answers true while it is being shown.
    isOpenPopupInNextHome = true;
    if (PanelIceQuest* p = GetPanelIceQuest()) p->SShow();
}

void IceQuestManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    IceQuestConfig* data = DataHandler();
    // Tests the unlock and not the open day: on a closed day CheckVisible still has to run to hide
    // the icon, and a result from the day before can still be queued.
    if (!data || !data->IsUnlock()) return;
    CheckHomeIcon();
    // Must come before the queue call, which passes the flag on: false there takes the panel off
    // the queue.
    CheckNewEventAvaiable();
    AddIceQuestToQueue(isOpenPopupInNextHome);
}

void IceQuestManager::OnPlayerWinGame(const ev::EventWinGame&) {
    IceQuestConfig* data = DataHandler();
    if (!data || !data->IsUnlock()) return;
    // A new run is offered at home: the game goes back there for its intro.
    if (data->IsEventResetable()) GameManager::isBackToHome = true;
    // Addpoint refuses when no run is going, so a level won before the intro is accepted adds no
    // step and raises no flag.
    if (data->Addpoint()) isOpenPopupInNextHome = true;
}

// Needs no unlock test, as LoseGame refuses by itself when there is no run with time left.
void IceQuestManager::OnLoseGame(const ev::EventLoseGame&) {
    IceQuestConfig* data = DataHandler();
    if (data && data->LoseGame()) isOpenPopupInNextHome = true;
}

void IceQuestManager::OnHidePanel(const ev::EventHidePanel& e) {
    // The null test comes first because the cached panel may be null too, and two nulls would
    // match.
    if (!e.lastPanel || e.lastPanel != panel.Get()) return;
    AddIceQuestToQueue(false);
    // The elimination has been seen: the run is closed and the cool-down starts.
    IceQuestConfig* data = DataHandler();
    // Only a loss is closed here; a finished run stays open until its prize is claimed. Without
    // the collected test, each later hiding of the panel would save a new wait time and start the
    // cool-down over.
    if (data && PersistentData::IceQuestLose().Value() && !PersistentData::IceQuestCollectedReward().Value())
        data->OnCollectRewardComplete();
}

}  // namespace KRV::IceQuest
