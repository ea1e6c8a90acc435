/*
 * Turns ad profile JSON into an AdProfile field by field, so that one bad value costs that field
 * and not the whole profile. Parse starts from text and Load from a file; both hand a parsed
 * document to FromJson, which starts from the built-in values and overwrites them through a
 * Reader. The Reader adds a warning for each value it refuses. A document that cannot be used
 * comes back as an empty optional, and Load answers that with the built-in profile.
 */
#include "platform/AdProfile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SafeJson.h"

namespace platform {

namespace {

using engine::Json;

// The readers that take `out` share one contract: an absent key is skipped silently, a refused
// value adds a warning, and in both cases `out` keeps what it held before.
class Reader {
public:
    explicit Reader(std::vector<std::string>& warnings) : warnings(warnings) {}

    // Both bounds are inclusive. The default upper bound of 1e300 means no limit in practice and
    // is worded as "any" in the warning.
    void Number(const Json& object, const char* key, const std::string& where, double& out, double lo,
                double hi = 1e300) {
        const Json* v = Member(object, key);
        if (!v) return;
        auto n = engine::JsonAs<double>(*v);
        if (!n || *n < lo || *n > hi) return Bad(where, key, "a number from " + Text(lo) + " to " + Text(hi));
        out = *n;
    }

    // A single number fixes both ends: 1.5 gives {1.5, 1.5}, while [0.5, 2] gives {0.5, 2}. A
    // negative number fails the first test, is no array either, and so reaches the warning, as
    // does [2, 0.5].
    void Range(const Json& object, const char* key, const std::string& where, AdRange& out) {
        const Json* v = Member(object, key);
        if (!v) return;
        if (auto n = engine::JsonAs<double>(*v); n && *n >= 0) {
            out = {*n, *n};
            return;
        }
        if (v->is_array() && v->size() == 2) {
            auto lo = engine::JsonAs<double>((*v)[0]);
            auto hi = engine::JsonAs<double>((*v)[1]);
            if (lo && hi && *lo >= 0 && *lo <= *hi) {
                out = {*lo, *hi};
                return;
            }
        }
        Bad(where, key, "a number of at least 0 or [min, max] with 0 <= min <= max");
    }

    void Bool(const Json& object, const char* key, const std::string& where, bool& out) {
        const Json* v = Member(object, key);
        if (!v) return;
        auto b = engine::JsonAs<bool>(*v);
        if (!b) return Bad(where, key, "true or false");
        out = *b;
    }

    void Text(const Json& object, const char* key, const std::string& where, std::string& out) {
        const Json* v = Member(object, key);
        if (!v) return;
        auto s = engine::JsonAs<std::string>(*v);
        if (!s || s->empty()) return Bad(where, key, "a non-empty text");
        out = *s;
    }

    const Json* Object(const Json& object, const char* key, const std::string& where) {
        const Json* v = Member(object, key);
        if (!v) return nullptr;
        if (!v->is_object()) {
            Bad(where, key, "an object");
            return nullptr;
        }
        return v;
    }

    void Unit(const Json& object, const std::string& where, AdUnitProfile& unit) {
        Number(object, "fill", where, unit.fill, 0.0, 1.0);
        Range(object, "latency", where, unit.latency);
        Range(object, "ecpm", where, unit.ecpm);
        Number(object, "displayFailure", where, unit.displayFailure, 0.0, 1.0);
        Number(object, "floor", where, unit.floor, 0.0);
        Number(object, "expiry", where, unit.expiry, 0.0);
        Text(object, "network", where, unit.network);
    }

    // The section is looked up with an empty `where`, then its key becomes the prefix, so a bad
    // value is reported as 'rewarded.countdown'.
    void Screen(const Json& object, const char* key, AdScreenRules& rules) {
        const Json* screen = Object(object, key, "");
        if (!screen) return;
        Number(*screen, "countdown", key, rules.countdown, 0.0);
        Bool(*screen, "closeDuringCountdown", key, rules.closeDuringCountdown);
    }

