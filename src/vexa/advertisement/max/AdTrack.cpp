/*
 * Builds and sends the analytics records of an ad's life. A map holds the current opportunity per
 * format: StartOpportunity puts a new id there, and later steps copy it into their records. The
 * AdTrackMax methods follow one pattern: create a record, add what is known, call Track. Null info
 * is accepted and leaves its fields empty, and Parameters then omits them.
 */
#include "vexa/advertisement/max/AdTrack.h"

#include <random>

#include "engine/Runtime.h"
#include "platform/Device.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/core/HookFacades.h"
#include "vexa/core/StringExtension.h"

namespace Vexa::Advertisement::Max {

namespace {
// Function-local, so the map exists whenever it is first needed. The reset hook clears it, and
// formats then have no opportunity until StartOpportunity runs again.
std::map<EAdFormat, OptData>& Map() {
    static std::map<EAdFormat, OptData> map;
    return map;
}
const bool resetHook = [] {
    engine::Runtime::RegisterResetHook("Vexa.AdTrack", [] { Map().clear(); });
    return true;
}();

// A null error is normal, for example on a simulated load failure; both texts then stay empty and
// are not sent.
void SetErrorInfo(TrackingScript_AdTrack& record, const platform::AdErrorInfo* errorInfo) {
    if (!errorInfo) return;
    record.network_error_info = errorInfo->message;
    record.mediation_error_info = errorInfo->mediatedNetworkMessage;
}

// With no opportunity for the format, the id stays empty and the record is still sent without it.
void SetOpportunity(TrackingScript_AdTrack& record, EAdFormat format) {
    if (auto id = AdTrack::CurrentId(format)) record.opportunity_id = *id;
}
}  // namespace

const char* TrackingScript_AdTrack::ToString(ACTION_NAME action) {
    // Indexed by the enum's number, with no range check, so the order must match ACTION_NAME:
    // show_fail is 6 and names[6] is "show_fail". A new action needs its entry at the same
    // position.
    static const char* names[] = {"opportunity", "request",   "load_fail",    "sdk_success", "load_success",
                                  "show",        "show_fail", "show_success", "show_end",    "click"};
    return names[static_cast<int>(action)];
}

platform::AnalyticsParameters TrackingScript_AdTrack::Parameters() const {
    platform::AnalyticsParameters out;
    auto text = [&out](const char* name, const std::string& v) {
        if (!v.empty()) out.push_back({name, v});
    };
    out.push_back({"action_name", std::string(ToString(action_name))});
    out.push_back({"ad_format", std::string(Vexa::ToString(ad_format))});
    // Sent just for platforms other than Applovin, so an absent ad_platform means Applovin.
    if (ad_platform != EAdPlatform::Applovin) out.push_back({"ad_platform", std::string(Max::ToString(ad_platform))});
    text("ad_unit_id", ad_unit_id);
    text("ad_network", ad_network);
    text("placement", placement);
    text("opportunity_id", opportunity_id);
    text("network_error_info", network_error_info);
    text("mediation_error_info", mediation_error_info);
    // Connectivity is asked when the parameters are built, not when the record was filled.
    out.push_back({"status_internet", std::string(platform::Device::IsInternetReachable() ? "1" : "0")});
    // A zero or negative value is left out, so records without revenue have no "value" at all.
    if (value > 0) out.push_back({"value", value});
    return out;
}

void TrackingScript_AdTrack::AddAdInfo(EAdFormat format, const std::string& adUnitId, const std::string& place,
                                       EAdPlatform platform, const std::string& network) {
    ad_format = format;
    ad_unit_id = adUnitId;
    placement = place;
    ad_platform = platform;
    ad_network = network;
}

std::map<EAdFormat, OptData>& AdTrack::OptMap() {
    (void)resetHook;
    return Map();
}

// Returns a copy of the id, which stays valid after the next StartOpportunity overwrites the
// entry.
std::optional<std::string> AdTrack::CurrentId(EAdFormat format) {
    auto it = OptMap().find(format);
    if (it == OptMap().end()) return std::nullopt;
    return it->second.ID;
}

std::string AdTrack::NewGuid() {
    // Its own stream, so opportunity ids never move the game's random draws.
    static std::mt19937_64 engine{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Draws 32 hex digits, each from the low four bits of one engine step. Dashes go in before
    // digits 8, 12, 16 and 20, which gives groups of 8-4-4-4-12 and 36 characters.
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int digit = static_cast<int>(engine() & 0xF);
        if (i == 12) digit = 4;                  // version 4
        // Keeps the two low bits and sets the top one, so the digit is 8, 9, a or b: 14 & 3 is 2,
        // and 8 | 2 is 10, written "a".
        if (i == 16) digit = 8 | (digit & 0x3);  // RFC 4122 variant
        out += hex[digit];
    }
    return out;
}

void AdTrack::StartOpportunity(EAdFormat format) {
    const std::string id = NewGuid();
    // Replaces any earlier opportunity of the format, loaded or not. Going back to Loading is what
    // lets OpportunitySuccess report once more.
    OptMap()[format] = OptData{id, EOptStatus::Loading};
    TrackingScript_AdTrack record;
    record.action_name = TrackingScript_AdTrack::ACTION_NAME::opportunity;
    record.ad_format = format;
    record.opportunity_id = id;
    record.Track();
}

void AdTrack::OpportunitySuccess(EAdFormat format) {
    auto it = OptMap().find(format);
    // Repeated successes within one opportunity stop here, as does a format that never started
    // one.
    if (it == OptMap().end() || it->second.Status == EOptStatus::LoadSuccess) return;
    it->second.Status = EOptStatus::LoadSuccess;
    TrackingScript_AdTrack record;
    record.action_name = TrackingScript_AdTrack::ACTION_NAME::sdk_success;
    record.opportunity_id = it->second.ID;
    record.ad_format = format;
    record.Track();
}

// Sends nothing for a format without an opportunity, unlike the AdTrackMax events, which go out
// without an id.
void AdTrack::TrackAdShowFailNotReadyEvent(const std::string& position, EAdFormat format) {
    auto it = OptMap().find(format);
    if (it == OptMap().end()) return;
    TrackingScript_AdTrack record;
    record.action_name = TrackingScript_AdTrack::ACTION_NAME::show_fail;
    record.opportunity_id = it->second.ID;
    record.ad_format = format;
    record.placement = position;
    record.network_error_info = "not_ready";
    record.mediation_error_info = "not_ready";
    record.Track();
}

TrackingScript_AdTrack AdTrackMax::CreateNew(EAdFormat format, ACTION action) {
    TrackingScript_AdTrack record;
    record.ad_format = format;
    record.action_name = action;
    record.ad_platform = EAdPlatform::Applovin;
    return record;
}

// Overwrites the unit id, network and value together. Null info changes nothing, so fields set
// earlier survive.
void AdTrackMax::AddAdInfo(TrackingScript_AdTrack& record, const platform::AdInfo* adInfo) {
    if (!adInfo) return;
    record.ad_unit_id = adInfo->adUnitId;
    record.ad_network = adInfo->networkName;
    record.value = adInfo->revenue;
}

void AdTrackMax::TrackAdRequestEvent(EAdFormat format, const std::string& adUnitId) {
    auto r = CreateNew(format, ACTION::request);
    SetOpportunity(r, format);
    r.ad_unit_id = adUnitId;
    r.Track();
}

void AdTrackMax::TrackAdShowEvent(EAdFormat format) {
    auto r = CreateNew(format, ACTION::show);
    SetOpportunity(r, format);
    r.Track();
}

void AdTrackMax::TrackAdLoadSuccessEvent(EAdFormat format, const platform::AdInfo* adInfo) {
    auto r = CreateNew(format, ACTION::load_success);
    SetOpportunity(r, format);
    AddAdInfo(r, adInfo);
    r.Track();
}

// The unit id comes from the caller, since the error info is used just for its two messages and
// may be null.
void AdTrackMax::TrackAdLoadFailEvent(EAdFormat format, const std::string& adUnitId,
                                      const platform::AdErrorInfo* errorInfo) {
    auto r = CreateNew(format, ACTION::load_fail);
    SetOpportunity(r, format);
    r.ad_unit_id = adUnitId;
    SetErrorInfo(r, errorInfo);
    r.Track();
}

void AdTrackMax::TrackAdShowFailEvent(EAdFormat format, const platform::AdErrorInfo* errorInfo) {
    auto r = CreateNew(format, ACTION::show_fail);
    SetOpportunity(r, format);
    SetErrorInfo(r, errorInfo);
    r.Track();
}

// No opportunity id is filled in here or in the click event, so those records go out without
// "opportunity_id".
void AdTrackMax::TrackAdShowEndEvent(EAdFormat format, const platform::AdInfo* adInfo) {
    auto r = CreateNew(format, ACTION::show_end);
    AddAdInfo(r, adInfo);
    r.Track();
}

void AdTrackMax::TrackAdClickEvent(EAdFormat format, const platform::AdInfo* adInfo) {
    auto r = CreateNew(format, ACTION::click);
    AddAdInfo(r, adInfo);
    r.Track();
}

void AdTrackMax::TrackShowSuccessEvent(EAdFormat format, const platform::AdInfo* adInfo) {
    auto r = CreateNew(format, ACTION::show_success);
    SetOpportunity(r, format);
    // The placement comes from AdStatic, so it is that of the latest show request, not something
    // the network reports.
    r.placement = AdStatic::GetAdsPosition();
    AddAdInfo(r, adInfo);
    r.Track();
}

// Sets a user property instead of sending an ad_track record. Exceptions are left to the caller;
// AdStatic::SetAdProvider catches the standard ones.
void AdProviderPropertyTracking::TrackAdProvider(EAdProvider provider) {
    FirebaseTrackingUtility::SetUserProperty("ad_provider", StringExtension::PascalCaseToSnakeCase(ToString(provider)));
}

}  // namespace Vexa::Advertisement::Max
