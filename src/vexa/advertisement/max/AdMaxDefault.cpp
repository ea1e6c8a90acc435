/*
 * Runs the provider with one unit per full-screen format. Init registers the services and starts
 * the network, and the start report builds both loaders from ADUnitData, so the ids must be
 * configured before that report arrives. Readiness checks and debugger lists treat a missing
 * loader as having no ads. A rewarded request may be served by the interstitial when the
 * comparison is permitted and the interstitial has the higher eCPM.
 */
#include "vexa/advertisement/max/AdMaxDefault.h"

#include <limits>

#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/EventBus.h"
#include "vexa/core/Events.h"
#include "vexa/core/HookFacades.h"

namespace Vexa::Advertisement::Max {

void AdMaxDefault::Init() {
    AdStatic::SetAdProvider(EAdProvider::MaxDefault);
    // The lists are evaluated on each call and stay empty until the loaders exist. The services
    // member is declared after the loaders, so it is destroyed before them and the lists stop
    // first.
    services.Register([this] { return InterstitialIds(); }, [this] { return RewardedIds(); });
    compare.Init();

    platform::IAdNetwork* network = MaxSdk::Network();
    if (!network) {
        AdDebugger::LogError("No mediation network");
        return;
    }
    services.StartNetwork(*network, [this] { OnSdkInitialized(); });
}

void AdMaxDefault::OnSdkInitialized() {
    if (interstitial) return;  // the network reports its start once; a repeat changes nothing
    AdDebugger::Log("MAX SDK Initialized");
    AdDebugger::Log("Initializing Interstitial");
    interstitial = std::make_unique<InterstitialDefault>(ADUnitData.interstitialId);
    rewardedVideo = std::make_unique<RewardVideoDefault>(ADUnitData.rewardedVideoId);
    banner.SetBannerId(ADUnitData.bannerId);
    banner.SetUp();
    EventBus<MaxInitializedEvent>::Raise(MaxInitializedEvent{});
}

bool AdMaxDefault::IsInterstitialReady() {
    return interstitial && interstitial->IsReady();
}
bool AdMaxDefault::IsRewardedVideoReady() {
    return rewardedVideo && rewardedVideo->IsReady();
}

// On a refusal onClose runs at once and the result is false; otherwise the loader takes over the
// continuation.
bool AdMaxDefault::ShowInterstitial(std::function<void()> onClose) {
    if (RemoveAdsStatus::IsRemoveAds()) {
        AdDebugger::Log("Dont show interstitial: Remove ads");
        if (onClose) onClose();
        return false;
    }
    if (!IsInterstitialReady()) {
        AdDebugger::Log("Interstitial is not ready");
        if (onClose) onClose();
        return false;
    }
    return interstitial->Show(std::move(onClose));
}

void AdMaxDefault::ShowRewardedVideo(std::function<void()> onReceive) {
    ShowRewardedVideo(std::move(onReceive), {});
}

void AdMaxDefault::ShowRewardedVideo(std::function<void()> onReceive, std::function<void()> onEnd) {
    // Captures onEnd by reference, so it may be used only within this call. Whatever outlives the
    // call gets its own copy of onEnd instead.
    auto end = [&onEnd] {
        if (onEnd) onEnd();
    };
    if (compare.CanCompare()) {
        // Without a ready rewarded ad the lowest double stands in, so a ready interstitial with
        // any ordinary eCPM wins. With both ready, rewarded 5.0 against interstitial 8.0 shows the
        // interstitial, while 5.0 against 5.0 stays with the rewarded ad because the comparison is
        // strict.
        const double r = IsRewardedVideoReady() ? rewardedVideo->Ecpm() : std::numeric_limits<double>::lowest();
        if (IsInterstitialReady() && r < interstitial->Ecpm()) {
            // The reward becomes the interstitial's close continuation; an ad
            // that failed to display pays nothing.
            auto paid = [onReceive, onEnd] {
                if (onReceive) onReceive();
                if (onEnd) onEnd();
            };
            interstitial->Show(std::move(paid), onEnd);
            return;
        }
    }
    if (IsRewardedVideoReady()) {
        // The close continuation has to be in place before the ad opens. If Show refuses, it is
        // cleared so that a later ad does not run it, and end() runs onEnd now.
        rewardedVideo->SetOnClose(onEnd);
        if (!rewardedVideo->Show(std::move(onReceive))) {
            rewardedVideo->SetOnClose(nullptr);
            end();
        }
        return;
    }
    AdDebugger::Log("Rewarded video is not ready");
    end();
}

std::vector<AdUnit*> AdMaxDefault::InterstitialIds() {
    return interstitial ? interstitial->AllIds() : std::vector<AdUnit*>{};
}
std::vector<AdUnit*> AdMaxDefault::RewardedIds() {
    return rewardedVideo ? rewardedVideo->AllIds() : std::vector<AdUnit*>{};
}

}  // namespace Vexa::Advertisement::Max
