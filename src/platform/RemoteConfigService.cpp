/*
 * Serves configuration values as text from up to two layers, remote values over registered
 * defaults, through three implementations of one interface. In the local service, Fetch fills a
 * staging map called fetched, and nothing a reader sees changes until Activate copies that map
 * into active, the one GetValue and Keys consult. The fake follows the same two steps with values
 * set by a test, while the null service has defaults alone and fails its fetches. Callbacks are
 * handed to a later turn of the main thread, so a caller must not expect a result before its call
 * returns.
 */
#include "platform/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/Log.h"
#include "platform/Http.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

namespace platform {

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a number outside the enumerators. The switch has no default branch, so a
    // compiler can still warn when a new enumerator lacks a case.
    return "UnavailableOther";
}

// Tries whole-number parsing first, which stops at the first character that doesn't fit: "12.7"
// gives 12. Text with no leading integer, or one too large for the type, goes through DoubleValue
// instead: ".5e1" gives 5, and "abc" gives 0.
int64_t ConfigValue::LongValue() const {
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE from an earlier call
    // would otherwise be taken for this one.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) {
        double d = DoubleValue();
        // Casting a double outside the int64_t range is undefined, so the bounds sit just inside
        // it (the maximum is about 9.223e18). "99999999999999999999" becomes 1e20, fails the test
        // and gives 0; NaN fails both comparisons and also gives 0.
        if (d >= -9.2e18 && d <= 9.2e18) return static_cast<int64_t>(d);
        return 0;
    }
    return static_cast<int64_t>(v);
}

double ConfigValue::DoubleValue() const {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // When nothing was consumed, strtod leaves end at the start of the text, which is how "no
    // number" is told apart from a parsed one.
    return end == text.c_str() ? 0.0 : v;
}

bool ConfigValue::BoolValue() const {
    // An exact match against a fixed list: "YES", "2" or " true" with a leading space all read as
    // false.
    return text == "true" || text == "1" || text == "True" || text == "TRUE" || text == "yes";
}

namespace {
// The first layer holding the key wins, even if its text is empty. The source tells a caller a
// missing key (Static) from one whose stored text is empty. The text is copied into the result, so
// it outlives both maps.
ConfigValue Lookup(const std::map<std::string, std::string>& active, const std::map<std::string, std::string>& defaults,
                   const std::string& key) {
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {"", ValueSource::Static};
}
std::vector<std::string> KeysOf(const std::map<std::string, std::string>& a,
                                const std::map<std::string, std::string>& b) {
    // The set merges keys present in both maps and sorts them: {b, a} and {b, c} give a, b, c.
    std::set<std::string> s;
    for (auto& [k, v] : a)
        s.insert(k);
    for (auto& [k, v] : b)
        s.insert(k);
    return {s.begin(), s.end()};
}
}  // namespace

bool LocalRemoteConfigService::ParseValues(const std::string& json, std::map<std::string, std::string>& out,
                                           std::string& error) {
    std::string reason;
    auto doc = engine::ParseJsonWithin(json, REMOTE_VALUES_LIMITS, &reason);
    if (!doc) {
        error = "remote values are unreadable: " + reason;
        return false;
    }
    return ValuesFrom(*doc, out, error);
}

bool LocalRemoteConfigService::ValuesFrom(const engine::Json& doc, std::map<std::string, std::string>& out,
                                          std::string& error) {
    if (!doc.is_object()) {
        error = "remote values are not a JSON object";
        return false;
    }
    // Built aside and moved into out only at the end, so the caller's map is replaced as a whole
    // and entries it held before don't linger.
    std::map<std::string, std::string> values;
    for (auto& [k, v] : doc.items())
        values[k] = v.is_string() ? v.get<std::string>() : engine::DumpJson(v);
    out = std::move(values);
    return true;
}

LocalRemoteConfigService::LocalRemoteConfigService(std::string src, double minimumFetchIntervalSeconds)
    : source(std::move(src)), minimumInterval(minimumFetchIntervalSeconds) {}

void LocalRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    MainThread::Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void LocalRemoteConfigService::SetDefaults(const std::map<std::string, std::string>& d, std::function<void()> done) {
    // Merges into what is already registered: a repeated key takes the new text, and keys absent
    // from this call keep their old one.
    for (auto& [k, v] : d)
        defaults[k] = v;
    if (done) MainThread::Post(std::move(done));
}

// Both the file and the http path of Fetch end here. A failure leaves fetched and fetchTime as the
// last success set them, so Activate after a failed fetch still works with the last good values.
void LocalRemoteConfigService::Complete(bool ok, std::map<std::string, std::string> values, std::string error,
                                        std::function<void(TaskState)> done) {
    fetching = false;
    if (ok) {
        fetched = std::move(values);
        info.lastFetchStatus = LastFetchStatus::Success;
        info.fetchTime = engine::Clock::UtcNow();
        info.failureDetail.clear();
        // Set on success alone, so the throttle in Fetch cannot apply until one fetch has
        // succeeded, and early failures can be retried at once.
        hasFetchedOnce = true;
    } else {
        info.lastFetchStatus = LastFetchStatus::Failure;
        // A later success doesn't reset this reason, so it has meaning only while lastFetchStatus
        // is Failure.
        info.lastFetchFailureReason = FetchFailureReason::Error;
        info.failureDetail = error;
    }
    if (done) done(ok ? TaskState::Completed : TaskState::Faulted);
}

// Starts a fetch, or refuses it while the throttle is active. With a 60 second interval and a
// successful fetch started at 0, a call at 30 is refused with throttledEndTime at 60, and a call
// at 60 goes through.
void LocalRemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(TaskState)> done) {
    (void)cacheExpirationSeconds;  // the game always asks the server; the throttle still applies
    const auto now = engine::Clock::UtcNow();
    if (minimumInterval > 0 && hasFetchedOnce &&
        now < lastFetchStart + std::chrono::milliseconds(static_cast<int64_t>(minimumInterval * 1000))) {
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = FetchFailureReason::Throttled;
        info.throttledEndTime =
            lastFetchStart + std::chrono::milliseconds(static_cast<int64_t>(minimumInterval * 1000));
        MainThread::Post([done = std::move(done)] { done(TaskState::Faulted); });
        return;
    }
    // Moved only by fetches that pass the throttle, so refused calls don't push its end further
    // away. The interval runs from the start of a fetch, not its completion.
    lastFetchStart = now;
    fetching = true;
    info.lastFetchStatus = LastFetchStatus::Pending;
    // The callbacks below hold their own reference to this flag, so they can still read it after
    // the service is destroyed. The destructor sets it to false; they then return without touching
    // the object, and done isn't called.
    auto alive_ = alive;
    // rfind with position 0 can match only at the start, which makes it a prefix test. It is case
    // sensitive, and whatever doesn't match is treated as a file path.
    if (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0) {
        // Parsed on the fetching thread, so a large reply never stalls a frame.
        struct Parsed {
            bool ok = false;
            std::map<std::string, std::string> values;
            std::string error;
        };
        // Shared by the two lambdas below: the parsing one fills it and the completing one empties
        // it, so neither depends on Fetch's stack frame.
        auto parsed = std::make_shared<Parsed>();
        Http::Get(
            source, HttpLimits{FETCH_TIMEOUT_SECONDS, REMOTE_VALUES_LIMITS.maxBytes},
            [this, alive_, parsed, done = std::move(done)](HttpResponse r) mutable {
                if (!*alive_) return;
                // A reply that arrived can still fail to parse, so the error comes from the parser
                // when the exchange succeeded and from the transport otherwise.
                std::string error = r.Ok() ? parsed->error : r.error;
                if (!r.Ok() && error.empty()) error = "server answered " + std::to_string(r.status);
                Complete(r.Ok() && parsed->ok, std::move(parsed->values), error, std::move(done));
            },
            [parsed](HttpResponse& r) {
                if (!r.Ok()) return;
                parsed->ok = ParseValues(r.body, parsed->values, parsed->error);
                // The text is no longer needed once parsed, so it isn't carried on to the
                // completing callback.
                r.body.clear();
            });
        return;
    }
    std::map<std::string, std::string> values;
    std::string error;
    bool ok = false;
    if (source.empty()) {
        error = "no remote configuration source is set";
    } else {
        std::string reason;
        // The file is read and parsed during the call itself; only the outcome waits for the main
        // thread queue, which gives callers the same ordering as the http path.
        auto doc = engine::ReadJsonFile(source, REMOTE_VALUES_LIMITS, &reason);
        if (!doc)
            error = "cannot read " + source + ": " + reason;
        else
            ok = ValuesFrom(*doc, values, error);
    }
    MainThread::Post([this, alive_, ok, values = std::move(values), error, done = std::move(done)]() mutable {
        if (*alive_) Complete(ok, std::move(values), error, std::move(done));
    });
}

