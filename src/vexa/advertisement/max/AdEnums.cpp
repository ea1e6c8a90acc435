/*
 * Turns the ad layer's enums into their text names and reads provider text back. ParseAdProvider
 * compares its input with what ToString returns, so changing a provider's string changes both
 * directions.
 */
#include "vexa/advertisement/max/AdEnums.h"

#include <charconv>

namespace Vexa {

const char* ToString(EAdFormat format) {
    switch (format) {
        case EAdFormat::None:
            return "None";
        case EAdFormat::Interstitial:
            return "Interstitial";
        case EAdFormat::RewardedVideo:
            return "RewardedVideo";
        case EAdFormat::Banner:
            return "Banner";
        case EAdFormat::AppOpen:
            return "AppOpen";
    }
    return "None";
}

}  // namespace Vexa

namespace Vexa::Advertisement::Max {

const char* ToString(EAdProvider provider) {
    switch (provider) {
        case EAdProvider::Default:
            return "Default";
        case EAdProvider::MaxDefault:
            return "MaxDefault";
        case EAdProvider::MaxBidfloor:
            return "MaxBidfloor";
        case EAdProvider::Admob:
            return "Admob";
        case EAdProvider::MaxBidfloorSuper:
            return "MaxBidfloorSuper";
    }
    // Reached by a number without a named member: ParseAdProvider accepts "7", and that value
    // prints as "Default".
    return "Default";
}

const char* ToString(EAdPlatform platform) {
    return platform == EAdPlatform::Admob ? "Admob" : "Applovin";
}

std::optional<EAdProvider> ParseAdProvider(std::string_view text) {
    for (auto p : {EAdProvider::Default, EAdProvider::MaxDefault, EAdProvider::MaxBidfloor, EAdProvider::Admob,
                   EAdProvider::MaxBidfloorSuper})
        if (text == ToString(p)) return p;
    // Must come before the first character is read below.
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* begin = text.data();
    // from_chars takes a minus sign but no plus, so a plus is skipped here: "+4" gives
    // MaxBidfloorSuper.
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // The number must fill the whole text and fit an int; "3x" stops at the x and gives none.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<EAdProvider>(value);
}

}  // namespace Vexa::Advertisement::Max
