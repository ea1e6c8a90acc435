#pragma once
// The hook services of the ad layer that need ad units: the eCPM floors the
// bid-floor loaders read, and the ad units of the running provider that the
// debugger's ad unit panel lists.
#include <functional>
#include <string>
#include <vector>

#include "vexa/core/IGlobalService.h"

namespace Vexa::Advertisement::Max {

class AdUnit;

class IAdEcpmProvider : public IGlobalService<IAdEcpmProvider> {
public:
    virtual ~IAdEcpmProvider() = default;
    virtual double GetEcpm(const std::string& adUnitId) = 0;
};

class IDebuggerInterstitialProvider : public IGlobalService<IDebuggerInterstitialProvider> {
public:
    virtual ~IDebuggerInterstitialProvider() = default;
    virtual std::vector<AdUnit*> Ids() = 0;
};

class IDebuggerRewardProvider : public IGlobalService<IDebuggerRewardProvider> {
public:
    virtual ~IDebuggerRewardProvider() = default;
    virtual std::vector<AdUnit*> Ids() = 0;
};

// Both lists have the same shape, so a provider answers each through one of
// these rather than by implementing the two interfaces itself.
template <typename I>
class DebuggerIdsFrom : public I {
public:
    explicit DebuggerIdsFrom(std::function<std::vector<AdUnit*>()> ids) : ids(std::move(ids)) {}
    std::vector<AdUnit*> Ids() override { return ids ? ids() : std::vector<AdUnit*>{}; }

private:
    std::function<std::vector<AdUnit*>()> ids;
};

}  // namespace Vexa::Advertisement::Max

VEXA_TYPE_NAME(Vexa::Advertisement::Max::IAdEcpmProvider, "Vexa.Advertisement.Max", "IAdEcpmProvider")
VEXA_TYPE_NAME(Vexa::Advertisement::Max::IDebuggerInterstitialProvider, "Vexa.Advertisement.Max",
               "IDebuggerInterstitialProvider")
VEXA_TYPE_NAME(Vexa::Advertisement::Max::IDebuggerRewardProvider, "Vexa.Advertisement.Max", "IDebuggerRewardProvider")
