/*
 * Shows the saved run on the home screen and opens the quest on a click. CheckVisible is the entry
 * point: it hides or shows the icon, starts the countdown and compares the saved progress with
 * cacheProgress, the step the bar last showed. When they differ, FillBar plays the change and
 * brings cacheProgress up to date.
 */
#include "game/nGame/nIceQuest/IceQuestHomeIcon.h"

#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"

namespace KRV::IceQuest {

using nGame::nData::PersistentData;

namespace {
IceQuestConfig* Data() {
    return IceQuestManager::DataHandler();
}

bool Collected() {
    return PersistentData::IceQuestCollectedReward().Value();
}
}  // namespace

void IceQuestHomeIcon::Awake() {
    engine::Ref<IceQuestHomeIcon> self(this);
    if (lib::qvm::UIButton* b = button.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

void IceQuestHomeIcon::OnDisable() {
    engine::TweenManager::Kill(this);
}

// Until the run is collected this is the run's own time, even if it is lost or complete. -1 means
// there is no data handler, as opposed to 0 for time used up.
float IceQuestHomeIcon::TimeLeft() const {
    IceQuestConfig* data = Data();
    if (!data) return -1;
    // During a run the icon counts the run down; after it, the wait for the next one.
    return Collected() ? data->GetTimeInterval() : data->TimeLeft();
}

// The collected flag is read when the countdown ends, not when the callback is made, so the text
// fits the state at that moment.
std::function<void()> IceQuestHomeIcon::OnTimeEnd() const {
    engine::Ref<engine::Label> label = txtTime;
    return [label] {
        if (engine::Label* l = label.Get())
            l->SetText(nLocalization::LocalizationController::GetText(Collected() ? "Ready" : "Finished"));
    };
}

void IceQuestHomeIcon::SetNoti() {
    if (engine::GameObject* n = noti.Get()) n->SetActive(cacheProgress == IceQuestConfig::STEP && !Collected());
}

void IceQuestHomeIcon::CheckVisible() {
    IceQuestConfig* data = Data();
    if (!data || !data->IsAvailable()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    StartTime();
    const int progress = data->Progress();
    // The first read takes the saved progress as already shown, so starting the app plays no
    // animation.
    if (cacheProgress == -1) cacheProgress = progress;
    SetNoti();
    engine::Image* bar = fillBar.Get();
    if (!bar) return;
    // An eliminated run shows 0, below the 0.15 that stands for no steps; nine steps give 0.85.
    if (PersistentData::IceQuestLose().Value())
        bar->SetFillAmount(0);
    else if (cacheProgress != progress)
        FillBar();
    else
        bar->SetFillAmount(ProgressToFillBar(progress));
}

void IceQuestHomeIcon::FillBar() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    IceQuestConfig* data = Data();
    engine::Image* bar = fillBar.Get();
    // Leaving here keeps cacheProgress old, so a later CheckVisible still finds the step to play.
    if (!gui || !gui->IsOnlyShowHome() || !data || !bar) return;
    bar->SetFillAmount(ProgressToFillBar(cacheProgress));
    // Updated before the tween starts: if OnDisable kills it, the next CheckVisible sets the final
    // fill directly. Going from 2 to 3 steps moves the bar from about 0.31 to 0.38.
    cacheProgress = data->Progress();
    engine::Ref<engine::Image> ref(bar);
    engine::Ref<IceQuestHomeIcon> self(this);
    engine::Tweens::Virtual(
        bar->FillAmount(), ProgressToFillBar(cacheProgress), FILL_TIME,
        [ref](float v) {
            if (engine::Image* b = ref.Get()) b->SetFillAmount(v);
        },
        this)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(FILL_DELAY)
        .OnComplete([self] {
            // The dot waits for the bar: the SetNoti call in CheckVisible still saw the old
            // cacheProgress.
            if (IceQuestHomeIcon* icon = self.Get()) icon->SetNoti();
        });
}

void IceQuestHomeIcon::OnClick() {
    if (IceQuestManager* manager = IceQuestManager::Instance()) manager->ShowIceQuest();
}

}  // namespace KRV::IceQuest
