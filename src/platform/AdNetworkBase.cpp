/*
 * Keeps the state of an ad network between its requests and its callbacks: AnswerInit, AnswerLoad
 * and AnswerShow decide the outcomes, and Deliver raises the matching events later. A full-screen
 * ad goes from a fill into `held`, leaves it at Show, becomes the single `showing` record when
 * displayed, and ends through Close or EndShowing. Banners have one slot per ad unit id, whose
 * generation ties a load answer to the creation that asked for it. Loads and banner creations made
 * before MarkInitialized has run are answered with a failure.
 */
#include "platform/AdNetworkBase.h"

#include <algorithm>
#include <cassert>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/MainThread.h"

namespace platform {

namespace {

// Slack for sums of doubles, so that a due time, an expiry or a price floor missed only by
// rounding counts as reached.
constexpr double EPSILON = 1e-9;

double NowOn(AdClock clock) {
    return clock == AdClock::Wall ? engine::Clock::WallNow() : engine::Time::ScaledTime();
}

// Re-posts itself every frame until it is due, so a delivery never needs a
// component or a timer of its own and always lands on a later frame.
void PostWhenDue(std::weak_ptr<int> alive, AdClock clock, double due, std::function<void()> action) {
    // The actions capture a raw `this`, so they rely on this check: once the token has expired the
    // action is dropped unrun.
    MainThread::Post([alive, clock, due, action = std::move(action)]() mutable {
        if (alive.expired()) return;
        // A delay of 0 is due at the first pass; a delay of 0.5 is posted again until the chosen
        // clock has moved on by 0.5, and waits as long as that clock stands still.
        if (NowOn(clock) + EPSILON < due) {
            PostWhenDue(alive, clock, due, std::move(action));
            return;
        }
        action();
    });
}

const AdErrorInfo NOT_INITIALIZED{"SDK is not initialized", ""};

}  // namespace

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so
    // compilers can warn when a new enumerator lacks a case.
    return "?";
}

const char* ToString(AdBannerPosition position) {
    switch (position) {
        case AdBannerPosition::BottomCenter:
            return "BottomCenter";
    }
    return "?";
}

const char* ToString(AdBannerStatus status) {
    switch (status) {
        case AdBannerStatus::None:
            return "None";
        case AdBannerStatus::Created:
            return "Created";
        case AdBannerStatus::Shown:
            return "Shown";
        case AdBannerStatus::Hidden:
            return "Hidden";
        case AdBannerStatus::Destroyed:
            return "Destroyed";
    }
    return "?";
}

// Both names may be empty; MakeInfo then puts in the default network name and a placement built
// from the ad unit id.
AdLoadAnswer AdLoadAnswer::Fill(double ecpm, double latency, std::string networkName, std::string networkPlacement) {
    AdLoadAnswer a;
    a.kind = Kind::Fill;
    a.ecpm = ecpm;
    a.latency = latency;
    a.networkName = std::move(networkName);
    a.networkPlacement = std::move(networkPlacement);
    return a;
}

AdLoadAnswer AdLoadAnswer::NoFill(std::string message, std::string networkMessage, double latency) {
    AdLoadAnswer a;
    a.kind = Kind::NoFill;
    a.ecpm = 0.0;
    a.latency = latency;
    a.error = {std::move(message), std::move(networkMessage)};
    return a;
}

// Load and CreateBanner stop at this kind without delivering anything, so the caller hears neither
// loaded nor loadFailed.
AdLoadAnswer AdLoadAnswer::Never() {
    AdLoadAnswer a;
    a.kind = Kind::Never;
    return a;
}

AdShowAnswer AdShowAnswer::Fail(std::string message, std::string networkMessage) {
    return {Kind::Fail, {std::move(message), std::move(networkMessage)}};
}

