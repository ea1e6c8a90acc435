/*
 * Shows the saved gift state and turns taps into payouts. BuildSlots draws the four slots from the
 * saved count, while a coroutine ticks the free gift's countdown once a second. An ad tap plays a
 * video whose reward callback pays through the data handler; only after a successful payout do the
 * slot's markers change. The free gift is paid the same way but without a video.
 */
#include "game/nGame/nDailyReward/PopupDailyReward.h"

#include "engine/Runtime.h"
#include "engine/TweenShortcuts.h"
#include "game/Ads/AdsManager.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::DailyReward {

using engine::GameObject;
using engine::Ref;
using Daily = DailyRewardDataHandler;

namespace {

// Out-of-range indices and dead references are ignored, and callers rely on it: with all four
// gifts taken the count is 4, which matches no slot.
void SetActive(const std::vector<Ref<GameObject>>& list, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(list.size()))
        if (GameObject* go = list[i].Get()) go->SetActive(on);
}

bool Exists(const std::vector<Ref<GameObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) && list[i];
}

// The coins fly from `from` into the counter, which credits them at once (inside the payout's batch).
Daily::CreditCoins FlyFrom(const Ref<GameObject>& from) {
    // The closure copies the reference, so a button that is gone by payout time only moves the
    // flight's start to the zero vector. Without a counter the coins go straight to the saved
    // data.
    return [from](int coins, const std::string& placement) {
        auto* counter = nUI::nButtonCoin::CoinController::gInstance();
        if (!counter) {
            nGame::nData::PersistentData::CollectRewards(
                std::vector<nGame::nConfig::RewardDefinition>{{nGame::nConfig::TypeReward::coin, coins}}, placement, 0);
            return;
        }
        counter->FlyCoinVfx(coins, from ? from->GetTransform()->Position() : engine::Vector3{}, placement);
    };
}

}  // namespace

void PopupDailyReward::Start() {
    PopupUI<PopupDailyReward>::Start();
    // SShow may already have built the slots, in which case they are left alone.
    if (!built) BuildSlots();
}

// Switches every marker off, then on again from the count, so it can be repeated at will. With a
// count of 1, slot 0 gets its check, slots 1 to 3 their watch buttons, slots 2 and 3 their locks,
// slot 1 the highlight, and the bar stands at 1/3.
void PopupDailyReward::BuildSlots() {
    built = true;
    for (const auto* list : {&arBtnFreeAds, &arRewardDone, &arRewardCurrent, &arRewardLock})
        for (size_t i = 0; i < list->size(); ++i)
            SetActive(*list, static_cast<int>(i), false);
    const int c = Daily::Count();
    for (int i = c; i < static_cast<int>(arBtnFreeAds.size()); ++i)
        SetActive(arBtnFreeAds, i, true);
    for (int i = c; i < static_cast<int>(arRewardLock.size()); ++i)
        SetActive(arRewardLock, i, true);
    for (int i = 0; i < c; ++i)
        SetActive(arRewardDone, i, true);
    SetActive(arRewardCurrent, c, true);
    // Only the next slot takes a tap: its lock makes way.
    SetActive(arRewardLock, c, false);
    if (engine::Image* fill = fillProgress.Get()) fill->SetFillAmount(static_cast<float>(c) / 3.0f);
    RestartCountdown();
}

void PopupDailyReward::SShow() {
    // The day may have turned since the popup was built.
    BuildSlots();
    PopupUI<PopupDailyReward>::SShow();
    // The coroutine only ever lifts the cover, so it has to be put in place here when the gift is
    // still waiting.
    CheckCountdown(Daily::IsFreeDailyRewardReady());
    RestartCountdown();
}

void PopupDailyReward::CheckCountdown(bool isReady) {
    if (GameObject* cover = btnCountdown.Get()) cover->SetActive(!isReady);
    // Remembered so that the coroutine lifts the cover once and not on each tick.
    isFreeCoinReady = isReady;
    if (!isReady)
        if (engine::Label* text = txtCountdown.Get())
            text->SetText(etc::Utility::ConvertTime2(Daily::NextTimeReward()));
}

