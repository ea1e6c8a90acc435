#pragma once
// The device's country, asked once a run of the IP-geolocation endpoint that the
// setting "geolocation_url" names (empty, the default: no request, the code stays
// empty and the device counts as outside China). A device in China gets no game
// analytics, and through the SDK's IAntiCheat question no attribution or
// ad-revenue tracking either. A successful answer runs the campaign
// segmentation again, since the blended-country rule reads the code.
//
// The endpoint must be https (plain http only to this machine, for tests); a
// reply has 10 s and 16 KiB; a failed try is retried after 30, 60, 120 ... s of
// real time, at most 15 min apart and 8 tries a run.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "vexa/core/HookInterfaces.h"

namespace platform {
struct HttpResponse;
}

namespace Ads {

// What the service answers: a JSON object with a two-letter `country`.
struct CountryData {
    std::string country;
};

class CheckLocationManager : public engine::Component, public Vexa::IAntiCheat {
public:
    static constexpr const char* URL_SETTING = "geolocation_url";
    static constexpr float FIRST_WAIT_SECONDS = 10.0f;  // game time after the first scene
    static constexpr double TIMEOUT_SECONDS = 10.0;
    static constexpr size_t MAX_REPLY_BYTES = 16 * 1024;
    static constexpr double FIRST_RETRY_SECONDS = 30.0;
    static constexpr double MAX_RETRY_SECONDS = 15 * 60.0;
    static constexpr int MAX_TRIES = 8;

    // Lower-case two-letter country code; empty until the lookup has answered.
    static inline std::string LocationCode;
    // True once the lookup found the device in China: game analytics stop then.
    static inline bool IsLocationChina = false;

    // Before settings.json is read.
    static void DeclareSettings();
    // Once, after the first scene has loaded: finds or makes the live manager and starts its lookup.
    static void CheckChinaLocation();
    // The live manager, looked up in the scene when not yet known; null when there is none.
    static CheckLocationManager* Instance();

    bool IsCheater() override { return IsLocationChina; }

    // The service's answer read as CountryData; nothing (with the reason) unless it is a
    // JSON object whose `country` is two ASCII letters.
    static std::optional<CountryData> ParseCountry(const std::string& body, std::string& error);
    // https anywhere, http only to a loopback address; no user part.
    static bool IsAllowedUrl(const std::string& url);
    // The real-time wait after `failedTries` failed tries (1 or more).
    static double RetryDelay(int failedTries);

    // Requests sent in this run, and whether one is out now.
    int Tries() const { return tries; }
    bool IsWaitingForReply() const { return waitingForReply; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Lookup();
    // Applies a usable reply and returns true; otherwise says why in `error`.
    static bool Apply(const platform::HttpResponse& reply, std::string& error);

    static inline engine::Ref<CheckLocationManager> instance;
    bool lookupStarted = false;
    bool waitingForReply = false;
    int tries = 0;
};

}  // namespace Ads
