/*
 * Keeps the player's lives: it refills them over time, spends them on lost levels and shows both
 * the count and the countdown. Start restores the countdown from saved data, through offline
 * catch-up on the first load or a plain read on later ones, then runs a once-a-second coroutine
 * that turns each finished countdown into a life. The saved counter and the saved time belong
 * together, because catch-up subtracts the time away from the counter. A lost level goes through
 * DecreaseLive, which in most cases ends in a scene reload, and the next Start picks the countdown
 * up again.
 */
#include "game/nGame/nController/LiveController.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/Ads/AdsManager.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nNotification/NotificationHooks.h"
#include "game/nUI/PopupManager.h"

namespace nGame::nController {

using engine::GameObject;
using nData::PersistentData;
using nGameEvent::EventDispatcher;
using nNotification::NotificationHooks;

namespace {
void SaveNow() {
    PersistentData::LastActiveTime().SetValue(PersistentData::TimeText(etc::DateTimeText::UtcNow()));
}
}  // namespace

void LiveController::Start() {
    EventDispatcher::AddListener(this, &LiveController::OnGetHeartUnlimited);
    EventDispatcher::AddListener(this, &LiveController::OnResetBattlePass);
    listening = true;
    // The hook is a stored callback that can outlive this object, so it holds a Ref and answers
    // with no value once the controller is gone.
    engine::Ref<LiveController> self = this;
    NotificationHooks::LiveWaitTime = [self]() -> std::optional<int> {
        if (!self) return std::nullopt;
        return self->waitTime;
    };
    // Either path sets waitTime and maxLive, which the countdown started below works on.
    if (GameManager::isFirstLoad)
        CheckLive(false);
    else
        LoadLive(false);
    StartTimeCounter();
}

void LiveController::OnDestroy() {
    // The copy that listened stops, whatever the instance reads now: a scene reload
    // destroys it after its handle already reads as gone, and a listener left behind
    // would call into freed memory at the next unlimited-lives grant.
    if (listening) {
        listening = false;
        // The bus may have been cleared already when the whole game goes down.
        if (EventDispatcher::ListenerCount<nGameEvent::EventGetHeartUnlimited>())
            EventDispatcher::RemoveListener(this, &LiveController::OnGetHeartUnlimited);
        if (EventDispatcher::ListenerCount<nGameEvent::EventResetBattlePass>())
            EventDispatcher::RemoveListener(this, &LiveController::OnResetBattlePass);
    }
    // The hook may already belong to the current instance, so another copy must not clear it.
    if (gInstance() != this) return;  // a second copy that removed itself
    NotificationHooks::LiveWaitTime = nullptr;
}

void LiveController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveCounter();
        return;
    }
    GameLog::Log("CheckLive");
    CheckLive(false);
}

void LiveController::OnApplicationQuit() {
    SaveCounter();
}

void LiveController::SaveCounter() {
    // Counter and time are saved as a pair: CheckLive takes the seconds since the saved time away
    // from this counter.
    PersistentData::LiveCounter().SetValue(waitTime);
    SaveNow();
}

void LiveController::OnGetHeartUnlimited(const nGameEvent::EventGetHeartUnlimited&) {
    // The countdown may have ended at full lives; it has to run again to show the unlimited time
    // left.
    LoadLive(false);
    StartTimeCounter();
}

void LiveController::OnResetBattlePass(const nGameEvent::EventResetBattlePass&) {
    LoadLive(false);
}

void LiveController::ShowFull() {
    if (engine::Label* t = txtTime.Get()) t->SetText(nLocalization::LocalizationController::GetText("FULL"));
}

void LiveController::ShowCount() {
    if (engine::Label* t = txtLive.Get()) t->SetText(std::to_string(PersistentData::Live().Value()));
    if (GameObject* badge = goLiveUnlimited.Get()) badge->SetActive(PersistentData::IsLiveUnlimited());
}

// At full lives the countdown is parked at its full length. Below that, isResetCounter begins a
// new one after a life was earned, and otherwise the saved one resumes.
void LiveController::LoadLive(bool isResetCounter) {
    maxLive = PersistentData::LiveMax().Value();
    if (PersistentData::Live().Value() >= maxLive) {
        ShowFull();
        waitTime = TIME_WAIT_PER_LIVE;
        SaveNow();
    } else if (isResetCounter) {
        waitTime = TIME_WAIT_PER_LIVE;
        PersistentData::LiveCounter().SetValue(TIME_WAIT_PER_LIVE);
    } else {
        waitTime = PersistentData::LiveCounter().Value();
    }
    ShowCount();
}