// Runs on the wall clock, whichever clock the latencies use. With a countdown of 5 and 3 seconds
// gone it gives 2; from the end on it gives exactly 0, not a tiny or negative rest.
double AdShowing::SecondsLeft() const {
    double left = rules.countdown - (engine::Clock::WallNow() - startedAt);
    return left <= EPSILON ? 0.0 : left;
}

AdNetworkBase::AdNetworkBase() = default;
AdNetworkBase::~AdNetworkBase() = default;

// With a floor of 0, DecideLoad keeps every fill whose ecpm is not negative.
double AdNetworkBase::FloorOf(const std::string&) const {
    return 0.0;
}

// Zero means a held ad does not expire: ReadyAd looks at the age only when this is positive.
double AdNetworkBase::ExpiryOf(const std::string&) const {
    return 0.0;
}

void AdNetworkBase::Record(const std::string&, std::vector<std::string>) {}

// The due time is fixed here on the current latencyClock, and a negative delay counts as 0. Even a
// delay of 0 goes through the post, which keeps callbacks out of the call that caused them.
void AdNetworkBase::Deliver(double delay, std::function<void()> action) {
    PostWhenDue(alive, latencyClock, Now() + std::max(0.0, delay), std::move(action));
}

double AdNetworkBase::Now() const {
    return NowOn(latencyClock);
}

// Rewarded events come back as their base type, so shared code can raise the common callbacks;
// rewardReceived has to go through callbacks.rewarded. Banner must not be passed.
AdFullscreenEvents& AdNetworkBase::FullscreenEvents(AdFormat format) {
    assert(format != AdFormat::Banner);
    if (format == AdFormat::Rewarded) return callbacks.rewarded;
    return callbacks.interstitial;
}

// Show copies the rules when it accepts an ad, so a change here leaves a pending or displayed ad
// with the rules it had. Banner is ignored.
void AdNetworkBase::SetScreenRules(AdFormat format, AdScreenRules rules) {
    if (format != AdFormat::Banner) screenRules[Slot(format)] = rules;
}

// ---- start-up ----

void AdNetworkBase::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
    Record("SetTestDeviceAdvertisingIds", ids);
    testDevices = ids;
}

void AdNetworkBase::SetExtraParameter(const std::string& key, const std::string& value) {
    Record("SetExtraParameter", {key, value});
    globalExtras[key] = value;
}

void AdNetworkBase::InitializeSdk() {
    Record("InitializeSdk", {});
    auto latency = AnswerInit();
    // Without a latency the start-up gets no answer, and `initialized` is never raised for this
    // call.
    if (!latency) return;
    Deliver(*latency, [this] { MarkInitialized(); });
}

void AdNetworkBase::MarkInitialized() {
    // Set before the event, so a handler of `initialized` can start loading at once instead of
    // being answered with NOT_INITIALIZED.
    initialized = true;
    callbacks.initialized.Raise();
}

// nullopt tells a key that was never set from one set to an empty string.
std::optional<std::string> AdNetworkBase::ExtraParameter(const std::string& key) const {
    auto it = globalExtras.find(key);
    if (it == globalExtras.end()) return std::nullopt;
    return it->second;
}

// Parameters are kept per format, so an id set up under another format is not found here. A unit
// without parameters and a missing key both give nullopt.
std::optional<std::string> AdNetworkBase::UnitExtraParameter(AdFormat format, const std::string& adUnitId,
                                                             const std::string& key) const {
    const auto& units = unitExtras[static_cast<size_t>(format)];
    auto unit = units.find(adUnitId);
    if (unit == units.end()) return std::nullopt;
    auto it = unit->second.find(key);
    if (it == unit->second.end()) return std::nullopt;
    return it->second;
}

// ---- full-screen ads ----

void AdNetworkBase::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial", {adUnitId});
    Load(AdFormat::Interstitial, adUnitId);
}

bool AdNetworkBase::IsInterstitialReady(const std::string& adUnitId) {
    Record("IsInterstitialReady", {adUnitId});
    return IsReady(AdFormat::Interstitial, adUnitId);
}

