#pragma once
// The mediation network a player meets on the desktop: every ad unit fills,
// answers and pays as the ad profile says, drawn from a random stream, and a
// shown interstitial or rewarded ad is a full-screen test ad with a countdown
// that the window draws (CurrentAd) and the player closes or clicks.
#include "engine/Random.h"
#include "platform/AdNetworkBase.h"
#include "platform/AdProfile.h"

namespace platform {

class SimulatedAdNetwork final : public AdNetworkBase {
public:
    // Draws from `random` (kept by the caller), or from the global stream.
    explicit SimulatedAdNetwork(AdProfile profile = AdProfile::Default(), engine::RandomStream* random = nullptr);

    const AdProfile& Profile() const { return profile; }

protected:
    std::optional<double> AnswerInit() override { return profile.initLatency; }
    AdLoadAnswer AnswerLoad(AdFormat format, const std::string& adUnitId) override;
    AdShowAnswer AnswerShow(AdFormat format, const std::string& adUnitId) override;
    std::string DefaultNetworkName() const override { return profile.defaults.network; }
    double FloorOf(const std::string& adUnitId) const override { return profile.For(adUnitId).floor; }
    double ExpiryOf(const std::string& adUnitId) const override { return profile.For(adUnitId).expiry; }

private:
    double Draw(const AdRange& range);
    bool Chance(double probability);

    AdProfile profile;
    engine::RandomStream& random;
};

}  // namespace platform
