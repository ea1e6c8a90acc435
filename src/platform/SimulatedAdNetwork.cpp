/*
 * Answers ad loads and shows by drawing latency, fill, price and display failure from the ad
 * unit's profile. The constructor passes the profile's clock, screen rules and banner height to
 * the base class, which the answers then rely on for nothing further.
 */
#include "platform/SimulatedAdNetwork.h"

namespace platform {

SimulatedAdNetwork::SimulatedAdNetwork(AdProfile p, engine::RandomStream* stream)
    : profile(std::move(p)), random(stream ? *stream : engine::Random::Global()) {
    // Reads the member, because p has already been moved from.
    SetLatencyClock(profile.clock);
    SetScreenRules(AdFormat::Interstitial, profile.interstitial);
    SetScreenRules(AdFormat::Rewarded, profile.rewarded);
    SetBannerHeight(profile.bannerHeight);
}

double SimulatedAdNetwork::Draw(const AdRange& range) {
    // A range without width takes nothing from the stream, and neither does a chance of 0 or 1, so
    // editing a profile can shift the later draws of a seeded session.
    if (range.max <= range.min) return range.min;
    return random.Range(static_cast<float>(range.min), static_cast<float>(range.max));
}

bool SimulatedAdNetwork::Chance(double probability) {
    if (probability <= 0.0) return false;
    if (probability >= 1.0) return true;
    return random.Value() < probability;
}

AdLoadAnswer SimulatedAdNetwork::AnswerLoad(AdFormat, const std::string& adUnitId) {
    const AdUnitProfile& unit = profile.For(adUnitId);
    // Always the same three draws in the same order, so a seed replays a session.
    double latency = Draw(unit.latency);
    bool fills = Chance(unit.fill);
    double ecpm = Draw(unit.ecpm);
    if (!fills) return AdLoadAnswer::NoFill("No Fill", unit.network + ": no fill", latency);
    return AdLoadAnswer::Fill(ecpm, latency, unit.network);
}

AdShowAnswer SimulatedAdNetwork::AnswerShow(AdFormat, const std::string& adUnitId) {
    const AdUnitProfile& unit = profile.For(adUnitId);
    if (Chance(unit.displayFailure))
        return AdShowAnswer::Fail("Ad failed to display", unit.network + ": display error");
    return AdShowAnswer::Display();
}

}  // namespace platform