    void Bad(const std::string& where, const char* key, const std::string& expected) {
        std::string name = where.empty() ? key : where + "." + key;
        warnings.push_back("'" + name + "' must be " + expected + "; its default is kept");
    }

private:
    static const Json* Member(const Json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    static std::string Text(double v) {
        if (v >= 1e299) return "any";
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::vector<std::string>& warnings;
};

}  // namespace

// The reference points into this profile and lasts no longer than the profile does.
const AdUnitProfile& AdProfile::For(const std::string& adUnitId) const {
    auto it = units.find(adUnitId);
    return it == units.end() ? defaults : it->second;
}

std::optional<AdProfile> AdProfile::Parse(std::string_view text, std::string* error,
                                          std::vector<std::string>* warnings) {
    std::string reason;
    auto parsed = engine::ParseJsonWithin(text, LIMITS, &reason);
    if (!parsed) {
        if (error) *error = reason;
        return std::nullopt;
    }
    return FromJson(*parsed, error, warnings);
}

std::optional<AdProfile> AdProfile::FromJson(const Json& doc, std::string* error, std::vector<std::string>* warnings) {
    if (!doc.is_object()) {
        if (error) *error = "the profile is not a JSON object";
        return std::nullopt;
    }
    // Takes the warnings when the caller wants none. The Reader keeps a reference to it, so it
    // must outlive the Reader.
    std::vector<std::string> local;
    Reader read(warnings ? *warnings : local);
    AdProfile p;

    // Starting at VERSION makes a missing version count as current. A higher one is warned about,
    // but reading goes on with the fields known here.
    double version = VERSION;
    read.Number(doc, "version", "", version, 1.0);
    if (version > VERSION)
        read.Bad("", "version", "at most " + std::to_string(VERSION) + " (newer fields are ignored)");

    if (auto it = doc.find("clock"); it != doc.end()) {
        auto s = engine::JsonAs<std::string>(*it);
        // An empty optional equals neither text, so a value that is not a string ends in the
        // warning as well.
        if (s == "wall")
            p.clock = AdClock::Wall;
        else if (s == "game")
            p.clock = AdClock::Game;
        else
            read.Bad("", "clock", "\"wall\" or \"game\"");
    }
    read.Number(doc, "initLatency", "", p.initLatency, 0.0);
    // Must be read before the units, which copy p.defaults. With a default fill of 0.5, a unit
    // that sets just ecpm also gets 0.5, not the built-in 0.9.
    if (const Json* d = read.Object(doc, "default", "")) read.Unit(*d, "default", p.defaults);
    if (const Json* units = read.Object(doc, "units", "")) {
        for (auto it = units->begin(); it != units->end(); ++it) {
            std::string where = "units." + it.key();
            // A unit skipped here gets no entry, so For answers its id with the defaults.
            if (!it->is_object()) {
                read.Bad("units", it.key().c_str(), "an object");
                continue;
            }
            AdUnitProfile unit = p.defaults;  // a unit names only what differs
            read.Unit(*it, where, unit);
            p.units[it.key()] = unit;
        }
    }
    read.Screen(doc, "interstitial", p.interstitial);
    read.Screen(doc, "rewarded", p.rewarded);
    if (const Json* banner = read.Object(doc, "banner", ""))
        read.Number(*banner, "height", "banner", p.bannerHeight, 1.0);
    return p;
}

AdProfile AdProfile::Load(const std::string& path) {
    if (path.empty()) {
        engine::Log::Info("ad profile: none given; using the built-in profile");
        return Default();
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and is not logged as missing. The error code keeps the check from throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        engine::Log::Info("ad profile: '{}' not found; using the built-in profile", path);
        return Default();
    }
    std::string error;
    std::vector<std::string> warnings;
    auto doc = engine::ReadJsonFile(path, LIMITS, &error);
    // Both steps write to the same `error`, so the log line below names the reason whichever one
    // failed.
    auto profile = doc ? FromJson(*doc, &error, &warnings) : std::nullopt;
    if (!profile) {
        std::string aside = engine::KeepAside(path);
        engine::Log::Warning("ad profile: '{}' is unreadable ({}); {}using the built-in profile", path, error,
                             aside.empty() ? "" : "kept it as '" + aside + "', ");
        return Default();
    }
    for (const auto& w : warnings)
        engine::Log::Warning("ad profile: '{}': {}", path, w);
    return *profile;
}

}  // namespace platform
