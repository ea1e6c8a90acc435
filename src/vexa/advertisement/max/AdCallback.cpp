/*
 * Fans out ad network events to handlers kept in one map per kind of event, keyed by ad unit id.
 * The first registration that finds a network subscribes to its interstitial, rewarded and banner
 * events; each subscription adds the ad format and passes the event to Dispatch. Interstitial,
 * rewarded and banner handlers share the same maps, so a handler tells them apart by its format
 * argument. Detach undoes the subscriptions and empties the shared state, after which handlers
 * must be registered again.
 */
#include "vexa/advertisement/max/AdCallback.h"

#include <map>
#include <vector>

#include "engine/Runtime.h"
#include "vexa/advertisement/max/MaxSdk.h"

namespace Vexa::Advertisement::Max {

namespace {
// Ad unit id, or "*", to its handlers in the order they were registered.
template <typename H>
using HandlerMap = std::map<std::string, std::vector<H>>;

// Everything Detach has to drop. The network pointer is not owned; it records which network the
// undo functions in `unsubscribe` belong to.
struct State {
    HandlerMap<AdCallback::InfoHandler> loaded, displayed, hidden, clicked, revenue;
    HandlerMap<AdCallback::ErrorHandler> loadFailed;
    HandlerMap<AdCallback::DisplayFailedHandler> displayFailed;
    HandlerMap<AdCallback::RewardHandler> reward;
    platform::IAdNetwork* network = nullptr;
    std::vector<std::function<void()>> unsubscribe;
};
// Built on first use, so it is ready even when called during the static initialization of another
// source file.
State& S() {
    static State s;
    return s;
}

// The id's handlers, then the "*" handlers. Copies, so a handler may register more.
template <typename H, typename... A>
void Dispatch(const HandlerMap<H>& map, const std::string& id, const A&... args) {
    // With A and B under "u1" and C under "*", an event for "u1" runs A, B, C. A handler added by
    // one of them is first called on the next event.
    std::vector<H> run;
    if (auto it = map.find(id); it != map.end()) run = it->second;
    if (auto it = map.find(AdCallback::ANY_ID); it != map.end())
        run.insert(run.end(), it->second.begin(), it->second.end());
    for (auto& h : run)
        if (h) h(args...);
}

// Adds the listener and stores the step that removes it. That step holds the event by reference,
// so it may run only while the network that owns the event is alive.
template <typename E, typename F>
void Subscribe(E& event, F&& fn) {
    int id = event.Add(std::forward<F>(fn));
    S().unsubscribe.push_back([&event, id] { event.Remove(id); });
}

// Interstitial and rewarded ads have the same set of events, so one function wires both and the
// lambdas capture the format by value. The reward event exists for rewarded ads alone and is wired
// by the caller.
void SubscribeFullscreen(platform::AdFullscreenEvents& e, EAdFormat f) {
    using platform::AdErrorInfo;
    using platform::AdInfo;
    Subscribe(e.loaded, [f](const std::string& id, const AdInfo& i) { Dispatch(S().loaded, id, f, i); });
    Subscribe(e.loadFailed, [f](const std::string& id, const AdErrorInfo& x) { Dispatch(S().loadFailed, id, f, x); });
    Subscribe(e.displayed, [f](const std::string& id, const AdInfo& i) { Dispatch(S().displayed, id, f, i); });
    Subscribe(e.displayFailed, [f](const std::string& id, const AdErrorInfo& x, const AdInfo& i) {
        Dispatch(S().displayFailed, id, f, x, i);
    });
    Subscribe(e.hidden, [f](const std::string& id, const AdInfo& i) { Dispatch(S().hidden, id, f, i); });
    Subscribe(e.clicked, [f](const std::string& id, const AdInfo& i) { Dispatch(S().clicked, id, f, i); });
    Subscribe(e.revenuePaid, [f](const std::string& id, const AdInfo& i) { Dispatch(S().revenue, id, f, i); });
}

void EnsureSubscribed() {
    platform::IAdNetwork* network = MaxSdk::Network();
    // Without a network nothing is recorded, so a later registration tries again. The same network
    // is skipped, since a second subscription would call each handler twice per event.
    if (!network || S().network == network) return;
    S().network = network;
    auto& c = network->Callbacks();
    SubscribeFullscreen(c.interstitial, EAdFormat::Interstitial);
    SubscribeFullscreen(c.rewarded, EAdFormat::RewardedVideo);
    Subscribe(c.rewarded.rewardReceived,
              [](const std::string& id, const platform::AdReward& r, const platform::AdInfo& i) {
                  Dispatch(S().reward, id, EAdFormat::RewardedVideo, r, i);
              });
    using platform::AdErrorInfo;
    using platform::AdInfo;
    // Static, so the captureless lambdas below can pass it on by reference; an automatic local
    // would have to be captured.
    static constexpr EAdFormat b = EAdFormat::Banner;
    Subscribe(c.banner.loaded, [](const std::string& id, const AdInfo& i) { Dispatch(S().loaded, id, b, i); });
    Subscribe(c.banner.loadFailed,
              [](const std::string& id, const AdErrorInfo& x) { Dispatch(S().loadFailed, id, b, x); });
    Subscribe(c.banner.clicked, [](const std::string& id, const AdInfo& i) { Dispatch(S().clicked, id, b, i); });
    // Banners have no displayed or hidden event here: expanding is reported as displayed and
    // collapsing as hidden. A handler for these under "*" therefore hears about banners too.
    Subscribe(c.banner.expanded, [](const std::string& id, const AdInfo& i) { Dispatch(S().displayed, id, b, i); });
    Subscribe(c.banner.collapsed, [](const std::string& id, const AdInfo& i) { Dispatch(S().hidden, id, b, i); });
    Subscribe(c.banner.revenuePaid, [](const std::string& id, const AdInfo& i) { Dispatch(S().revenue, id, b, i); });
}

// The handler is stored even when no network is present yet; it begins to receive events once a
// later registration manages to subscribe.
template <typename H>
void Add(HandlerMap<H>& map, const std::string& id, H handler) {
    EnsureSubscribed();
    map[id].push_back(std::move(handler));
}

// Initialized at program start for its side effect: a runtime reset then calls Detach, so handlers
// from one run do not leak into the next.
const bool resetHook = [] {
    engine::Runtime::RegisterResetHook("Vexa.AdCallback", [] { AdCallback::Detach(); });
    return true;
}();
}  // namespace

void AdCallback::RegisterOnAdLoadedEvent(const std::string& id, InfoHandler h) {
    Add(S().loaded, id, std::move(h));
}
void AdCallback::RegisterOnAdLoadFailedEvent(const std::string& id, ErrorHandler h) {
    Add(S().loadFailed, id, std::move(h));
}
void AdCallback::RegisterOnAdDisplayedEvent(const std::string& id, InfoHandler h) {
    Add(S().displayed, id, std::move(h));
}
void AdCallback::RegisterOnAdDisplayFailedEvent(const std::string& id, DisplayFailedHandler h) {
    Add(S().displayFailed, id, std::move(h));
}
void AdCallback::RegisterOnAdHiddenEvent(const std::string& id, InfoHandler h) {
    Add(S().hidden, id, std::move(h));
}
void AdCallback::RegisterOnAdClickedEvent(const std::string& id, InfoHandler h) {
    Add(S().clicked, id, std::move(h));
}
void AdCallback::RegisterOnAdRevenuePaidEvent(const std::string& id, InfoHandler h) {
    Add(S().revenue, id, std::move(h));
}
void AdCallback::RegisterOnAdReceivedRewardEvent(const std::string& id, RewardHandler h) {
    Add(S().reward, id, std::move(h));
}

// The undo steps have to run before the state is replaced, because the list of them is part of
// that state. Calling this with nothing registered is harmless.
void AdCallback::Detach() {
    (void)resetHook;
    // Only the current network is known to be alive; one handed over earlier was detached then.
    if (S().network && S().network == MaxSdk::Network())
        for (auto& undo : S().unsubscribe)
            undo();
    // Clearing the network pointer as well lets the next registration subscribe afresh, even to
    // the same network.
    S() = State{};
}

}  // namespace Vexa::Advertisement::Max
