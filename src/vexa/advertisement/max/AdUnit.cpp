/*
 * Drives one full-screen ad unit through loading, showing and closing. Load and Show start the
 * work, and the network's answers return through handlers that RegisterCallback ties to the unit
 * id. Those handlers update the state, send tracking events and fire the loader's one-shot
 * callbacks. Init must run before the first Load, or no outcome reaches the unit. Deferred work
 * holds a weak token that expires with the unit, so late events are ignored.
 */
#include "vexa/advertisement/max/AdUnit.h"

#include "engine/Random.h"
#include "vexa/advertisement/max/AdCallback.h"
#include "vexa/advertisement/max/AdTrack.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/VexaGo.h"

namespace Vexa::Advertisement::Max {

namespace {
// Runs a one-shot callback after clearing it, so the callback may set a new one.
template <typename F, typename... A>
void Fire(F& callback, A&&... args) {
    F taken = std::move(callback);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. Doing it
    // before the call also keeps a callback set during the call from being wiped.
    callback = nullptr;
    if (taken) taken(std::forward<A>(args)...);
}
}  // namespace

const char* ToString(EAdUnitState state) {
    // Indexed by the enum's number, so the order must follow EAdUnitState.
    static const char* names[] = {"None",    "Loading",   "Loaded",        "LoadFailed",
                                  "Showing", "Displayed", "DisplayFailed", "Hidden"};
    return names[static_cast<int>(state)];
}

// The network's own answer is asked last: a unit that has not sent a real load request, or is in
// Showing, is not ready whatever the network says.
bool AdUnit::IsReady() {
    return firstLoad && state != EAdUnitState::Showing && IsReadyInternal();
}

void AdUnit::Load(InfoCallback onSuccess, ErrorCallback onFail) {
    if (IsReady()) {
        // An ad that is already ready is not requested again. The caller hears this as a failure
        // with a null error, and the stored callbacks and state stay as they were.
        if (onFail) onFail(nullptr);
        return;
    }
    AdDebugger::LogSilly("Load: " + identifier + "_" + adId);
    isLoading = true;
    onLoadSuccess = std::move(onSuccess);
    onLoadFail = std::move(onFail);
    state = EAdUnitState::Loading;
    AdTrackMax::TrackAdRequestEvent(Format(), adId);
    // The simulated failure arrives later, like a real one, and returns before firstLoad is set,
    // so it does not make the unit eligible for IsReady.
    if (simulationMode && engine::Random::Value() < editorLoadFailChange) {
        VexaGo::Instance()->InvokeDelay(
            [weak = Alive(), this] {
                if (!weak.expired()) OnLoadFailed(nullptr);
            },
            2.0f);
        return;
    }
    firstLoad = true;
    InternalLoad();
}

bool AdUnit::Show() {
    if (!IsReady()) return false;
    AdDebugger::LogSilly("Show: " + identifier + "_" + adId);
    // Set before the delayed call, so a second Show in the meantime is refused. True means the
    // show was scheduled; the outcome comes through onShowSuccess or onShowFail.
    state = EAdUnitState::Showing;
    AdTrackMax::TrackAdShowEvent(Format());
    VexaGo::Instance()->InvokeDelay(
        [weak = Alive(), this] {
            if (!weak.expired()) InternalShow();
        },
        ShowDelay());
    return true;
}

// Handlers are registered under the adId held now, so the id must be set beforehand. Each one
// checks the token before it touches this.
void AdUnit::RegisterCallback() {
    auto weak = Alive();
    AdCallback::RegisterOnAdLoadedEvent(adId, [this, weak](EAdFormat, const platform::AdInfo& i) {
        if (!weak.expired()) OnLoaded(i);
    });
    AdCallback::RegisterOnAdLoadFailedEvent(adId, [this, weak](EAdFormat, const platform::AdErrorInfo& e) {
        if (!weak.expired()) OnLoadFailed(&e);
    });
    AdCallback::RegisterOnAdDisplayedEvent(adId, [this, weak](EAdFormat, const platform::AdInfo&) {
        if (!weak.expired()) OnShowSuccess();
    });
    AdCallback::RegisterOnAdDisplayFailedEvent(
        adId, [this, weak](EAdFormat, const platform::AdErrorInfo& e, const platform::AdInfo&) {
            if (!weak.expired()) OnDisplayFailed(e);
        });
    AdCallback::RegisterOnAdHiddenEvent(adId, [this, weak](EAdFormat, const platform::AdInfo& i) {
        if (!weak.expired()) OnHidden(i);
    });
    AdCallback::RegisterOnAdClickedEvent(adId, [this, weak](EAdFormat, const platform::AdInfo& i) {
        if (!weak.expired()) OnClicked(i);
    });
}

void AdUnit::OnLoaded(const platform::AdInfo& info) {
    adInfo = info;
    isLoading = false;
    // A simulated floor of 2.0 gives 1.9 to 2.1, and a floor of 0.001 or less draws from 0 to 3.
    // Otherwise the revenue of one impression is scaled to a thousand: 0.004 becomes 4.0.
    if (simulationMode)
        ecpm = bidfloor <= 0.001 ? engine::Random::Range(0.0f, 3.0f) : bidfloor * engine::Random::Range(0.95f, 1.05f);
    else
        ecpm = info.revenue * 1000.0;
    // The eCPM and ad info are already stored here, so the callback can read both; the state still
    // changes afterwards.
    Fire(onLoadSuccess, &*adInfo);
    state = EAdUnitState::Loaded;
    AdTrackMax::TrackAdLoadSuccessEvent(Format(), &info);
}

void AdUnit::OnLoadFailed(const platform::AdErrorInfo* error) {
    AdTrackMax::TrackAdLoadFailEvent(Format(), adId, error);
    isLoading = false;
    Fire(onLoadFail, error);
    state = EAdUnitState::LoadFailed;
}

void AdUnit::OnShowSuccess() {
    // The callback gets a pointer to a local copy, valid for the whole call even if the member
    // changes meanwhile. It must not be kept after the callback returns.
    std::optional<platform::AdInfo> info = adInfo;
    Fire(onShowSuccess, info ? &*info : nullptr);
    adInfo.reset();
    state = EAdUnitState::Displayed;
    // The ad is used up once displayed, so its price no longer counts.
    ecpm = 0.0;
}

void AdUnit::OnDisplayFailed(const platform::AdErrorInfo& error) {
    // The close callback runs here too, so the caller's flow ends even though no ad appeared. The
    // flag lets it tell this case from a real close, and is cleared even if the callback throws.
    closingOnDisplayFailure = true;
    try {
        Fire(onClose);
    } catch (...) {
        closingOnDisplayFailure = false;
        throw;
    }
    closingOnDisplayFailure = false;
    Fire(onShowFail, &error);
    state = EAdUnitState::DisplayFailed;
}

// Leaves the state at what the display events set; closing is signalled just by the event and
// onClose.
void AdUnit::OnHidden(const platform::AdInfo& info) {
    AdTrackMax::TrackAdShowEndEvent(Format(), &info);
    Fire(onClose);
}

void AdUnit::OnClicked(const platform::AdInfo& info) {
    AdTrackMax::TrackAdClickEvent(Format(), &info);
}

bool AdUnitInterstitial::IsReadyInternal() {
    auto* n = MaxSdk::Network();
    return n && n->IsInterstitialReady(adId);
}
// Without a network nothing is requested and no callback follows. The show and rewarded variants
// treat a null network the same way.
void AdUnitInterstitial::InternalLoad() {
    if (auto* n = MaxSdk::Network()) n->LoadInterstitial(adId);
}
void AdUnitInterstitial::InternalShow() {
    if (auto* n = MaxSdk::Network()) n->ShowInterstitial(adId);
}

bool AdUnitRewarded::IsReadyInternal() {
    auto* n = MaxSdk::Network();
    return n && n->IsRewardedAdReady(adId);
}
void AdUnitRewarded::InternalLoad() {
    if (auto* n = MaxSdk::Network()) n->LoadRewardedAd(adId);
}
void AdUnitRewarded::InternalShow() {
    if (auto* n = MaxSdk::Network()) n->ShowRewardedAd(adId);
}

void AdUnitRewarded::RegisterCallback() {
    // The base registers the six common events; the reward event is added on top. Init calls this
    // virtually, so a rewarded unit gets all seven.
    AdUnit::RegisterCallback();
    AdCallback::RegisterOnAdReceivedRewardEvent(
        adId, [this, weak = Alive()](EAdFormat, const platform::AdReward&, const platform::AdInfo&) {
            if (!weak.expired()) OnReceived();
        });
}

// The reward is independent of closing: the state and onClose are untouched here.
void AdUnitRewarded::OnReceived() {
    AdDebugger::LogSilly("OnReceived: " + identifier + "_" + adId);
    Fire(onReceived);
}

}  // namespace Vexa::Advertisement::Max
