/*
 * Holds the one network pointer the ad layer shares, null until set, and translates ad formats for
 * it.
 */
#include "vexa/advertisement/max/MaxSdk.h"

#include "vexa/advertisement/max/AdCallback.h"

namespace Vexa::Advertisement::Max {

namespace {
platform::IAdNetwork*& Current() {
    static platform::IAdNetwork* network = nullptr;
    return network;
}
}  // namespace

void MaxSdk::SetNetwork(platform::IAdNetwork* network) {
    // Must come before the pointer changes, while Network still returns the old network.
    AdCallback::Detach();
    Current() = network;
}

platform::IAdNetwork* MaxSdk::Network() {
    return Current();
}

platform::AdFormat ToPlatform(EAdFormat format) {
    switch (format) {
        case EAdFormat::RewardedVideo:
            return platform::AdFormat::Rewarded;
        case EAdFormat::Banner:
            return platform::AdFormat::Banner;
        // None and AppOpen have no case and come out as Interstitial.
        default:
            return platform::AdFormat::Interstitial;
    }
}

}  // namespace Vexa::Advertisement::Max
