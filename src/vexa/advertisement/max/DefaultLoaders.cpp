/*
 * Funnels construction, a timer, delayed retries and ad closes into one Load, which gives way when
 * the ad is ready or already loading. A derived constructor prepares its unit and then calls
 * Start. Show wires the unit's callbacks before showing, and a close runs the caller's
 * continuation before the next load. Callbacks that reach back into the loader carry a weak token
 * and test it first.
 */
#include "vexa/advertisement/max/DefaultLoaders.h"

#include <algorithm>
#include <cmath>

#include "vexa/core/VexaGo.h"

namespace Vexa::Advertisement::Max {

namespace {
// The token is tested after the wait and before the loader is touched, since the loader may be
// destroyed during those 60 seconds.
engine::Routine AutoLoadRoutine(std::weak_ptr<int> alive, DefaultLoaderBase* loader) {
    while (true) {
        co_await engine::WaitForSeconds{DefaultLoaderBase::AUTO_LOAD_INTERVAL};
        if (alive.expired()) co_return;
        // A pending load or retry will answer for itself.
        if (!loader->Unit().IsLoading() && !loader->RetryPending()) loader->Load();
    }
}
}  // namespace

// The periodic load sees the loader gone through its token and ends.
DefaultLoaderBase::~DefaultLoaderBase() = default;

// Called from the derived constructors rather than the base one, because Load uses the pure
// virtual Unit.
void DefaultLoaderBase::Start() {
    StartOpportunity();
    Load();
    autoLoad = VexaGo::SStartCoroutine(AutoLoadRoutine(alive, this));
}

void DefaultLoaderBase::Load() {
    if (IsReady() || Unit().IsLoading()) return;
    auto weak = Alive();
    Unit().Load(
        [this, weak](const platform::AdInfo* info) {
            if (!weak.expired()) OnLoaded(info);
        },
        [this, weak](const platform::AdErrorInfo* error) {
            if (!weak.expired()) OnLoadFailed(error);
        });
}

// Resetting the count makes the next failure wait 2 s again. A retry still waiting is left to
// fire, and its Load returns at once if the ad is ready.
void DefaultLoaderBase::OnLoaded(const platform::AdInfo* adInfo) {
    retryCount = 0;
    OpportunitySuccess(adInfo);
}

void DefaultLoaderBase::OnLoadFailed(const platform::AdErrorInfo*) {
    ++retryCount;
    // A failure while a retry waits still raises the count, so the next delay grows without a
    // second timer.
    if (retryPending) return;
    retryPending = true;
    // The third failure in a row gives 2^3 = 8 s; from the sixth on, the cap holds it at 64 s.
    const float delay = static_cast<float>(std::pow(2.0, std::min(6, retryCount)));
    VexaGo::Instance()->InvokeDelay(
        [this, weak = Alive()] {
            if (weak.expired()) return;
            // Cleared before Load, so a failure reported from inside that call can queue the next
            // retry.
            retryPending = false;
            Load();
        },
        delay);
}

void DefaultLoaderBase::OnClosed() {
    RunCloseContinuation();
    Load();
}

InterstitialDefault::InterstitialDefault(const std::string& adUnitId) {
    unit.SetAdId(adUnitId);
    unit.Init();
    Start();
}

bool InterstitialDefault::Show(std::function<void()> onClose, std::function<void()> notShown) {
    if (!IsReady()) {
        if (notShown) notShown();
        return false;
    }
    onClosed = std::move(onClose);
    onNotShown = std::move(notShown);
    auto weak = Alive();
    unit.SetOnClose([this, weak] {
        if (!weak.expired()) OnClosed();
    });
    unit.SetOnShowSuccess([this, weak](const platform::AdInfo* i) {
        if (!weak.expired()) OpportunityShowSuccess(i);
    });
    unit.SetOnShowFail([this, weak](const platform::AdErrorInfo* e) {
        if (!weak.expired()) OpportunityShowFail(e);
    });
    return unit.Show();
}

void InterstitialDefault::RunCloseContinuation() {
    // Both continuations are taken out before one runs, so it can call Show and store new ones
    // without having them cleared afterwards.
    auto closed = std::move(onClosed);
    auto notShown = std::move(onNotShown);
    onClosed = nullptr;
    onNotShown = nullptr;
    auto& run = unit.ClosingOnDisplayFailure() ? notShown : closed;
    if (run) run();
}

RewardVideoDefault::RewardVideoDefault(const std::string& adUnitId) {
    unit.SetAdId(adUnitId);
    unit.Init();
    Start();
}

// With no ad ready, onReceive is dropped and the stored onClose stays for a later close.
bool RewardVideoDefault::Show(std::function<void()> onReceive) {
    if (!IsReady()) return false;
    auto weak = Alive();
    unit.SetOnClose([this, weak] {
        if (!weak.expired()) OnClosed();
    });
    unit.SetOnReceived(std::move(onReceive));
    unit.SetOnShowSuccess([this, weak](const platform::AdInfo* i) {
        if (!weak.expired()) OpportunityShowSuccess(i);
    });
    unit.SetOnShowFail([this, weak](const platform::AdErrorInfo* e) {
        if (!weak.expired()) OpportunityShowFail(e);
    });
    return unit.Show();
}

void RewardVideoDefault::RunCloseContinuation() {
    // Emptied before the call, so it serves one close and may set its own successor.
    auto taken = std::move(onClose);
    onClose = nullptr;
    if (taken) taken();
}

}  // namespace Vexa::Advertisement::Max