void AdNetworkBase::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                     const std::string& customData) {
    Record("ShowInterstitial", {adUnitId, placement, customData});
    Show(AdFormat::Interstitial, adUnitId, placement, customData);
}

void AdNetworkBase::SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  const std::string& value) {
    Record("SetInterstitialExtraParameter", {adUnitId, key, value});
    unitExtras[static_cast<size_t>(AdFormat::Interstitial)][adUnitId][key] = value;
}

void AdNetworkBase::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd", {adUnitId});
    Load(AdFormat::Rewarded, adUnitId);
}

bool AdNetworkBase::IsRewardedAdReady(const std::string& adUnitId) {
    Record("IsRewardedAdReady", {adUnitId});
    return IsReady(AdFormat::Rewarded, adUnitId);
}

void AdNetworkBase::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                   const std::string& customData) {
    Record("ShowRewardedAd", {adUnitId, placement, customData});
    Show(AdFormat::Rewarded, adUnitId, placement, customData);
}

void AdNetworkBase::SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                                const std::string& value) {
    Record("SetRewardedAdExtraParameter", {adUnitId, key, value});
    unitExtras[static_cast<size_t>(AdFormat::Rewarded)][adUnitId][key] = value;
}

// Settles the outcome of a load for full-screen ads and banners alike. With a floor of 5.0, a bid
// of 4.2 turns into a no-fill that arrives after the same latency, while a bid of 5.0 stays a
// fill.
AdLoadAnswer AdNetworkBase::DecideLoad(AdFormat format, const std::string& adUnitId) {
    AdLoadAnswer answer = AnswerLoad(format, adUnitId);
    answer.latency = std::max(0.0, answer.latency);
    // A floor-priced unit only fills when the bid reaches its floor.
    if (answer.kind == AdLoadAnswer::Kind::Fill && answer.ecpm + EPSILON < FloorOf(adUnitId))
        answer = AdLoadAnswer::NoFill("No Fill", "", answer.latency);
    return answer;
}

AdInfo AdNetworkBase::MakeInfo(const std::string& adUnitId, const AdLoadAnswer& answer) const {
    AdInfo info;
    info.adUnitId = adUnitId;
    info.networkName = answer.networkName.empty() ? DefaultNetworkName() : answer.networkName;
    info.networkPlacement = answer.networkPlacement.empty() ? adUnitId + "_placement" : answer.networkPlacement;
    // The ecpm is a price per thousand impressions: 12.5 gives a revenue of 0.0125 for one.
    info.revenue = answer.ecpm / 1000.0;
    return info;
}

// Supplies details for callbacks when no held ad is at hand. A unit that has not filled yet gets
// the default names and zero revenue. The result is a copy, so Show can set the placement on it.
AdInfo AdNetworkBase::InfoFor(const std::string& adUnitId) const {
    auto it = lastInfo.find(adUnitId);
    if (it != lastInfo.end()) return it->second;
    AdInfo info;
    info.adUnitId = adUnitId;
    info.networkName = DefaultNetworkName();
    info.networkPlacement = adUnitId + "_placement";
    return info;
}

void AdNetworkBase::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialized) {
        Deliver(0, [this, format, adUnitId] { FullscreenEvents(format).loadFailed.Raise(adUnitId, NOT_INITIALIZED); });
        return;
    }
    // Asked again while an ad is ready: the same ad answers again.
    if (HeldAd* ad = ReadyAd(format, adUnitId)) {
        // Copied because the held ad may be shown or expire before the delivery runs, which would
        // leave `ad` dangling.
        AdInfo info = ad->info;
        Deliver(0, [this, format, adUnitId, info] { FullscreenEvents(format).loaded.Raise(adUnitId, info); });
        return;
    }
    // Each request is answered on its own: a load still in flight does not swallow a newer one.
    AdLoadAnswer answer = DecideLoad(format, adUnitId);
    if (answer.kind == AdLoadAnswer::Kind::Never) return;
    // The outcome is settled now, but the ad is held only on delivery, so the unit does not become
    // ready through this load before its latency has passed.
    Deliver(answer.latency, [this, format, adUnitId, answer] { CompleteLoad(format, adUnitId, answer); });
}

