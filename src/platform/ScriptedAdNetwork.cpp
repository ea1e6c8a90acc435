/*
 * Plays an ad network from a script: the overridden Answer, FloorOf and ExpiryOf hooks look up
 * what a test stored per ad unit, and Record keeps a journal of calls. Answers queued for loads
 * and shows are consumed in order, each kind with its own fallback once the queue is empty. The
 * Trigger methods bypass those answers and raise callbacks directly, updating the held ad or
 * banner first where the event implies a change of state.
 */
#include "platform/ScriptedAdNetwork.h"

#include <algorithm>

#include "engine/Time.h"

namespace platform {

std::string AdCall::Text() const {
    std::string text = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        // The separator goes before every argument but the first, so an empty last argument still
        // shows: "a" and "" give "(a, )".
        if (i) text += ", ";
        text += args[i];
    }
    return text + ")";
}

void ScriptedAdNetwork::Queue(const std::string& adUnitId, AdLoadAnswer answer) {
    answers[adUnitId].push_back(std::move(answer));
}

void ScriptedAdNetwork::SetDefaultAnswer(const std::string& adUnitId, AdLoadAnswer answer) {
    defaultAnswers[adUnitId] = std::move(answer);
}

size_t ScriptedAdNetwork::QueuedAnswers(const std::string& adUnitId) const {
    auto it = answers.find(adUnitId);
    // Counts only what is left in the queue; a default answer isn't included.
    return it == answers.end() ? 0 : it->second.size();
}

void ScriptedAdNetwork::QueueShow(const std::string& adUnitId, AdShowAnswer answer) {
    showAnswers[adUnitId].push_back(std::move(answer));
}

std::optional<double> ScriptedAdNetwork::AnswerInit() {
    // No value means initialization doesn't complete by itself and waits for TriggerInitialized.
    if (!autoInitialize) return std::nullopt;
    return 0.0;
}

// With two queued answers and a default, the first two loads use up the queue and the third and
// later ones get the default.
AdLoadAnswer ScriptedAdNetwork::AnswerLoad(AdFormat, const std::string& adUnitId) {
    auto queued = answers.find(adUnitId);
    // Taking the last answer leaves an empty deque under the id, so finding the entry isn't enough
    // to know that an answer is waiting.
    if (queued != answers.end() && !queued->second.empty()) {
        AdLoadAnswer a = std::move(queued->second.front());
        queued->second.pop_front();
        return a;
    }
    auto fallback = defaultAnswers.find(adUnitId);
    // Returned as a copy, so the default serves any number of loads.
    if (fallback != defaultAnswers.end()) return fallback->second;
    return AdLoadAnswer::Never();
}

// Unlike loads, shows have no default per unit: an empty queue means the ad displays.
AdShowAnswer ScriptedAdNetwork::AnswerShow(AdFormat, const std::string& adUnitId) {
    auto queued = showAnswers.find(adUnitId);
    if (queued == showAnswers.end() || queued->second.empty()) return AdShowAnswer::Display();
    AdShowAnswer a = std::move(queued->second.front());
    queued->second.pop_front();
    return a;
}

double ScriptedAdNetwork::FloorOf(const std::string& adUnitId) const {
    auto it = floors.find(adUnitId);
    return it == floors.end() ? 0.0 : it->second;
}

double ScriptedAdNetwork::ExpiryOf(const std::string& adUnitId) const {
    auto it = expiries.find(adUnitId);
    return it == expiries.end() ? 0.0 : it->second;
}

void ScriptedAdNetwork::Record(const std::string& method, std::vector<std::string> args) {
    // The frame is read at the moment of recording, so entries stand in call order with frame
    // numbers a test can compare.
    journal.push_back({engine::Time::FrameCount(), method, std::move(args)});
}

// Returns copies in journal order, which stay valid after ClearJournal. The name must match
// exactly, without arguments.
std::vector<AdCall> ScriptedAdNetwork::Calls(std::string_view method) const {
    std::vector<AdCall> out;
    for (const auto& c : journal)
        if (c.method == method) out.push_back(c);
    return out;
}

