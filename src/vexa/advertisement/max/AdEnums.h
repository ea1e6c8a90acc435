#pragma once
// The enums and keys every part of the ad layer shares.
#include <optional>
#include <string>
#include <string_view>

#include "platform/AdNetwork.h"
#include "vexa/core/EAdFormat.h"

namespace Vexa::Advertisement::Max {

// Only MaxBidfloorSuper selects the bid-floor provider; every other value the default one.
enum class EAdProvider { Default = 0, MaxDefault = 1, MaxBidfloor = 2, Admob = 3, MaxBidfloorSuper = 4 };
// The mediation platform a tracking record names.
enum class EAdPlatform { Applovin = 0, Admob = 1 };

const char* ToString(EAdProvider provider);
const char* ToString(EAdPlatform platform);

// A member's exact name, or a number; none for anything else. Like the
// serialiser the remote value was written for, any integer parses.
std::optional<EAdProvider> ParseAdProvider(std::string_view text);

struct AdConst {
    static constexpr const char* AD_PROVIDER_KEY = "ad_provider_key";
    static constexpr const char* AD_DATA_KEY = "ad_max_data";
    static constexpr const char* AD_UNIT_BIDFLOOR_DICTIONARY_KEY = "ad_unit_bidfloor_dictionary";
};

}  // namespace Vexa::Advertisement::Max

namespace Vexa {
const char* ToString(EAdFormat format);
}
