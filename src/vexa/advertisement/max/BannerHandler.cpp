/*
 * Takes one banner through creation, showing, hiding and destruction, and remembers its state so
 * that a repeated Show or Hide does not reach the network again. SetUp creates the banner and so
 * belongs before the first Show.
 */
#include "vexa/advertisement/max/BannerHandler.h"

#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/HookFacades.h"

namespace Vexa::Advertisement::Max {

void BannerHandler::SetUp() {
    AdDebugger::Log("Initializing Banner");
    if (RemoveAdsStatus::IsRemoveAds()) {
        AdDebugger::Log("Dont init banner: Remove ads");
        return;
    }
    if (auto* n = MaxSdk::Network()) {
        n->CreateBanner(bannerId, platform::AdBannerPosition::BottomCenter);
        n->SetBannerExtraParameter(bannerId, "adaptive_banner", "true");
    }
    // Must come before Hide, which skips the network call for a destroyed banner. On a first SetUp
    // the flag is still Unset, so this Hide does get through.
    destroyed = false;
    Hide();
}

void BannerHandler::Show() {
    if (RemoveAdsStatus::IsRemoveAds()) {
        AdDebugger::Log("Dont show banner: Remove ads");
        return;
    }
    if (logActions) AdDebugger::Log("Showing Banner");
    if (flag == Flag::Shown || destroyed) return;
    if (auto* n = MaxSdk::Network()) n->ShowBanner(bannerId);
    flag = Flag::Shown;
}

void BannerHandler::Hide() {
    if (logActions) AdDebugger::Log("Hiding Banner");
    if (flag == Flag::Hidden) return;
    if (auto* n = MaxSdk::Network(); n && !destroyed) n->HideBanner(bannerId);
    flag = Flag::Hidden;
}

void BannerHandler::Destroy() {
    if (logActions) AdDebugger::Log("Destroying Banner");
    if (auto* n = MaxSdk::Network()) n->DestroyBanner(bannerId);
    // Hidden makes IsShowing false, while destroyed turns later Show calls away.
    flag = Flag::Hidden;
    destroyed = true;
}

}  // namespace Vexa::Advertisement::Max