// Runs after the count has moved on, so c is the next slot. After slot 0 is paid, c is 1: the bar
// runs to 1/3, and only then does slot 1 light up and lose its lock. Without a bar the marks
// change at once.
void PopupDailyReward::SetRewardStatus() {
    const int c = Daily::Count();
    engine::Image* fill = fillProgress.Get();
    Ref<PopupDailyReward> self(this);
    auto marks = [self, c] {
        PopupDailyReward* popup = self.Get();
        if (!popup) return;
        SetActive(popup->arRewardCurrent, c, true);
        SetActive(popup->arRewardLock, c, false);
        if (Exists(popup->arRewardLock, c - 1)) SetActive(popup->arRewardLock, c - 1, false);
    };
    if (!fill) {
        marks();
        return;
    }
    // The popup can go away while the tween runs, so its callbacks hold references and test them
    // on each use.
    Ref<engine::Image> fillRef(fill);
    engine::Tweens::To<float>([fillRef] { return fillRef ? fillRef->FillAmount() : 0.0f; },
                              [fillRef](float v) {
                                  if (fillRef) fillRef->SetFillAmount(v);
                              },
                              static_cast<float>(c) / 3.0f, FILL_TIME, fill)
        .SetEase(engine::Ease::Linear)
        .OnComplete(marks);
}

void PopupDailyReward::OnClickGetReward(int id) {
    // The next slot only: the others wait their turn behind their locks.
    if (id != Daily::Count() || !Daily::SlotReward(id)) return;
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (!ads) return;
    Ref<PopupDailyReward> self(this);
    ads->ShowRewardVideo(
        [self, id] {
            if (PopupDailyReward* popup = self.Get()) {
                popup->Paid(id);
            } else {
                Daily::PayAdGift(id, nullptr);  // the popup went while the video played: paid all the same
            }
        },
        nullptr, Daily::VideoPlacement(id));
}

void PopupDailyReward::Paid(int id) {
    const Ref<GameObject> from = id < static_cast<int>(arBtnFreeAds.size()) ? arBtnFreeAds[id] : Ref<GameObject>{};
    // A refused payout leaves the markers as they are, since no gift was taken.
    if (!Daily::PayAdGift(id, FlyFrom(from))) return;
    // This payout changed only saved lives data, so the running live controller is told to load it
    // and restart its counter.
    if (id == Daily::UNLIMITED_LIVES_SLOT)
        if (auto* lives = nGame::nController::LiveController::gInstance()) {
            lives->LoadLive(false);
            lives->StartTimeCounter();
        }
    SetActive(arBtnFreeAds, id, false);
    SetActive(arRewardDone, id, true);
    SetActive(arRewardCurrent, id, false);
    SetRewardStatus();
}

void PopupDailyReward::OnClickAdsFreeCoin() {
    // The cover may lag the clock by up to a second: the rule decides, not the cover.
    if (!Daily::TakeFreeGift(FlyFrom(goFreeCoin))) {
        // A refused tap brings the cover back in line with the rule.
        CheckCountdown(Daily::IsFreeDailyRewardReady());
        return;
    }
    CheckCountdown(false);
    RestartCountdown();
}

void PopupDailyReward::RestartCountdown() {
    // Does nothing while the popup is inactive; SShow calls this again after the base class has
    // shown it.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (countdown && engine::Runtime::Get().IsRoutineRunning(countdown)) StopCoroutine(countdown);
    countdown = StartCoroutine(CoFreeCoinCountdown());
}

// Loops until it is stopped or its popup goes, including while the gift is ready, when a tick
// changes nothing.
engine::Routine PopupDailyReward::CoFreeCoinCountdown() {
    while (true) {
        if (!Daily::IsFreeDailyRewardReady()) {
            if (engine::Label* text = txtCountdown.Get())
                text->SetText(etc::Utility::ConvertTime2(Daily::NextTimeReward()));
        } else if (!isFreeCoinReady) {
            CheckCountdown(true);
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

}  // namespace KRV::DailyReward
