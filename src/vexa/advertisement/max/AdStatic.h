#pragma once
// What the whole ad layer shares for the run: the provider that started last,
// the placement and format of the full-screen ad asked for last, whether a
// full-screen ad is on screen, and the throttle of the not-ready report.
#include <optional>
#include <string>

#include "vexa/advertisement/max/AdEnums.h"

namespace Vexa::Advertisement::Max {

class AdStatic {
public:
    static EAdProvider CurrentAdProvider();
    static const std::optional<std::string>& CurrentAdPosition();
    static EAdFormat CurrentAdFormat();
    static bool IsFullscreenAdsShowing();
    static void SetFullscreenAdsShowing(bool showing);

    static void SetCurrentAdPosition(const std::string& position, EAdFormat format);
    // The stored placement for a full-screen format, empty text for any other.
    static std::string GetAdsPosition();
    // Stores the provider, then sets the "ad_provider" user property.
    static void SetAdProvider(EAdProvider provider);
    // At most one report per 5 s of game time; none in the first 5 s of the run.
    static void RaiseAdShowFailNotReady(const std::string& position, EAdFormat format);
};

}  // namespace Vexa::Advertisement::Max
