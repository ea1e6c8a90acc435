/*
 * Holds one process-wide state record behind static accessors. The ad service writes placement and
 * format before a show, and the tracking code reads them back when it reports one. A runtime reset
 * hook restores the defaults, so nothing carries over between runs.
 */
#include "vexa/advertisement/max/AdStatic.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "vexa/advertisement/max/AdTrack.h"

namespace Vexa::Advertisement::Max {

namespace {
struct State {
    EAdProvider provider = EAdProvider::Default;
    std::optional<std::string> position;
    EAdFormat format = EAdFormat::Interstitial;
    bool fullscreenShowing = false;
    double lastTimeRaiseAdShowFailNotReady = 0.0;
};
State& S() {
    static State s;
    return s;
}
// A fresh runtime is a fresh run of the app.
const bool resetHook = [] {
    engine::Runtime::RegisterResetHook("Vexa.AdStatic", [] { S() = State{}; });
    return true;
}();
}  // namespace

EAdProvider AdStatic::CurrentAdProvider() {
    return S().provider;
}
// Refers to the live state, so the next SetCurrentAdPosition changes what a held reference shows.
// It is empty until the first request of the run.
const std::optional<std::string>& AdStatic::CurrentAdPosition() {
    return S().position;
}
EAdFormat AdStatic::CurrentAdFormat() {
    return S().format;
}
bool AdStatic::IsFullscreenAdsShowing() {
    return S().fullscreenShowing;
}
void AdStatic::SetFullscreenAdsShowing(bool showing) {
    S().fullscreenShowing = showing;
}

void AdStatic::SetCurrentAdPosition(const std::string& position, EAdFormat format) {
    (void)resetHook;
    S().position = position;
    S().format = format;
}

std::string AdStatic::GetAdsPosition() {
    if (S().format == EAdFormat::Interstitial || S().format == EAdFormat::RewardedVideo)
        return S().position.value_or("");
    return "";
}

// The provider is stored first and standard exceptions from tracking are caught, so a failed user
// property does not stop the caller.
void AdStatic::SetAdProvider(EAdProvider provider) {
    S().provider = provider;
    try {
        AdProviderPropertyTracking::TrackAdProvider(provider);
    } catch (const std::exception& e) {
        engine::Log::Warning("Failed to track ad provider: {}", e.what());
    }
}

void AdStatic::RaiseAdShowFailNotReady(const std::string& position, EAdFormat format) {
    const double now = engine::Time::ScaledTime();
    // One timer serves every format. After a report at 12.0, a call at 16.9 is dropped and one at
    // 17.0 passes.
    if (now - S().lastTimeRaiseAdShowFailNotReady < 5.0) return;
    S().lastTimeRaiseAdShowFailNotReady = now;
    // Must precede StartOpportunity, which replaces the format's id; the failure belongs to the
    // old opportunity.
    AdTrack::TrackAdShowFailNotReadyEvent(position, format);
    AdTrack::StartOpportunity(format);
}

}  // namespace Vexa::Advertisement::Max
