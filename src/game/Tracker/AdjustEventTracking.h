#pragma once
// The game's milestones for the attribution service, each sent as an opaque
// event token straight to the service, whatever the device's country. The
// tokens are settings (settings.json); the compiled defaults are placeholders
// of the right form that no account uses.
#include <string>

namespace Analytics {

class AdjustEventTracking {
public:
    enum class AdjustIAPPackTracking {
        purchase_coin_pack_1 = 0,
        purchase_coin_pack_2 = 1,
        purchase_lose_offer_1 = 2,
        purchase_piggy_bank = 3,
        purchase_remove_ads_bundle = 4
    };

    // The settings key of each token is "attribution_token_" + its name.
    static constexpr const char* SETTING_PREFIX = "attribution_token_";

    // Before settings.json is read.
    static void DeclareSettings();
    // Hooks the closed-interstitial count into the ad manager.
    static void Install();

    static std::string Token(const std::string& name);
    static void LogAdjustEvent(const std::string& token);
    // `level` is the 1-based number of the level just won.
    static void OnWinLevel(int level);
    static void OnForceAdsSuccess();
    static void TrackingSpecialIAP(AdjustIAPPackTracking track);
    // Sends the token of every pack name the granted product id contains.
    static void OnPackGranted(const std::string& productId);
};

const char* ToString(AdjustEventTracking::AdjustIAPPackTracking track);

}  // namespace Analytics
