/*
 * Joins the mission data handler to the rest of the game through events: progress goes into the
 * handler, and the handler's announcements come back and wait in a queue until home shows. Opening
 * home may start a new period, then queues the intro, checks the icon and empties the queue into
 * the banner. Claims go through here too, so that the handler's changes are written in one batch
 * or booked by the reward popup. The handler is fetched on each use and tested for null, since the
 * user data may not exist yet.
 */
#include "game/nGame/nMissionControl/MissionControlManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlHomeIcon.h"
#include "game/nGame/nMissionControl/MissionControlPopups.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::MissionControl {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using Track = Analytics::AppEventTracker;

// The goal is used twice, inside the text and as the entry's number. A null config gives an empty
// icon name.
nUI::nTween::MissionNotificationData MakeMissionNotification(const MissionConfig* config, int require) {
    return {config ? config->icon : std::string{}, MissionDescription(config, require), static_cast<float>(require)};
}

bool IsHomeShowing() {
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    return home && home->IsShow();
}

void PassMissionNotifications(std::deque<nUI::nTween::MissionNotificationData>& queue) {
    nUI::nTween::TweenManager* tweens = nUI::nTween::TweenManager::instance();
    nUI::nTween::TweenMissionNotification* banner = tweens ? tweens->tweenMissionNotification() : nullptr;
    if (!banner) return;  // kept for a home screen that has its banner
    // Oldest first: each entry is handed over before it is popped, so the banner gets the
    // announcements in the order they came and the queue ends empty.
    while (!queue.empty()) {
        banner->AddNotification(queue.front());
        queue.pop_front();
    }
}

// A second call returns the live manager and leaves `root` untouched. Templates are registered
// before the component is added, so they are ready for whatever it opens.
MissionControlManager* MissionControlManager::Create(engine::GameObject* root) {
    if (MissionControlManager* live = Instance()) return live;
    RegisterTemplates();
    return root->AddComponent<MissionControlManager>();
}

MissionControlDataHandler* MissionControlManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->MissionControl() : nullptr;
}

void MissionControlManager::Awake() {
    // A duplicate stops here, before it registers the report or a listener, so the first manager
    // keeps both.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    etc::EventReport::Set("mission_control", [] { return ReportLine(); });
    ev::EventDispatcher::AddListener(this, &MissionControlManager::OnHomeOpen);
    ev::EventDispatcher::AddListener(this, &MissionControlManager::OnMissionProgress);
    ev::EventDispatcher::AddListener(this, &MissionControlManager::OnMissionControlReset);
    ev::EventDispatcher::AddListener(this, &MissionControlManager::OnMissionControlNoti);
    ev::EventDispatcher::AddListener(this, &MissionControlManager::OnHidePanel);
}

void MissionControlManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here. Without this test it would clear the
    // live manager's instance and its report line.
    if (instance.Get() != this) return;
    instance.Reset();
    etc::EventReport::Clear("mission_control");
    ev::EventDispatcher::RemoveListener(this, &MissionControlManager::OnHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &MissionControlManager::OnMissionProgress);
    ev::EventDispatcher::RemoveListener(this, &MissionControlManager::OnMissionControlReset);
    ev::EventDispatcher::RemoveListener(this, &MissionControlManager::OnMissionControlNoti);
    ev::EventDispatcher::RemoveListener(this, &MissionControlManager::OnHidePanel);
}

// --- screens ----------------------------------------------------------------------------------------------

PopupMissionControl* MissionControlManager::GetPopupMissionControl() {
    // Read before Obtain, which may create the popup. Only a newly made one is added to the coin
    // controller's panels, so later calls do not add it again.
    const bool made = !PopupMissionControl::gInstance();
    PopupMissionControl* popup =
        nUI::nSetting::PopupWidgets::Obtain<PopupMissionControl>(POPUP_TEMPLATE, &RegisterTemplates);
    if (popup && made)
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(popup);
    return popup;
}

PopupMissionControlIntro* MissionControlManager::GetPopupMissionControlIntro() {
    return nUI::nSetting::PopupWidgets::Obtain<PopupMissionControlIntro>(INTRO_TEMPLATE, &RegisterTemplates);
}

MissionControlHomeIcon* MissionControlManager::GetHomeIcon() {
    return MissionScreens::ObtainHomeIcon(cacheHomeIcon, ICON_TEMPLATE);
}

void MissionControlManager::CheckHomeIcon() {
    MissionControlDataHandler* data = DataHandler();
    // No handler counts as no running period.
    MissionScreens::CheckHomeIcon(cacheHomeIcon, ICON_TEMPLATE, data && data->IsActive());
}

void MissionControlManager::ShowPopupMissionControl() {
    if (PopupMissionControl* popup = GetPopupMissionControl()) popup->SShow();
}

void MissionControlManager::ClosePopupMissionControl() {
    // Uses the existing popup rather than GetPopupMissionControl, so that closing never builds one
    // just to hide it.
    if (PopupMissionControl* popup = PopupMissionControl::gInstance()) popup->HHide();
}

void MissionControlManager::PlayAnimCollect(int pointId, engine::Vector3 from) {
    if (PopupMissionControl* popup = PopupMissionControl::gInstance()) popup->FlyPoint(pointId, from);
}

void MissionControlManager::QueueIntro() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // The intro is obtained only when there is a GUI manager to queue it on.
    PopupMissionControlIntro* intro = gui ? GetPopupMissionControlIntro() : nullptr;
    if (intro) gui->PushPanelToQueue(intro, INTRO_PRIORITY);
}

