/*
 * Drives the intro and the missions popup: showing either one restarts its countdown, and hiding
 * stops it. The missions popup sets up its stage pages and chests once, on the first show, then
 * refreshes both on each show. A claim arrives through FlyPoint, which first lets the stages move
 * on and then sends the fly objects to the bar, whose count starts when the first one lands. The
 * scene parts are held as refs and checked before use.
 */
#include "game/nGame/nMissionPursuit/MissionPursuitPopups.h"

#include "game/Tracker/AppEventTracker.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nMissionControl/MissionScreens.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nMissionPursuit/PointFly.h"

namespace KRV::MissionPursuit {

using nGame::nData::PersistentData;
using EVENT = Analytics::AppEventTracker::EventsTrack::EVENT_NAME;

namespace {
// Passed to both countdowns as a function, so the handler is looked up anew at each call; with no
// handler the time left reads 0.
float TimeLeft() {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    return data ? data->TimeLeft() : 0.0f;
}
}  // namespace

// --- the missions popup ------------------------------------------------------------------------------------

void PopupMissionPursuit::Start() {
    // The fly objects are built visible in the window's middle, so they are hidden here until
    // PointFly::Fly switches them on.
    for (const auto& ref : flyItems)
        if (engine::GameObject* item = ref.Get()) item->SetActive(false);
}

void PopupMissionPursuit::Init() {
    if (UIStageAndMission* stages = stageController.Get()) stages->SetupData();
    if (UIMissionChestController* chests = chestController.Get()) chests->SetupData();
    isInited = true;
}

void PopupMissionPursuit::SShow() {
    // Read before the base call, so tracking gets the flag as it stood before the show, whatever
    // the base does with it.
    const bool queued = isAutoShow;
    if (!isInited) Init();
    PopupUI<PopupMissionPursuit>::SShow();
    Refresh();
    Analytics::AppEventTracker::OpenEventPopup(EVENT::mission_pursuit, queued);
}

// The running countdown is stopped before a new one starts, so repeated refreshes while the popup
// is open never leave two routines writing to the same label.
void PopupMissionPursuit::Refresh() {
    if (UIStageAndMission* stages = stageController.Get()) stages->Refresh();
    if (UIMissionChestController* chests = chestController.Get()) chests->Refresh();
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(MissionScreens::Countdown(txtTime, TimeLeft));
}

void PopupMissionPursuit::HHide() {
    PopupUI<PopupMissionPursuit>::HHide();
    if (countdown) StopCoroutine(countdown);
    countdown = {};
    Analytics::AppEventTracker::CloseEventPopup(EVENT::mission_pursuit);
}

void PopupMissionPursuit::FlyPoint(int, engine::Vector3 from, int stageIdx) {
    // The unlock check runs before the bar is looked at, so the tabs can move on even when there
    // is no bar to fly to.
    if (UIStageAndMission* stages = stageController.Get()) stages->CheckUnlock(stageIdx);
    UIMissionChestController* bar = chestController.Get();
    if (!bar) return;
    // The landing comes at least half a second later, when the bar may be gone, so the callback
    // holds a ref and not the pointer.
    engine::Ref<UIMissionChestController> barRef(bar);
    PointFly::Fly(flyItems, from, bar->pointIcon.Get(), [barRef] {
        if (UIMissionChestController* b = barRef.Get()) b->AddPoint(COUNT_TIME);
    });
}

// --- the intro ---------------------------------------------------------------------------------------------

void PopupMissionPursuitIntro::SShow() {
    PopupUI<PopupMissionPursuitIntro>::SShow();
    if (engine::Label* label = txtTimeCounter.Get())
        label->SetText(etc::Utility::ConvertTime(etc::Utility::CountTime(PersistentData::MissionPursuitEnd().Value())));
    // Showing the intro again without a hide in between would otherwise leave the earlier routine
    // running beside the new one.
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(MissionScreens::Countdown(txtTimeCounter, TimeLeft));
}

void PopupMissionPursuitIntro::HHide() {
    if (countdown) StopCoroutine(countdown);
    countdown = {};
    PopupUI<PopupMissionPursuitIntro>::HHide();
}

void PopupMissionPursuitIntro::OnClickStart() {
    // A tap that arrives when the intro is no longer showing is dropped, so a double tap opens the
    // missions popup once. Without a manager the intro still closes.
    if (!IsShow()) return;
    if (MissionPursuitManager* manager = MissionPursuitManager::Instance()) manager->ShowPopupMissionPursuit();
    HHide();
}

}  // namespace KRV::MissionPursuit