void AdNetworkBase::CompleteLoad(AdFormat format, const std::string& adUnitId, const AdLoadAnswer& answer) {
    auto& events = FullscreenEvents(format);
    if (answer.kind == AdLoadAnswer::Kind::Fill) {
        AdInfo info = MakeInfo(adUnitId, answer);
        // Held before the event, so a loaded handler that checks readiness or shows the ad finds
        // it.
        Hold(format, adUnitId, info);
        events.loaded.Raise(adUnitId, info);
    } else {
        events.loadFailed.Raise(adUnitId, answer.error);
    }
}

// There is one held ad per format and unit: a second fill replaces the first and starts its age
// anew.
void AdNetworkBase::Hold(AdFormat format, const std::string& adUnitId, const AdInfo& info) {
    held[Slot(format)][adUnitId] = {info, Now()};
    lastInfo[adUnitId] = info;
}

void AdNetworkBase::Drop(AdFormat format, const std::string& adUnitId) {
    held[Slot(format)].erase(adUnitId);
}

// The pointer leads into `held` and must not be used after Drop or a later expiry check has erased
// the entry.
AdNetworkBase::HeldAd* AdNetworkBase::ReadyAd(AdFormat format, const std::string& adUnitId) {
    auto& ads = held[Slot(format)];
    auto it = ads.find(adUnitId);
    if (it == ads.end()) return nullptr;
    double expiry = ExpiryOf(adUnitId);
    // With an expiry of 60, an ad loaded at 100 is gone from 160 on. Expiry is noticed only when
    // somebody asks, and no callback tells of it.
    if (expiry > 0.0 && Now() - it->second.loadedAt + EPSILON >= expiry) {
        ads.erase(it);
        return nullptr;
    }
    return &it->second;
}

bool AdNetworkBase::IsReady(AdFormat format, const std::string& adUnitId) {
    return ReadyAd(format, adUnitId) != nullptr;
}

// A refusal because of another ad leaves this unit's loaded ad in place. Past the readiness check
// the ad is used up, even when AnswerShow then fails it or stays silent.
void AdNetworkBase::Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                         const std::string&) {
    auto failLater = [this, format, adUnitId](AdErrorInfo error, AdInfo info) {
        Deliver(0, [this, format, adUnitId, error, info] {
            FullscreenEvents(format).displayFailed.Raise(adUnitId, error, info);
        });
    };
    AdInfo info = InfoFor(adUnitId);
    info.placement = placement;
    // showPending covers the time between an accepted Show and its display, so a second Show in
    // the same frame is refused too.
    if (showing || showPending) {
        failLater({"Another ad is already showing", ""}, info);
        return;
    }
    HeldAd* ad = ReadyAd(format, adUnitId);
    if (!ad) {
        failLater({"Ad is not ready", ""}, info);
        return;
    }
    // Taken before Drop erases the entry `ad` points to.
    info = ad->info;
    info.placement = placement;
    Drop(format, adUnitId);  // one loaded ad, one show
    lastInfo[adUnitId] = info;

    AdShowAnswer answer = AnswerShow(format, adUnitId);
    switch (answer.kind) {
        case AdShowAnswer::Kind::Display: {
            showPending = true;
            AdScreenRules rules = screenRules[Slot(format)];
            Deliver(0, [this, format, adUnitId, info, rules] {
                showPending = false;
                // Stored before the events, so their handlers already find the ad showing. The
                // countdown starts here, at the display, not at the call to Show.
                showing = AdShowing{format, adUnitId, info.placement, info, rules, engine::Clock::WallNow()};
                auto& events = FullscreenEvents(format);
                events.displayed.Raise(adUnitId, info);
                events.revenuePaid.Raise(adUnitId, info);
            });
            break;
        }
        case AdShowAnswer::Kind::Fail:
            failLater(answer.error, info);
            break;
        // No callback follows and showPending stays false, so a later Show is not blocked by this
        // one.
        case AdShowAnswer::Kind::Silent:
            break;
    }
}