// --- claims -----------------------------------------------------------------------------

bool MissionControlManager::ClaimMission(int stageIdx, int missionIdx) {
    MissionControlDataHandler* data = DataHandler();
    if (!data || !data->IsActive()) return false;
    const MissionControlMission* mission = data->GetMissionData(stageIdx, missionIdx);
    if (!mission) return false;
    // Taken before the claim, so the tracker reports the progress the mission was claimed with,
    // whatever the claim changes.
    const int progress = data->GetMissionProgress(mission->type);
    engine::PlayerPrefs::WriteBatch batch;
    // A refusal leaves before Commit, the chest and the tracking, so a row that is tapped again
    // after its claim is not reported twice.
    if (!data->CollectMission(stageIdx, missionIdx)) return false;
    // Comes after the mission is booked, as the chest depends on the claimed missions, and before
    // Commit, so both reach the saved data together.
    data->TryCollectChest(mission->pointId);
    batch.Commit();
    // The label joins stage index and mission type: for stageIdx 2 it is "2_" followed by the
    // type's name.
    Track::ClaimEventReward(Track::EventsTrack::EVENT_NAME::mission_control,
                            std::to_string(stageIdx) + "_" + std::string(MissionTypeName(mission->type)), progress);
    return true;
}

bool MissionControlManager::ClaimGrandChest() {
    MissionControlDataHandler* data = DataHandler();
    if (!data || grandPending || !data->IsGrandChestCollectable()) return false;
    // Marked only in memory until the claim: a second tap finds nothing, a kill leaves it to claim again.
    grandPending = true;
    // The reward popup may outlive this manager, so the first callback holds a Ref and tests it
    // before it frees the flag. The second books the prize and looks the handler up again instead
    // of keeping a pointer.
    engine::Ref<MissionControlManager> self = this;
    nUI::PopupManager::ShowPopupReward(
        static_cast<int>(nGame::nConfig::TypeChest::RED_PRENIUM), data->GrandReward(), "chest_mission_control",
        [self] {
            if (MissionControlManager* m = self.Get()) m->grandPending = false;
        },
        [] {
            if (MissionControlDataHandler* d = DataHandler()) d->CollectGrandPrize();
        });
    Track::ClaimEventReward(Track::EventsTrack::EVENT_NAME::mission_control, "grand_prize", 0);
    return true;
}

// --- events -----------------------------------------------------------------------------

void MissionControlManager::OnHomeOpen(const ev::EventHomeOpen&) {
    MissionControlDataHandler* data = DataHandler();
    if (!data || !data->IsUnLock()) return;
    // Must come before the IsActive test: after a period has ended the handler is inactive, and
    // this call is what can start the next one. Testing first would return before it.
    data->TryResetEvent();
    if (!data->IsActive()) return;
    // The flag is cleared only when the intro hides, so an intro that was queued but not seen is
    // queued again at the next home opening.
    if (isShowIntroInNextHome) QueueIntro();
    CheckHomeIcon();
    PassNotifications();
}

void MissionControlManager::OnMissionProgress(const ev::EventMissionProgress& e) {
    MissionControlDataHandler* data = DataHandler();
    // Progress made outside a running period is dropped, not saved up for the next one.
    if (!data || !data->IsActive()) return;
    data->AddMissionProgress(e);
    CheckHomeIcon();
}

void MissionControlManager::OnMissionControlReset(const ev::EventMissionControlReset&) {
    // Set even when the intro is queued at once. If the period starts away from home, OnHomeOpen
    // finds the flag and queues it there.
    isShowIntroInNextHome = true;
    if (IsHomeShowing()) QueueIntro();
}

void MissionControlManager::OnHidePanel(const ev::EventHidePanel& e) {
    // Needed before the comparisons: a null panel would equal the instance of a popup not made
    // yet, and would clear the intro flag without the intro having been seen.
    if (!e.lastPanel) return;
    if (e.lastPanel == PopupMissionControlIntro::gInstance())
        isShowIntroInNextHome = false;
    else if (e.lastPanel == PopupMissionControl::gInstance())
        CheckHomeIcon();
}

void MissionControlManager::OnMissionControlNoti(const ev::EventMissionControlNoti& e) {
    MissionControlDataHandler* data = DataHandler();
    if (!data || !data->IsActive()) return;
    // Queued even when home shows, so there is one path to the banner. During a level the entry
    // waits here until OnHomeOpen passes it on.
    notifications.push_back(MakeMissionNotification(data->GetMissionConfig(e.missionType), e.value));
    if (IsHomeShowing()) PassNotifications();
}

void MissionControlManager::PassNotifications() {
    PassMissionNotifications(notifications);
}

std::string MissionControlManager::ReportLine() {
    MissionControlDataHandler* data = DataHandler();
    // Keeps the same five fields in the same order as the full line, so a reader of the report can
    // parse both alike.
    if (!data || !data->IsEnabled()) return "end=- counters=- claimed=0 chests=- grand=0";
    // `claimed` is a count and `chests` a list of ids: four claimed missions print claimed=4,
    // whichever they are.
    return "end=" + MissionPeriod::EndText(PersistentData::MissionControlEnd().Value()) +
           " counters=" + MissionPeriod::CountersText(data->MissionData()) +
           " claimed=" + std::to_string(data->Collected().missionsCollected.size()) +
           " chests=" + MissionPeriod::IdsText(data->Collected().chestCollected) +
           " grand=" + (data->IsCollectedGrandChest() ? "1" : "0");
}

}  // namespace KRV::MissionControl
