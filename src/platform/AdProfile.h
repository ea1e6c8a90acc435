#pragma once
// The ad profile: how the simulated mediation network behaves per ad unit
// (fill rate, load latency, eCPM, display failures, price floor, expiry) and
// how its full-screen test ads count down. It lives as a JSON file in the
// data folder (format in docs/ad-profile.md); without a readable file the
// built-in profile below is used.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SafeJson.h"
#include "platform/AdNetworkBase.h"

namespace platform {

// A value drawn uniformly from [min, max]; min == max is a fixed value.
struct AdRange {
    double min = 0.0;
    double max = 0.0;
};

struct AdUnitProfile {
    double fill = 0.9;            // chance that a load fills
    AdRange latency{0.5, 2.0};    // seconds until a load answers
    AdRange ecpm{0.5, 5.0};       // US dollars per thousand impressions
    double displayFailure = 0.0;  // chance that a ready ad fails to display
    double floor = 0.0;           // a bid below it is no fill
    double expiry = 0.0;          // seconds a loaded ad stays ready; 0 keeps it
    std::string network = "Simulated Network";
};

struct AdProfile {
    static constexpr int VERSION = 1;
    // Its name in the data folder.
    static constexpr const char* FILE_NAME = "ad-profile.json";

    AdClock clock = AdClock::Wall;
    double initLatency = 0.5;
    AdUnitProfile defaults;
    std::map<std::string, AdUnitProfile> units;  // by ad unit id, over `defaults`
    AdScreenRules interstitial{5.0, false};
    AdScreenRules rewarded{15.0, true};
    double bannerHeight = 150.0;

    const AdUnitProfile& For(const std::string& adUnitId) const;

    static AdProfile Default() { return {}; }
    // Nullopt (with the reason in `error`) when the text is not a JSON object.
    // A field with a bad value keeps its default; each is named in `warnings`.
    static std::optional<AdProfile> Parse(std::string_view text, std::string* error = nullptr,
                                          std::vector<std::string>* warnings = nullptr);
    // Reads the profile at `path`. A missing or unreadable file gives the built-in
    // profile, said in one log line; bad fields are logged one line each.
    static AdProfile Load(const std::string& path);
    // A profile is a few dozen numbers per ad unit; 256 KiB and 16 levels leave
    // room for many units and keep a hostile file cheap to refuse.
    static constexpr engine::JsonLimits LIMITS{256 * 1024, 16};

private:
    static std::optional<AdProfile> FromJson(const engine::Json& doc, std::string* error,
                                             std::vector<std::string>* warnings);

public:
};

}  // namespace platform