bool AdNetworkBase::Close() {
    if (!showing || !showing->CanClose()) return false;
    AdShowing ad = std::move(*showing);
    // Cleared at once although `hidden` arrives later, so a Show made in between is not refused as
    // already showing.
    showing.reset();
    // Settled at the moment of closing, so time passing before the delivery cannot turn an early
    // close into an earned reward.
    bool earned = ad.format == AdFormat::Rewarded && ad.CountdownDone();
    Deliver(0, [this, ad, earned] {
        // The reward comes before `hidden`, so a listener that wraps up on `hidden` already knows
        // whether it was earned.
        if (earned) callbacks.rewarded.rewardReceived.Raise(ad.adUnitId, AdReward{}, ad.info);
        FullscreenEvents(ad.format).hidden.Raise(ad.adUnitId, ad.info);
    });
    return true;
}

bool AdNetworkBase::Click() {
    if (!showing) return false;
    // A copy, since the ad may be closed before the delivery runs. The click itself leaves the ad
    // showing, and each further click is reported again.
    AdShowing ad = *showing;
    Deliver(0, [this, ad] { FullscreenEvents(ad.format).clicked.Raise(ad.adUnitId, ad.info); });
    return true;
}

// Ends the display without raising `hidden` or a reward, unlike Close, and without asking
// CanClose. An id other than the showing ad's changes nothing.
bool AdNetworkBase::EndShowing(const std::string& adUnitId) {
    if (!showing || showing->adUnitId != adUnitId) return false;
    showing.reset();
    return true;
}

// ---- banners ----

void AdNetworkBase::CreateBanner(const std::string& adUnitId, AdBannerPosition position) {
    Record("CreateBanner", {adUnitId, ToString(position)});
    BannerSlot& slot = banners[adUnitId];
    // Creating the same id again resets the state but lets the counter run on: an answer requested
    // under generation 1 no longer matches once this makes it 2.
    ++slot.generation;
    slot.state = AdBannerState{};
    slot.state.adUnitId = adUnitId;
    slot.state.status = AdBannerStatus::Created;
    slot.state.position = position;
    slot.state.height = bannerHeight;
    uint64_t generation = slot.generation;
    if (!initialized) {
        Deliver(0, [this, adUnitId] { callbacks.banner.loadFailed.Raise(adUnitId, NOT_INITIALIZED); });
        return;
    }
    AdLoadAnswer answer = DecideLoad(AdFormat::Banner, adUnitId);
    if (answer.kind == AdLoadAnswer::Kind::Never) return;
    Deliver(answer.latency, [this, adUnitId, generation, answer] { CompleteBannerLoad(adUnitId, generation, answer); });
}

void AdNetworkBase::CompleteBannerLoad(const std::string& adUnitId, uint64_t generation, const AdLoadAnswer& answer) {
    auto it = banners.find(adUnitId);
    // A banner destroyed or created anew meanwhile drops the old answer.
    if (it == banners.end() || it->second.generation != generation) return;
    AdBannerState& state = it->second.state;
    if (answer.kind == AdLoadAnswer::Kind::Fill) {
        // Stored before the event, so a loaded handler that looks the banner up sees it filled.
        state.loaded = true;
        state.info = MakeInfo(adUnitId, answer);
        lastInfo[adUnitId] = state.info;
        callbacks.banner.loaded.Raise(adUnitId, state.info);
        // Pays at once for a banner shown before its load finished; one not visible yet is paid
        // for through ShowBanner.
        PayBannerImpression(adUnitId);
    } else {
        callbacks.banner.loadFailed.Raise(adUnitId, answer.error);
    }
}

