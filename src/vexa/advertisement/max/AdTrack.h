#pragma once
// The "ad_track" analytics event: one record per step of an ad's life, tied
// together per format by an opportunity id (created when a loader starts and
// again after each displayed ad). AdTrackMax fills records from what the
// mediation network hands over; AdProviderPropertyTracking sets "ad_provider".
#include <map>
#include <optional>
#include <string>

#include "platform/AdNetwork.h"
#include "vexa/advertisement/max/AdEnums.h"
#include "vexa/core/TrackingScript.h"

namespace Vexa::Advertisement::Max {

class TrackingScript_AdTrack : public TrackingScriptBase {
public:
    static constexpr const char* EVENT_NAME = "ad_track";
    enum class ACTION_NAME {
        opportunity = 0,
        request = 1,
        load_fail = 2,
        sdk_success = 3,
        load_success = 4,
        show = 5,
        show_fail = 6,
        show_success = 7,
        show_end = 8,
        click = 9
    };
    static const char* ToString(ACTION_NAME action);

    ACTION_NAME action_name = ACTION_NAME::opportunity;
    EAdFormat ad_format = EAdFormat::None;
    EAdPlatform ad_platform = EAdPlatform::Applovin;
    std::string ad_unit_id;
    std::string ad_network;
    std::string placement;
    std::string opportunity_id;
    std::string network_error_info;
    std::string mediation_error_info;
    double value = 0.0;

    std::string EventName() const override { return EVENT_NAME; }
    // Built fresh on every read; empty fields are left out.
    platform::AnalyticsParameters Parameters() const override;
    void AddAdInfo(EAdFormat format, const std::string& adUnitId, const std::string& placement, EAdPlatform platform,
                   const std::string& network);
};

enum class EOptStatus { Loading = 0, LoadSuccess = 1, ShowSuccess = 2, ShowFail = 3 };

struct OptData {
    std::string ID;
    EOptStatus Status = EOptStatus::Loading;
};

class AdTrack {
public:
    static std::map<EAdFormat, OptData>& OptMap();
    // The id of the format's current opportunity, if it has one.
    static std::optional<std::string> CurrentId(EAdFormat format);

    static void StartOpportunity(EAdFormat format);
    // At most once per opportunity.
    static void OpportunitySuccess(EAdFormat format);
    static void TrackAdShowFailNotReadyEvent(const std::string& position, EAdFormat format);
    // A fresh random GUID, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower-case hex.
    static std::string NewGuid();
};

class AdTrackMax {
public:
    using ACTION = TrackingScript_AdTrack::ACTION_NAME;
    static TrackingScript_AdTrack CreateNew(EAdFormat format, ACTION action);
    static void AddAdInfo(TrackingScript_AdTrack& record, const platform::AdInfo* adInfo);

    static void TrackAdRequestEvent(EAdFormat format, const std::string& adUnitId);
    static void TrackAdShowEvent(EAdFormat format);
    static void TrackAdLoadSuccessEvent(EAdFormat format, const platform::AdInfo* adInfo);
    static void TrackAdLoadFailEvent(EAdFormat format, const std::string& adUnitId,
                                     const platform::AdErrorInfo* errorInfo);
    static void TrackAdShowFailEvent(EAdFormat format, const platform::AdErrorInfo* errorInfo);
    static void TrackAdShowEndEvent(EAdFormat format, const platform::AdInfo* adInfo);
    static void TrackAdClickEvent(EAdFormat format, const platform::AdInfo* adInfo);
    static void TrackShowSuccessEvent(EAdFormat format, const platform::AdInfo* adInfo);  // called by nothing
};

class AdProviderPropertyTracking {
public:
    // "ad_provider" = the provider's name in snake case.
    static void TrackAdProvider(EAdProvider provider);
};

}  // namespace Vexa::Advertisement::Max