void LocalRemoteConfigService::Activate(std::function<void(bool)> done) {
    // Compared before the copy, since afterwards the maps are equal. Because fetched is copied and
    // not moved, a second Activate with no new values in between reports false.
    bool changed = active != fetched;
    active = fetched;
    if (done) MainThread::Post([done = std::move(done), changed] { done(changed); });
}

ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    return Lookup(active, defaults, key);
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    return KeysOf(active, defaults);
}

void DeclareRemoteConfigSettings() {
    Settings::Declare(REMOTE_CONFIG_SOURCE_SETTING, "");
}

std::shared_ptr<IRemoteConfigService> CreateRemoteConfigServiceFromSettings() {
    // The minimum interval is left at its default of 0, so a service made here is never throttled.
    return std::make_shared<LocalRemoteConfigService>(Settings::GetString(REMOTE_CONFIG_SOURCE_SETTING));
}

void NullRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    MainThread::Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void NullRemoteConfigService::SetDefaults(const std::map<std::string, std::string>& d, std::function<void()> done) {
    for (auto& [k, v] : d)
        defaults[k] = v;
    if (done) MainThread::Post(std::move(done));
}

void NullRemoteConfigService::Fetch(double, std::function<void(TaskState)> done) {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Error;
    info.failureDetail = "no remote configuration service";
    MainThread::Post([done = std::move(done)] { done(TaskState::Faulted); });
}

void NullRemoteConfigService::Activate(std::function<void(bool)> done) {
    if (done) MainThread::Post([done = std::move(done)] { done(false); });
}

ConfigValue NullRemoteConfigService::GetValue(const std::string& key) const {
    return Lookup({}, defaults, key);
}

std::vector<std::string> NullRemoteConfigService::Keys() const {
    return KeysOf({}, defaults);
}

void FakeRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Copied now, so a test that changes the field before the callback runs doesn't alter this
    // answer.
    auto s = dependencyStatus;
    MainThread::Post([done = std::move(done), s] { done(s); });
}

void FakeRemoteConfigService::SetDefaults(const std::map<std::string, std::string>& d, std::function<void()> done) {
    for (auto& [k, v] : d)
        defaults[k] = v;
    if (done) MainThread::Post(std::move(done));
}

// The status in info and the state given to done are set separately, so a test can combine them
// freely. Unlike the local service, info changes during the call and doesn't pass through Pending.
void FakeRemoteConfigService::Fetch(double, std::function<void(TaskState)> done) {
    ++fetchCount;
    info.lastFetchStatus = nextFetchStatus;
    info.lastFetchFailureReason = nextFailureReason;
    if (nextFetchStatus == LastFetchStatus::Success) {
        // A snapshot: later edits to serverValues stay invisible until another successful Fetch
        // and Activate.
        fetched = serverValues;
        info.fetchTime = engine::Clock::UtcNow();
    }
    auto state = nextTaskState;
    MainThread::Post([done = std::move(done), state] { done(state); });
}

void FakeRemoteConfigService::Activate(std::function<void(bool)> done) {
    ++activateCount;
    bool changed = active != fetched;
    active = fetched;
    if (done) MainThread::Post([done = std::move(done), changed] { done(changed); });
}

ConfigValue FakeRemoteConfigService::GetValue(const std::string& key) const {
    return Lookup(active, defaults, key);
}

std::vector<std::string> FakeRemoteConfigService::Keys() const {
    return KeysOf(active, defaults);
}

}  // namespace platform