// An impression is a loaded banner becoming visible.
void AdNetworkBase::PayBannerImpression(const std::string& adUnitId) {
    // Looked up anew by id, because a handler or a call made since may have hidden or destroyed
    // the banner; it then pays nothing.
    const AdBannerState* state = Banner(adUnitId);
    if (!state || !state->Visible() || !state->loaded) return;
    // A copy, so a handler that creates the banner anew cannot change the details the remaining
    // handlers receive.
    AdInfo info = state->info;
    callbacks.banner.revenuePaid.Raise(adUnitId, info);
}

void AdNetworkBase::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                            const std::string& value) {
    Record("SetBannerExtraParameter", {adUnitId, key, value});
    unitExtras[static_cast<size_t>(AdFormat::Banner)][adUnitId][key] = value;
}

void AdNetworkBase::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner", {adUnitId});
    AdBannerState* state = MutableBanner(adUnitId);
    if (!state || state->status == AdBannerStatus::Destroyed) {
        engine::Log::Warning("ad network: no banner '{}' to show; it must be created first", adUnitId);
        return;
    }
    // Read before the status changes: showing a banner that is already visible pays no second
    // impression. One without a loaded ad is paid for when its load completes.
    bool wasVisible = state->Visible();
    state->status = AdBannerStatus::Shown;
    if (!wasVisible && state->loaded) Deliver(0, [this, adUnitId] { PayBannerImpression(adUnitId); });
}

void AdNetworkBase::HideBanner(const std::string& adUnitId) {
    Record("HideBanner", {adUnitId});
    AdBannerState* state = MutableBanner(adUnitId);
    if (!state || state->status == AdBannerStatus::Destroyed) return;
    // The loaded ad and its details stay, so a later ShowBanner needs no new load.
    state->status = AdBannerStatus::Hidden;
}

void AdNetworkBase::DestroyBanner(const std::string& adUnitId) {
    Record("DestroyBanner", {adUnitId});
    auto it = banners.find(adUnitId);
    if (it == banners.end()) return;
    // The slot stays in the map as Destroyed, and the raised generation discards a load still in
    // flight. Only CreateBanner brings the banner back.
    ++it->second.generation;
    it->second.state.status = AdBannerStatus::Destroyed;
    it->second.state.loaded = false;
}

// Null means the id was never created; a destroyed banner is still found, with its status saying
// so.
const AdBannerState* AdNetworkBase::Banner(const std::string& adUnitId) const {
    auto it = banners.find(adUnitId);
    return it == banners.end() ? nullptr : &it->second.state;
}

AdBannerState* AdNetworkBase::MutableBanner(const std::string& adUnitId) {
    auto it = banners.find(adUnitId);
    return it == banners.end() ? nullptr : &it->second.state;
}

// If several banners are visible, the first in the map's order is returned.
const AdBannerState* AdNetworkBase::ShownBanner() const {
    for (const auto& [id, slot] : banners)
        if (slot.state.Visible()) return &slot.state;
    return nullptr;
}

// A visible banner without a loaded ad takes no click. The id and details are copied because the
// slot may change before the delivery.
bool AdNetworkBase::ClickBanner() {
    const AdBannerState* state = ShownBanner();
    if (!state || !state->loaded) return false;
    std::string id = state->adUnitId;
    AdInfo info = state->info;
    Deliver(0, [this, id, info] { callbacks.banner.clicked.Raise(id, info); });
    return true;
}

// ---- debugger ----

void AdNetworkBase::ShowMediationDebugger() {
    Record("ShowMediationDebugger", {});
    debuggerOpen = true;
    ++debuggerOpenCount;
}

}  // namespace platform
