/*
 * Connects game events, the mission pursuit data and its screens through one live manager. Wins,
 * losses and progress go to the data handler, whose notices come back as events and wait in a list
 * until the home is showing. Mission claims are recorded at once, while a chest is first marked
 * pending, then shown in a reward popup after a delay, and recorded from that popup's callback.
 * The pending set and the intro flag live in the manager, so they do not depend on a popup staying
 * open.
 */
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitHomeIcon.h"
#include "game/nGame/nMissionPursuit/MissionPursuitPopups.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::MissionPursuit {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using Track = Analytics::AppEventTracker;

// Returns the live manager if there is one, so repeated calls do not add another. Otherwise root
// must not be null, and the templates are registered before the component is added.
MissionPursuitManager* MissionPursuitManager::Create(engine::GameObject* root) {
    if (MissionPursuitManager* live = Instance()) return live;
    RegisterTemplates();
    return root->AddComponent<MissionPursuitManager>();
}

MissionPursuitDataHandler* MissionPursuitManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->MissionPursuit() : nullptr;
}

void MissionPursuitManager::Awake() {
    // A second copy removes itself before it takes the instance or adds listeners, so events are
    // not handled twice.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    etc::EventReport::Set("mission_pursuit", [] { return ReportLine(); });
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnHomeOpen);
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnMissionProgress);
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnWinGame);
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnLoseGame);
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnMissionPursuitReset);
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnMissionPursuitNoti);
    ev::EventDispatcher::AddListener(this, &MissionPursuitManager::OnHidePanel);
}

void MissionPursuitManager::OnDestroy() {
    // A duplicate destroyed by Awake stops here; going on would clear the live manager's instance
    // and report. Each listener added in Awake needs its matching removal below.
    if (instance.Get() != this) return;
    instance.Reset();
    etc::EventReport::Clear("mission_pursuit");
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnMissionProgress);
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnWinGame);
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnLoseGame);
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnMissionPursuitReset);
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnMissionPursuitNoti);
    ev::EventDispatcher::RemoveListener(this, &MissionPursuitManager::OnHidePanel);
}

// --- screens ----------------------------------------------------------------------------------------------

PopupMissionPursuit* MissionPursuitManager::GetPopupMissionPursuit() {
    // Has to be read before Obtain, which may create the popup. It makes the coin controller get
    // each new popup once, not at every call.
    const bool made = !PopupMissionPursuit::gInstance();
    PopupMissionPursuit* popup =
        nUI::nSetting::PopupWidgets::Obtain<PopupMissionPursuit>(POPUP_TEMPLATE, &RegisterTemplates);
    if (popup && made)
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(popup);
    return popup;
}

PopupMissionPursuitIntro* MissionPursuitManager::GetPopupMissionPursuitIntro() {
    return nUI::nSetting::PopupWidgets::Obtain<PopupMissionPursuitIntro>(INTRO_TEMPLATE, &RegisterTemplates);
}

MissionPursuitHomeIcon* MissionPursuitManager::GetHomeIcon() {
    return MissionScreens::ObtainHomeIcon(cacheHomeIcon, ICON_TEMPLATE);
}

void MissionPursuitManager::CheckHomeIcon() {
    MissionPursuitDataHandler* data = DataHandler();
    MissionScreens::CheckHomeIcon(cacheHomeIcon, ICON_TEMPLATE, data && data->IsActive());
}

void MissionPursuitManager::ShowPopupMissionPursuit() {
    if (PopupMissionPursuit* popup = GetPopupMissionPursuit()) popup->SShow();
}

void MissionPursuitManager::ClosePopupMissionPursuit() {
    // Uses the existing instance instead of the getter, so closing does not build a popup just to
    // hide it.
    if (PopupMissionPursuit* popup = PopupMissionPursuit::gInstance()) popup->HHide();
}

void MissionPursuitManager::PlayAnimCollect(int point, engine::Vector3 from, int stageIdx) {
    // With no popup built there is nothing to animate; the claim itself does not depend on this
    // call.
    if (PopupMissionPursuit* popup = PopupMissionPursuit::gInstance()) popup->FlyPoint(point, from, stageIdx);
}

void MissionPursuitManager::QueueIntro() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // The intro is not built when there is no GUI manager to queue it.
    PopupMissionPursuitIntro* intro = gui ? GetPopupMissionPursuitIntro() : nullptr;
    if (intro) gui->PushPanelToQueue(intro, INTRO_PRIORITY);
}

// --- claims -----------------------------------------------------------------------------

bool MissionPursuitManager::ClaimMission(int stageIdx, int missionIdx) {
    MissionPursuitDataHandler* data = DataHandler();
    if (!data || !data->IsActive()) return false;
    const MissionPursuitMission* mission = data->GetMissionData(stageIdx, missionIdx);
    if (!mission) return false;
    // Read before the claim, so the tracker reports the progress the claim was made with.
    const int progress = data->GetRowProgress(*mission);
    // CollectMission makes the final decision, and a refusal sends nothing to the tracker. An
    // accepted claim is labelled with the stage index and the type name, so one in stage 2 starts
    // with "2_".
    if (!data->CollectMission(stageIdx, missionIdx, data->GetMissionPoint(stageIdx, missionIdx))) return false;
    Track::ClaimEventReward(Track::EventsTrack::EVENT_NAME::mission_pursuit,
                            std::to_string(stageIdx) + "_" + std::string(MissionTypeName(mission->type)), progress);
    return true;
}

