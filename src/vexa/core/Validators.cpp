/*
 * Builds the validator list by hand, in the order the debugger canvas shows its rows, so a new
 * validator class must be added here to appear. The caller owns the objects and must keep the
 * vector while it uses pointers into it.
 */
#include "vexa/core/Validators.h"

namespace Vexa {

std::vector<std::unique_ptr<IValidator>> CreateAllValidators() {
    std::vector<std::unique_ptr<IValidator>> out;
    out.push_back(std::make_unique<AdInterstitialLoadPermissionValidator>());
    out.push_back(std::make_unique<AdRewardedLoadPermissionValidator>());
    out.push_back(std::make_unique<AdServiceValidator>());
    out.push_back(std::make_unique<RemoveAdsStatusValidator>());
    out.push_back(std::make_unique<AdmobBiddingIdsProviderValidator>());
    out.push_back(std::make_unique<AntiCheatValidator>());
    out.push_back(std::make_unique<FirebaseTrackingValidator>());
    out.push_back(std::make_unique<RemoteConfigValidator>());
    out.push_back(std::make_unique<VexaSettingValidator>());
    return out;
}

}  // namespace Vexa
