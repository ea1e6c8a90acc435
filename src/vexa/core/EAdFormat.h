#pragma once
// The ad formats the SDK knows.
namespace Vexa {

enum class EAdFormat { None = -1, Interstitial = 0, RewardedVideo = 1, Banner = 2, AppOpen = 3 };

}  // namespace Vexa
