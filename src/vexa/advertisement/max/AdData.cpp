/*
 * Turns ad unit JSON into the configuration records. Every reader writes over an existing record,
 * so absent keys keep their defaults, while values that cannot be converted throw. AdData::Parse
 * handles the whole remote text, and the two settings classes read one id set per platform through
 * the shared AdUnitData reader.
 */
#include "vexa/advertisement/max/AdData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Vexa::Advertisement::Max {

namespace {
// A null counts as absent. A value that does not convert, such as a string for an int field,
// throws from get.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

void Read(const nlohmann::json& j, BFSuperAdUnitConfig& out) {
    Read(j, "DefaultId", out.DefaultId);
    Read(j, "BidfloorIds", out.BidfloorIds);
    Read(j, "BidFloorLoadCount", out.BidFloorLoadCount);
    Read(j, "BidFloorAutoRetry", out.BidFloorAutoRetry);
    Read(j, "AutoReloadInterval", out.AutoReloadInterval);
}

// The returned pointer refers into `j` and is valid only as long as `j` is. Null means missing or
// JSON null; any other non-object throws.
const nlohmann::json* Object(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw std::runtime_error(std::string(key) + " is not an object");
    return &*it;
}
}  // namespace

// The default id is included even when empty, so the list has at least one entry. Default "d" with
// floors "a" and "b" gives d, a, b.
std::vector<std::string> BFSuperAdUnitConfig::AllIds() const {
    std::vector<std::string> ids{DefaultId};
    ids.insert(ids.end(), BidfloorIds.begin(), BidfloorIds.end());
    return ids;
}

void FromJson(const nlohmann::json& j, AdUnitData& out) {
    if (!j.is_object()) throw std::runtime_error("ad unit data is not an object");
    Read(j, "interstitialId", out.interstitialId);
    Read(j, "rewardedVideoId", out.rewardedVideoId);
    Read(j, "bannerId", out.bannerId);
    Read(j, "aoaId", out.aoaId);
}

AdData AdData::Parse(const std::string& json) {
    // Throws on malformed text. The record is built in a local, so a failure at any point hands
    // the caller no half-read data.
    const nlohmann::json j = nlohmann::json::parse(json);
    if (!j.is_object()) throw std::runtime_error("ad data is not a JSON object");
    AdData data;
    if (auto* d = Object(j, "DefaultAdUnitData")) FromJson(*d, data.DefaultAdUnitData);
    if (auto* b = Object(j, "BidfloorConfig")) {
        if (auto* i = Object(*b, "Interstitial")) Read(*i, data.BidfloorConfig.Interstitial);
        if (auto* r = Object(*b, "Rewarded")) Read(*r, data.BidfloorConfig.Rewarded);
        // Unlike the other two formats, the banner is a single id string with no floor units.
        Read(*b, "Banner", data.BidfloorConfig.Banner);
    }
    return data;
}

void AdConfigMax::FromJson(const nlohmann::json& j) {
    // The qualifier is needed because the member FromJson hides the free function. A null entry
    // throws here, whereas Parse skips a null section.
    if (auto it = j.find("fallbackAndroid"); it != j.end()) Max::FromJson(*it, fallbackAndroid);
    if (auto it = j.find("fallbackIos"); it != j.end()) Max::FromJson(*it, fallbackIos);
}

void AdConfig_MaxDefault::FromJson(const nlohmann::json& j) {
    if (auto it = j.find("android"); it != j.end()) Max::FromJson(*it, android);
    if (auto it = j.find("ios"); it != j.end()) Max::FromJson(*it, ios);
}

}  // namespace Vexa::Advertisement::Max
