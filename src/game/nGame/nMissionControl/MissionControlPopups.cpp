/*
 * Runs the two popups and the flight of a claimed mission's mark. The missions popup sets up its
 * stages and chest bar on the first opening and refreshes them on each one, and both popups
 * restart their countdown coroutine when shown and drop it when hidden. A flight takes its slot
 * from the chest at the start, then bursts, jumps and lights that slot on landing. Its callbacks
 * can run after the popup is gone, so they work through Refs.
 */
#include "game/nGame/nMissionControl/MissionControlPopups.h"

#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionScreens.h"

namespace KRV::MissionControl {

using nGame::nData::PersistentData;
using EVENT = Analytics::AppEventTracker::EventsTrack::EVENT_NAME;

namespace {
MissionControlDataHandler* Data() {
    return MissionControlManager::DataHandler();
}

// Handed to Countdown as a function, so the time can be read again while the coroutine runs. No
// handler reads as no time left.
float TimeLeft() {
    MissionControlDataHandler* data = Data();
    return data ? data->TimeLeft() : 0.0f;
}
}  // namespace

// --- the missions popup ------------------------------------------------------------------------------------

void PopupMissionControl::Start() {
    // This item serves as the model and the parent marker for flying marks and is not itself
    // shown.
    if (engine::GameObject* fly = flyItem.Get()) fly->SetActive(false);
}

void PopupMissionControl::Init() {
    if (UIStageAndMission* stages = stageController.Get()) stages->SetupData();
    if (UIMissionChestController* chests = chestController.Get()) chests->SetupData();
    isInited = true;
}

void PopupMissionControl::SShow() {
    // Read before the base SShow, so the tracker gets the value the popup was opened with even if
    // showing changes it.
    const bool queued = isAutoShow;
    if (!isInited) Init();
    PopupUI<PopupMissionControl>::SShow();
    Refresh();
    Analytics::AppEventTracker::OpenEventPopup(EVENT::mission_control, queued);
}

void PopupMissionControl::Refresh() {
    if (UIStageAndMission* stages = stageController.Get()) stages->Refresh();
    if (UIMissionChestController* chests = chestController.Get()) chests->Refresh();
    // Refresh may be called while the popup is open. Without the stop, two coroutines would write
    // the same label.
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(MissionScreens::Countdown(txtTime, TimeLeft));
}

void PopupMissionControl::HHide() {
    PopupUI<PopupMissionControl>::HHide();
    if (countdown) StopCoroutine(countdown);
    countdown = {};
    Analytics::AppEventTracker::CloseEventPopup(EVENT::mission_control);
}

// Finds the marks by name among the model's siblings, so marks must keep the model's name and
// parent. With the hidden model and two marks in the air it returns 2; with no model, 0.
int PopupMissionControl::Flying() const {
    const engine::GameObject* templateItem = flyItem.Get();
    const engine::Transform* layer = templateItem ? templateItem->GetTransform()->Parent() : nullptr;
    int n = 0;
    if (layer)
        for (const engine::Transform* child : layer->Children())
            if (child->GetGameObject() != templateItem && child->GetGameObject()->ActiveSelf() &&
                child->GetGameObject()->Name() == templateItem->Name())
                ++n;
    return n;
}

void PopupMissionControl::FlyPoint(int pointId, engine::Vector3 from) {
    engine::GameObject* templateItem = flyItem.Get();
    UIMissionChestController* bar = chestController.Get();
    UIMissionChest* chest = bar ? bar->Chest(pointId) : nullptr;
    // Without a model or a chest for this id there is no flight, and the chest's slot is not taken
    // either.
    if (!templateItem || !chest) return;
    engine::GameObject* mark = engine::Templates::Instantiate(MissionControlManager::FLY_TEMPLATE,
                                                              templateItem->GetTransform()->Parent()->GetGameObject());
    if (!mark) return;
    if (auto* image = mark->GetComponent<engine::Image>()) image->sprite = chest->config.pointIcon;
    engine::Transform* t = mark->GetTransform();
    t->SetPosition(from);
    mark->SetActive(true);
    // Taken now rather than at landing, so this mark's slot and target stay fixed while other
    // marks are in the air.
    const auto [slot, target] = chest->CollectPoint();

    engine::RectTransform* rect = mark->GetRectTransform();
    const engine::Vector2 burst{engine::Random::Range(-SPREAD, SPREAD), engine::Random::Range(-SPREAD, SPREAD)};
    // Burst and punch run side by side for 0.2 s, then the jump waits another 0.2 s, so the mark
    // leaves for its chest about 0.4 s after it appears. The burst moves it by up to 50 units on
    // each axis.
    engine::Tweens::AnchorPos(rect, rect->anchoredPosition + burst, 0.2f).SetEase(engine::Ease::InOutSine);
    engine::Ref<engine::GameObject> markRef(mark);
    engine::Ref<UIMissionChest> chestRef(chest);
    engine::Ref<UIMissionChestController> barRef(bar);
    // Plain copies, because C++17 does not let a lambda capture structured bindings.
    const int landSlot = slot;
    const engine::Vector3 landAt = target;
    engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1)
        .OnComplete([markRef, chestRef, barRef, landSlot, landAt] {
            engine::GameObject* m = markRef.Get();
            if (!m) return;
            engine::Transform* mt = m->GetTransform();
            engine::Tweens::Scale(mt, 0.2f, 0.9f).SetDelay(0.2f);
            MissionScreens::Jump(mt, landAt, 2, 1).SetDelay(0.2f).OnComplete([markRef, chestRef, barRef, landSlot] {
                // On landing the slot is lit first, then the claim button is checked, then the
                // mark is removed. Each object is tested by itself, so a missing chest does not
                // leave the mark behind.
                if (UIMissionChest* c = chestRef.Get())
                    c->ShowCollectPoint(landSlot, barRef ? barRef->GetGameObject() : nullptr);
                if (UIMissionChestController* b = barRef.Get()) b->ShowClaimBtn();
                if (engine::GameObject* done = markRef.Get()) engine::Destroy(done);
            });
        });
}

// --- the intro ---------------------------------------------------------------------------------------------

void PopupMissionControlIntro::SShow() {
    PopupUI<PopupMissionControlIntro>::SShow();
    // Filled at once from the saved end time, so the label does not show old text before the
    // coroutine writes it.
    if (engine::Label* label = txtTimeCounter.Get())
        label->SetText(etc::Utility::ConvertTime(etc::Utility::CountTime(PersistentData::MissionControlEnd().Value())));
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(MissionScreens::Countdown(txtTimeCounter, TimeLeft));
}

void PopupMissionControlIntro::HHide() {
    if (countdown) StopCoroutine(countdown);
    countdown = {};
    PopupUI<PopupMissionControlIntro>::HHide();
}

void PopupMissionControlIntro::OnClickStart() {
    // Ignores a tap on an intro that is not showing, which would otherwise open the missions popup
    // again. Past this test the intro hides even when there is no manager.
    if (!IsShow()) return;
    if (MissionControlManager* manager = MissionControlManager::Instance()) manager->ShowPopupMissionControl();
    HHide();
}

}  // namespace KRV::MissionControl
