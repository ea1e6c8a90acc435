#pragma once
// Wiring of the ad layer: the mediation network the program's start-up made,
// handed to the SDK, and the ad roots of the boot scene. The window draws what the network shows (ShownAd, ShownBanner)
// and passes the player's close and click on to it.
#include <memory>

#include "platform/AdNetworkBase.h"

namespace Ads {

class AdsSetup {
public:
    // Takes the network the caller made (app::GameServices, tests) and hands it to the SDK.
    static void Install(std::unique_ptr<platform::AdNetworkBase> network);
    // Hands the network back; before the runtime goes away.
    static void Uninstall();
    static platform::AdNetworkBase* Network();

    // The boot scene's ad roots: the SDK's ad service (provider chosen from the
    // remote values), the game's ad manager, GDPRScript and VexaSDKInit, and the
    // ad debugger's templates (made anew with each runtime).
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
