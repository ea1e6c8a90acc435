#pragma once
// The ad unit configuration: the records of the remote value "ad_max_data"
// (keys are the field names as spelled here) and the two settings assets that
// hold the fallback ids.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "vexa/core/ScriptableSetting.h"

namespace Vexa::Advertisement::Max {

struct AdUnitData {
    std::string interstitialId;
    std::string rewardedVideoId;
    std::string bannerId;
    std::string aoaId;  // read by nothing
};

// One format of the bid-floor provider.
struct BFSuperAdUnitConfig {
    std::string DefaultId;
    std::vector<std::string> BidfloorIds;
    int BidFloorLoadCount = 3;
    bool BidFloorAutoRetry = false;
    int AutoReloadInterval = 99999;  // read by nothing

    // DefaultId first, then the floor units in their current order.
    std::vector<std::string> AllIds() const;
};

struct BFSuperConfig {
    BFSuperAdUnitConfig Interstitial;
    BFSuperAdUnitConfig Rewarded;
    std::string Banner;
};

struct AdData {
    AdUnitData DefaultAdUnitData;
    BFSuperConfig BidfloorConfig;

    bool IsDefaultConfigValid() const { return true; }
    bool IsBidfloorConfigValid() const { return true; }

    // Keys missing from the text keep the constructor values; throws on text
    // that is not a JSON object or a field of the wrong type.
    static AdData Parse(const std::string& json);
};

void FromJson(const nlohmann::json& j, AdUnitData& out);

// Settings asset "AdConfigMax": the ids used when the remote data is missing.
class AdConfigMax : public ScriptableSetting<AdConfigMax> {
public:
    AdUnitData fallbackAndroid;
    AdUnitData fallbackIos;
    // The desktop counts as "every other platform".
    const AdUnitData& Fallback() const { return fallbackAndroid; }
    void FromJson(const nlohmann::json& j);
};

// Settings asset "AdConfig_MaxDefault": the ids of the fixed default service.
class AdConfig_MaxDefault : public ScriptableSetting<AdConfig_MaxDefault> {
public:
    AdUnitData android;
    AdUnitData ios;
    const AdUnitData& GetAdUnitData() const { return android; }
    void FromJson(const nlohmann::json& j);
};

}  // namespace Vexa::Advertisement::Max

VEXA_TYPE_NAME(Vexa::Advertisement::Max::AdConfigMax, "Vexa.Advertisement.Max", "AdConfigMax")
VEXA_TYPE_NAME(Vexa::Advertisement::Max::AdConfig_MaxDefault, "Vexa.Advertisement.Max", "AdConfig_MaxDefault")