void LiveController::CheckLive(bool isShow) {
    maxLive = PersistentData::LiveMax().Value();
    if (isShow && PersistentData::Live().Value() <= 0) nUI::PopupManager::ShowPopupOutOfLive();
    // Negative once the time away has outlasted the countdown that was running.
    int remain =
        PersistentData::LiveCounter().Value() - etc::Utility::Offline(PersistentData::LastActiveTime().Value());
    if (remain >= 0) {
        if (isShow) return;
        // More than a full countdown left means the clock was set back since the
        // save: count one full life from here rather than longer.
        waitTime = std::min(remain, TIME_WAIT_PER_LIVE);
    } else {
        // The countdown that ran out gives one life and each further 1800 seconds another. With
        // 600 saved and 3000 seconds away, over is 2400: 2 lives are earned, 600 seconds count
        // towards the next, and waitTime becomes 1200.
        const int over = -remain;
        const int earned = 1 + over / TIME_WAIT_PER_LIVE;
        const int lives = PersistentData::Live().Value() + earned;
        PersistentData::Live().SetValue(std::min(lives, maxLive));
        if (lives < maxLive) waitTime = TIME_WAIT_PER_LIVE - over % TIME_WAIT_PER_LIVE;
        if (isShow) return;
    }
    if (PersistentData::Live().Value() >= maxLive) {
        LoadLive(false);
        return;
    }
    // The catch-up is settled now: save it, so a restart that skipped the pause
    // save does not grant the same lives again.
    SaveCounter();
    ShowCount();
}

void LiveController::StartTimeCounter() {
    if (counting) return;
    // Set before the coroutine starts, because CountDown clears it at full lives and a later
    // assignment could overwrite that.
    counting = true;
    chain = StartCoroutine(CountDown(this));
}

engine::Routine LiveController::CountDown(engine::Ref<LiveController> self) {
    for (;;) {
        if (!self) co_return;
        // While lives are unlimited waitTime is not touched, so the refill countdown stands still
        // and goes on from the same value afterwards.
        if (PersistentData::IsLiveUnlimited()) {
            const int left = CountTimeUnlimited(PersistentData::LiveUnlimitedEnd().Value());
            if (engine::Label* t = self->txtTime.Get()) t->SetText(etc::Utility::ConvertTime2(left));
        } else if (PersistentData::Live().Value() >= self->maxLive) {
            self->ShowFull();
            self->ShowCount();
            // Cleared so that a later StartTimeCounter can start a new chain.
            self->counting = false;
            co_return;
        } else {
            --self->waitTime;
            if (engine::Label* t = self->txtTime.Get()) t->SetText(etc::Utility::ConvertTime2(self->waitTime));
            if (self->waitTime <= 0) self->IncreaseLive(1);
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

void LiveController::IncreaseLive(int count) {
    maxLive = PersistentData::LiveMax().Value();
    PersistentData::Live().SetValue(std::min(PersistentData::Live().Value() + count, maxLive));
    // Shows the new count and either parks the countdown at full lives or starts the next one.
    LoadLive(true);
}

void LiveController::ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void LiveController::ShowInterstitial(std::function<void()> then) {
    const char* placement = GameManager::isBackToHome ? "back_home" : "replay";
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance())
        ads->ShowInterstitial(std::move(then), placement);
    else
        then();
}

void LiveController::DecreaseLive(bool isRetry) {
    if (LevelManager::IsSpecialLevel(-1)) {
        ReloadScene();
        return;
    }
    EventDispatcher::Raise(nGameEvent::EventLoseGame{});
    if (PersistentData::IsLiveUnlimited()) {
        ShowInterstitial(ReloadScene);
        return;
    }
    maxLive = PersistentData::LiveMax().Value();
    // No countdown was running at full lives, so the refill of this first lost life starts now
    // with a full 1800 seconds.
    if (PersistentData::Live().Value() == maxLive) {
        waitTime = TIME_WAIT_PER_LIVE;
        PersistentData::LiveCounter().SetValue(TIME_WAIT_PER_LIVE);
        SaveNow();
    }
    PersistentData::Live().SetValue(PersistentData::Live().Value() - 1);
    engine::Ref<LiveController> self = this;
    // Fallback for the callback below, in case this controller is gone by the time the ad ends.
    const int counter = waitTime;
    auto saveAndReload = [self, counter] {
        // The countdown may have moved on while the ad showed.
        PersistentData::LiveCounter().SetValue(self ? self->waitTime : counter);
        ReloadScene();
    };
    // With a life left, a retry and a return home end the same way; isRetry matters only when the
    // last life was spent.
    if (PersistentData::Live().Value() >= 1) {
        ShowInterstitial(saveAndReload);
        return;
    }
    // Keep the running countdown: LoadLive reads the saved counter.
    PersistentData::LiveCounter().SetValue(waitTime);
    LoadLive(false);
    if (isRetry) {
        nUI::PopupManager::ShowPopupOutOfLive();
        return;
    }
    ShowInterstitial(saveAndReload);
}

int LiveController::CountTimeUnlimited(const std::optional<std::string>& time) {
    if (!time || time->empty()) return 0;
    return etc::Utility::CountTime(time);
}

void LiveController::ShowButtonLive() {
    if (GameObject* o = liveObj.Get()) o->SetActive(true);
}

void LiveController::HideButtonLive() {
    if (GameObject* o = liveObj.Get()) o->SetActive(false);
}

engine::RectTransform* LiveController::GetLiveRect() const {
    GameObject* badge = goLiveUnlimited.Get();
    if (!badge) return nullptr;
    // Prefers an image below the badge over one on the badge object itself, whose own rect is the
    // fallback.
    for (engine::Image* image : badge->GetComponentsInChildren<engine::Image>(true))
        if (image->GetGameObject() != badge) return image->GetGameObject()->GetRectTransform();
    return badge->GetRectTransform();
}

}  // namespace nGame::nController
