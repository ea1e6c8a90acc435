#pragma once
// Wiring of the ad layer for the executables: the simulated mediation network
// from the data folder's ad profile, handed to the SDK, and the ad roots of the
// boot scene. The window draws what the network shows (ShownAd, ShownBanner)
// and passes the player's close and click on to it.
#include <memory>
#include <string>

#include "platform/AdNetworkBase.h"

namespace Ads {

class AdsSetup {
public:
    // Makes the network from `<dataDir>/ad-profile.json` (the built-in profile
    // without one), hands it to the SDK and registers the debugger templates.
    static void Install(const std::string& dataDir);
    // The same with a network the caller made (tests, bots).
    static void Install(std::unique_ptr<platform::AdNetworkBase> network);
    // Hands the network back; before the runtime goes away.
    static void Uninstall();
    static platform::AdNetworkBase* Network();

    // The boot scene's ad roots: the SDK's ad service (provider chosen from the
    // remote values), the game's ad manager, GDPRScript and VexaSDKInit.
    static void CreateAdRoots();

    // For the window: the full-screen test ad on screen (nullptr: none), the
    // banner strip while shown (nullptr: none), and the player's actions on them.
    static const platform::AdShowing* ShownAd();
    static const platform::AdBannerState* ShownBanner();
    static bool CloseShownAd();
    static bool ClickShownAd();
    static bool ClickBanner();
};

}  // namespace Ads