int ScriptedAdNetwork::CountOf(std::string_view method) const {
    return static_cast<int>(std::count_if(journal.begin(), journal.end(), [&](auto& c) { return c.method == method; }));
}

// ---- triggers ----

void ScriptedAdNetwork::TriggerInitialized() {
    MarkInitialized();
}

// Makes the ad available without a load call, a queued answer or a check against the floor here.
void ScriptedAdNetwork::TriggerLoaded(AdFormat format, const std::string& adUnitId, double ecpm) {
    AdInfo info = InfoFor(adUnitId);
    // A placement belongs to a show, and this ad has only been loaded.
    info.placement.clear();
    // eCPM is the price of a thousand impressions, while revenue is for one: 2.5 becomes 0.0025.
    info.revenue = ecpm / 1000.0;
    if (format == AdFormat::Banner) {
        // The event is raised even if the unit has no banner; only the state update is skipped.
        if (AdBannerState* banner = MutableBanner(adUnitId)) {
            banner->loaded = true;
            banner->info = info;
        }
        callbacks.banner.loaded.Raise(adUnitId, info);
        return;
    }
    // Held before the event is raised, so a handler that shows the ad straight away finds it
    // ready.
    Hold(format, adUnitId, info);
    FullscreenEvents(format).loaded.Raise(adUnitId, info);
}

// Only raises the event: an ad already held for the unit stays as it is.
void ScriptedAdNetwork::TriggerLoadFailed(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error) {
    if (format == AdFormat::Banner) {
        callbacks.banner.loadFailed.Raise(adUnitId, error);
        return;
    }
    FullscreenEvents(format).loadFailed.Raise(adUnitId, error);
}

void ScriptedAdNetwork::TriggerDisplayed(AdFormat format, const std::string& adUnitId) {
    // Banners have no displayed or hidden events here, so these map to expanded, and to collapsed
    // in TriggerHidden.
    if (format == AdFormat::Banner) return TriggerBannerExpanded(adUnitId);
    FullscreenEvents(format).displayed.Raise(adUnitId, InfoFor(adUnitId));
}

void ScriptedAdNetwork::TriggerDisplayFailed(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error) {
    // Banners have no counterpart for this event, so the call does nothing for them.
    if (format == AdFormat::Banner) return;
    FullscreenEvents(format).displayFailed.Raise(adUnitId, error, InfoFor(adUnitId));
}

void ScriptedAdNetwork::TriggerHidden(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) return TriggerBannerCollapsed(adUnitId);
    // The showing ends before handlers run, so one that reacts by showing the next ad isn't
    // blocked by this one.
    EndShowing(adUnitId);
    FullscreenEvents(format).hidden.Raise(adUnitId, InfoFor(adUnitId));
}

void ScriptedAdNetwork::TriggerClicked(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        callbacks.banner.clicked.Raise(adUnitId, InfoFor(adUnitId));
        return;
    }
    FullscreenEvents(format).clicked.Raise(adUnitId, InfoFor(adUnitId));
}

void ScriptedAdNetwork::TriggerRevenuePaid(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        callbacks.banner.revenuePaid.Raise(adUnitId, InfoFor(adUnitId));
        return;
    }
    FullscreenEvents(format).revenuePaid.Raise(adUnitId, InfoFor(adUnitId));
}

// Takes no format because rewards exist only for rewarded ads. It neither displays nor hides the
// ad; a test triggers those steps itself, in the order it wants to examine.
void ScriptedAdNetwork::TriggerRewardReceived(const std::string& adUnitId, const AdReward& reward) {
    callbacks.rewarded.rewardReceived.Raise(adUnitId, reward, InfoFor(adUnitId));
}

void ScriptedAdNetwork::TriggerBannerExpanded(const std::string& adUnitId) {
    callbacks.banner.expanded.Raise(adUnitId, InfoFor(adUnitId));
}

void ScriptedAdNetwork::TriggerBannerCollapsed(const std::string& adUnitId) {
    callbacks.banner.collapsed.Raise(adUnitId, InfoFor(adUnitId));
}

}  // namespace platform
