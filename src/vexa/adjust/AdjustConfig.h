#pragma once
// The attribution account of the app: the app token and the purchase event
// token per store platform, from settings.json. The compiled defaults are
// placeholders that no account uses; whoever configures the app for its
// attribution account sets the real ones. The desktop build stands in for the
// Android build.
#include <string>

#include "platform/Attribution.h"

namespace Vexa {

class AdjustConfig {
public:
    static constexpr const char* APP_TOKEN_ANDROID_SETTING = "attribution_app_token_android";
    static constexpr const char* IAP_TOKEN_ANDROID_SETTING = "attribution_iap_token_android";
    static constexpr const char* APP_TOKEN_IOS_SETTING = "attribution_app_token_ios";
    static constexpr const char* IAP_TOKEN_IOS_SETTING = "attribution_iap_token_ios";
    static constexpr const char* APP_TOKEN_PLACEHOLDER = "unset-app-token";
    static constexpr const char* IAP_TOKEN_PLACEHOLDER = "unset0";

    std::string appTokenAndroid;
    std::string iapTokenAndroid;
    platform::AttributionEnvironment androidEnvironment = platform::AttributionEnvironment::Production;
    std::string appTokenIos;
    std::string iapTokenIos;
    platform::AttributionEnvironment iosEnvironment = platform::AttributionEnvironment::Production;

    const std::string& AppToken() const { return appTokenAndroid; }
    const std::string& IapToken() const { return iapTokenAndroid; }
    platform::AttributionEnvironment Envinronment() const { return androidEnvironment; }

    // Overwrites the fields found in the JSON text (keys are the field names);
    // text that does not read changes nothing.
    void Parse(const std::string& json);
    std::string ToJson() const;

    // Before settings.json is read.
    static void DeclareSettings();
    static AdjustConfig FromSettings();
};

}  // namespace Vexa
