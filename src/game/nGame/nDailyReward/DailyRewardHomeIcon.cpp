/*
 * Keeps the home icon in step with the gift rules. Refresh removes the icon when the feature is
 * locked or its data is absent, and otherwise goes through StartTime, which replaces the running
 * coroutine with a new one. That coroutine fills the badge, then either shows the marker and ends
 * or counts down to the free gift.
 */
#include "game/nGame/nDailyReward/DailyRewardHomeIcon.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"

namespace KRV::DailyReward {

using Daily = DailyRewardDataHandler;

void DailyRewardHomeIcon::Refresh() {
    auto* data = nGame::nData::UserDataManager::Instance();
    if (!data || !data->DailyReward().IsUnlock()) {
        engine::Destroy(GetGameObject());
        return;
    }
    StartTime();
}

void DailyRewardHomeIcon::StartTime() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // Two coroutines at once would both write the same labels, so the old one stops first.
    if (routine && engine::Runtime::Get().IsRoutineRunning(routine)) StopCoroutine(routine);
    routine = StartCoroutine(IEUpdateTimeDailyReward());
}

engine::Routine DailyRewardHomeIcon::IEUpdateTimeDailyReward() {
    const int remained = Daily::Remained();
    if (engine::GameObject* badge = goRewardRemained.Get()) badge->SetActive(remained > 0);
    if (engine::Label* count = txtRewardRemained.Get()) count->SetText(std::to_string(remained));
    float t = static_cast<float>(Daily::NextTimeReward());
    // The wait length follows from the time left, and UpdateClock may adjust it after each pause.
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (true) {
        // With two ad gifts taken there is still something to take, so no countdown shows even
        // while the free gift waits. Only a count of 4 with the free gift not ready goes past this
        // block.
        if (Daily::Count() != Daily::AD_GIFT_COUNT || Daily::IsFreeDailyRewardReady()) {
            if (engine::Label* time = txtTimeReward.Get()) time->SetText("");
            if (engine::GameObject* strip = goTimeReward.Get()) strip->SetActive(false);
            if (engine::GameObject* marker = goFreeReward.Get()) marker->SetActive(true);
            // Once the free gift is ready again the badge counts it.
            if (engine::GameObject* badge = goRewardRemained.Get()) badge->SetActive(Daily::Remained() > 0);
            if (engine::Label* count = txtRewardRemained.Get()) count->SetText(std::to_string(Daily::Remained()));
            // Nothing updates the icon after this; a later change shows only when StartTime runs
            // again.
            co_return;
        }
        // Nothing to take until the free gift comes back: its countdown, no marker.
        if (engine::GameObject* marker = goFreeReward.Get()) marker->SetActive(false);
        if (engine::GameObject* strip = goTimeReward.Get()) strip->SetActive(true);
        if (engine::Label* time = txtTimeReward.Get()) time->SetText(etc::Utility::ConvertTime(static_cast<int>(t)));
        co_await wait;
        etc::ClockExtension::UpdateClock(wait, t);
        // Reading the saved instant again keeps the countdown from drifting when a wait runs long.
        t = static_cast<float>(Daily::NextTimeReward());
    }
}

void DailyRewardHomeIcon::OnClickDailyReward() {
    if (auto* hub = KRV::ExtraEvent::ExtraEventManager::Instance()) hub->ShowDailyReward();
}

}  // namespace KRV::DailyReward