// A pending chest already counts as opened, although its claim is not saved yet. This covers the
// delay and the time the reward popup is up.
bool MissionPursuitManager::IsChestOpened(int chestId) const {
    MissionPursuitDataHandler* data = DataHandler();
    return pendingChests.count(chestId) > 0 || (data && data->IsChestCollected(chestId));
}

bool MissionPursuitManager::OpenChest(int chestId) {
    MissionPursuitDataHandler* data = DataHandler();
    // The pending test turns away a second tap during the wait, when the saved data still calls
    // the chest claimable.
    if (!data || pendingChests.count(chestId) || !data->IsChestClaimable(chestId)) return false;
    pendingChests.insert(chestId);
    // The wait belongs to the manager, which outlives the popup that asked.
    engine::Runtime::Get().ScheduleWallTimer(CHEST_POPUP_DELAY, [chestId] {
        // Only the id is captured and the manager is looked up again when the timer fires, so a
        // manager destroyed meanwhile is not touched.
        if (MissionPursuitManager* m = Instance()) m->ShowChestReward(chestId);
    });
    return true;
}

void MissionPursuitManager::ShowChestReward(int chestId) {
    MissionPursuitDataHandler* data = DataHandler();
    const MissionPursuitChest* chest = data ? data->GetChestConfig(chestId) : nullptr;
    if (!chest) {
        // Without this the chest would stay pending and look opened, with no popup to release it.
        pendingChests.erase(chestId);
        return;
    }
    // The two callbacks do separate jobs: the first ends the pending state, the second records the
    // chest as collected. If the second does not run, the saved record is left unchanged and the
    // chest can be claimed again. Both look up their target when called instead of holding a
    // pointer.
    nUI::PopupManager::ShowPopupReward(
        static_cast<int>(chest->typeChest), chest->rewards, "mission_pursuit_chest",
        [chestId] {
            if (MissionPursuitManager* m = Instance()) m->pendingChests.erase(chestId);
        },
        [chestId] {
            if (MissionPursuitDataHandler* d = DataHandler()) d->CollectChest(chestId);
        });
}

// --- events -----------------------------------------------------------------------------

void MissionPursuitManager::OnHomeOpen(const ev::EventHomeOpen&) {
    MissionPursuitDataHandler* data = DataHandler();
    if (!data || !data->IsUnLock()) return;
    // The period is brought up to date first, so the active check, the intro and the icon below
    // work from its current state.
    data->TryResetEvent();
    if (!data->IsActive()) return;
    if (isShowIntroInNextHome) QueueIntro();
    CheckHomeIcon();
    PassNotifications();
}

void MissionPursuitManager::OnMissionProgress(const ev::EventMissionProgress& e) {
    MissionPursuitDataHandler* data = DataHandler();
    if (!data || !data->IsActive()) return;
    data->AddMissionProgress(e);
    // Rechecks the icon after the counters have changed.
    CheckHomeIcon();
}

void MissionPursuitManager::OnWinGame(const ev::EventWinGame& e) {
    if (MissionPursuitDataHandler* data = DataHandler()) data->WinGame(e.levelId);
}

void MissionPursuitManager::OnLoseGame(const ev::EventLoseGame&) {
    if (MissionPursuitDataHandler* data = DataHandler()) data->LoseGame();
}

void MissionPursuitManager::OnMissionPursuitReset(const ev::EventMissionPursuitReset&) {
    // The flag stays set until the intro is hidden, so if the home is not showing now, the intro
    // is queued when it next opens with the period active.
    isShowIntroInNextHome = true;
    if (MissionControl::IsHomeShowing()) QueueIntro();
}

void MissionPursuitManager::OnHidePanel(const ev::EventHidePanel& e) {
    // Besides guarding against an empty event, this keeps a null panel from matching a popup that
    // does not exist, since gInstance would be null too.
    if (!e.lastPanel) return;
    if (e.lastPanel == PopupMissionPursuitIntro::gInstance())
        isShowIntroInNextHome = false;
    else if (e.lastPanel == PopupMissionPursuit::gInstance())
        CheckHomeIcon();
}

void MissionPursuitManager::OnMissionPursuitNoti(const ev::EventMissionPursuitNoti& e) {
    MissionPursuitDataHandler* data = DataHandler();
    if (!data || !data->IsActive()) return;
    // The value is the goal that was crossed, as CheckNoti sends it, not the current counter. Away
    // from the home the notice stays in the list until OnHomeOpen passes it on.
    notifications.push_back(MissionControl::MakeMissionNotification(data->GetMissionConfig(e.missionType), e.value));
    if (MissionControl::IsHomeShowing()) PassNotifications();
}

void MissionPursuitManager::PassNotifications() {
    MissionControl::PassMissionNotifications(notifications);
}

std::string MissionPursuitManager::ReportLine() {
    MissionPursuitDataHandler* data = DataHandler();
    // Uses the same keys as the full line below, so the report keeps one shape when the feature is
    // off.
    if (!data || !data->IsEnabled()) return "end=- counters=- points=0 best=0 chests=-";
    return "end=" + MissionPeriod::EndText(PersistentData::MissionPursuitEnd().Value()) +
           " counters=" + MissionPeriod::CountersText(data->MissionData()) +
           " points=" + std::to_string(data->Collected().pointGained) +
           " best=" + std::to_string(data->MaxWinstreak()) +
           " chests=" + MissionPeriod::IdsText(data->Collected().chestCollected);
}

}  // namespace KRV::MissionPursuit
