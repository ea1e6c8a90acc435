/*
 * Keeps one ad network alive for the SDK, which receives a bare pointer to it while ownership
 * stays here. Install and Uninstall therefore order their steps so that the pointer given to the
 * SDK does not outlive the network. The queries at the end read the same owned network and answer
 * null or false when none is installed.
 */
#include "game/Ads/AdsSetup.h"

#include "engine/GameObject.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/GDPRScript.h"
#include "game/Ads/VexaSDKInit.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "vexa/adjust/VexaAdjust.h"
#include "vexa/advertisement/max/AdMaxBidfloorSuper.h"
#include "vexa/advertisement/max/AdServiceBase.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/debugger/CanvasSdkDebugger.h"

namespace Ads {

namespace {
std::unique_ptr<platform::AdNetworkBase>& Owned() {
    static std::unique_ptr<platform::AdNetworkBase> network;
    return network;
}
}  // namespace

void AdsSetup::Install(std::unique_ptr<platform::AdNetworkBase> network) {
    // Clears the SDK's pointer first, because the assignment below would otherwise destroy a
    // previous network that the SDK still points to.
    Uninstall();
    Owned() = std::move(network);
    Vexa::Advertisement::Max::MaxSdk::SetNetwork(Owned().get());
    Vexa::Advertisement::Max::AdMaxBidfloorSuper::InstallAsBidfloorProvider();
}

void AdsSetup::Uninstall() {
    Vexa::Advertisement::Max::MaxSdk::SetNetwork(nullptr);
    Owned().reset();
}

platform::AdNetworkBase* AdsSetup::Network() {
    return Owned().get();
}

// GDPRScript and VexaSDKInit poll frame by frame for what they need, so they tolerate services
// that register later than this call.
void AdsSetup::CreateAdRoots() {
    Vexa::DebuggerTemplates::Register();
    auto* service = engine::GameObject::Create("VexaAd_MaxMaster");
    service->AddComponent<Vexa::Advertisement::Max::VexaAd_MaxMaster>();
    engine::DontDestroyOnLoad(service);
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine::GameObject::Create("GDPRScript")->AddComponent<GDPRScript>();
    engine::GameObject::Create("VexaSDKInit")->AddComponent<VexaSDKInit>();
    auto* attribution = engine::GameObject::Create("VexaAdjust");
    attribution->AddComponent<Vexa::VexaAdjust>();
    engine::DontDestroyOnLoad(attribution);
    Analytics::AdjustEventTracking::Install();
}

const platform::AdShowing* AdsSetup::ShownAd() {
    // Null covers both no network and no ad on screen.
    return Owned() ? Owned()->CurrentAd() : nullptr;
}
const platform::AdBannerState* AdsSetup::ShownBanner() {
    return Owned() ? Owned()->ShownBanner() : nullptr;
}
bool AdsSetup::CloseShownAd() {
    return Owned() && Owned()->Close();
}
bool AdsSetup::ClickShownAd() {
    return Owned() && Owned()->Click();
}
bool AdsSetup::ClickBanner() {
    return Owned() && Owned()->ClickBanner();
}

}  // namespace Ads
