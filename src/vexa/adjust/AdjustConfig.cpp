/*
 * Holds the attribution tokens and environments as one value that is filled from JSON text or from
 * the app's settings. Both loaders work on top of what the object already has: Parse replaces just
 * the fields it can read, and FromSettings starts from a new object and fills the four tokens, so
 * both environments stay Production there. ToJson writes the same keys that Parse reads.
 */
#include "vexa/adjust/AdjustConfig.h"

#include <nlohmann/json.hpp>

#include "platform/Settings.h"

namespace Vexa {

namespace {
// The match is exact and case-sensitive: "sandbox" selects Sandbox, while "Sandbox", a number or
// null gives back the fallback.
platform::AttributionEnvironment EnvironmentFrom(const nlohmann::json& j, platform::AttributionEnvironment fallback) {
    if (!j.is_string()) return fallback;
    const auto s = j.get<std::string>();
    if (s == "sandbox") return platform::AttributionEnvironment::Sandbox;
    if (s == "production") return platform::AttributionEnvironment::Production;
    return fallback;
}
}  // namespace

void AdjustConfig::Parse(const std::string& json) {
    // With exceptions turned off, malformed text comes back as a discarded value, so bad input
    // ends here with every field untouched.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    auto text = [&j](const char* key, std::string& field) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
    };
    text("appTokenAndroid", appTokenAndroid);
    text("iapTokenAndroid", iapTokenAndroid);
    text("appTokenIos", appTokenIos);
    text("iapTokenIos", iapTokenIos);
    // The current value goes in as the fallback, so an unknown name leaves the environment as it
    // was.
    if (j.contains("androidEnvironment"))
        androidEnvironment = EnvironmentFrom(j["androidEnvironment"], androidEnvironment);
    if (j.contains("iosEnvironment")) iosEnvironment = EnvironmentFrom(j["iosEnvironment"], iosEnvironment);
}

std::string AdjustConfig::ToJson() const {
    // The ordered variant keeps insertion order; the plain json type would sort the keys.
    nlohmann::ordered_json j;
    j["appTokenAndroid"] = appTokenAndroid;
    j["iapTokenAndroid"] = iapTokenAndroid;
    j["androidEnvironment"] = platform::ToString(androidEnvironment);
    j["appTokenIos"] = appTokenIos;
    j["iapTokenIos"] = iapTokenIos;
    j["iosEnvironment"] = platform::ToString(iosEnvironment);
    return j.dump();
}

void AdjustConfig::DeclareSettings() {
    // The app tokens identify the account: kept out of the logs.
    platform::Settings::Declare(APP_TOKEN_ANDROID_SETTING, APP_TOKEN_PLACEHOLDER, true);
    platform::Settings::Declare(APP_TOKEN_IOS_SETTING, APP_TOKEN_PLACEHOLDER, true);
    platform::Settings::Declare(IAP_TOKEN_ANDROID_SETTING, IAP_TOKEN_PLACEHOLDER);
    platform::Settings::Declare(IAP_TOKEN_IOS_SETTING, IAP_TOKEN_PLACEHOLDER);
}

AdjustConfig AdjustConfig::FromSettings() {
    DeclareSettings();  // harmless again; makes the reads below safe before the file is read
    AdjustConfig c;
    c.appTokenAndroid = platform::Settings::GetString(APP_TOKEN_ANDROID_SETTING);
    c.iapTokenAndroid = platform::Settings::GetString(IAP_TOKEN_ANDROID_SETTING);
    c.appTokenIos = platform::Settings::GetString(APP_TOKEN_IOS_SETTING);
    c.iapTokenIos = platform::Settings::GetString(IAP_TOKEN_IOS_SETTING);
    return c;
}

}  // namespace Vexa
