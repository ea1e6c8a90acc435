#pragma once
// Stand-in for the phone's remote configuration service: registered
// defaults, a fetch from a local JSON file or an http(s) URL, activation,
// typed reads, the last fetch status with its failure reason, a throttle and
// the fetch time. Every asynchronous result continues on the main thread on a
// later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/SafeJson.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class TaskState { Completed, Canceled, Faulted };
enum class ValueSource { Static, Default, Remote };

const char* ToString(DependencyStatus s);

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
    // The number the text holds, or 0 when it holds none (as the real service answers).
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BoolValue() const;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    engine::UtcTime throttledEndTime{};
    engine::UtcTime fetchTime{};
    std::string failureDetail;
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Defaults are texts; numbers are passed as their decimal text.
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done = {}) = 0;
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(TaskState)> done) = 0;
    virtual void Activate(std::function<void(bool changed)> done = {}) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

// Reads its remote values from `source`: a JSON object file (keys to values;
// non-text values are kept as their JSON text), or an http(s) URL returning
// one. An empty source means no server: every fetch fails with an error.
class LocalRemoteConfigService final : public IRemoteConfigService {
public:
    explicit LocalRemoteConfigService(std::string source, double minimumFetchIntervalSeconds = 0.0);
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done = {}) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(TaskState)> done) override;
    void Activate(std::function<void(bool)> done = {}) override;
    ConfigInfo Info() const override { return info; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    // Parses a JSON object into remote values; false (values untouched) if it isn't one,
    // or if it is past REMOTE_VALUES_LIMITS.
    static bool ParseValues(const std::string& json, std::map<std::string, std::string>& out, std::string& error);
    // The same for a parsed document.
    static bool ValuesFrom(const engine::Json& doc, std::map<std::string, std::string>& out, std::string& error);

    // The configuration the game reads is a few hundred keys of short values; a
    // mebibyte is ten times the largest the game has shipped, and 32 levels of
    // nesting more than any value's own tables need.
    static constexpr engine::JsonLimits REMOTE_VALUES_LIMITS{1024 * 1024, 32};
    // A server gets this long for the whole exchange.
    static constexpr double FETCH_TIMEOUT_SECONDS = 10.0;

private:
    void Complete(bool ok, std::map<std::string, std::string> values, std::string error,
                  std::function<void(TaskState)> done);
    std::string source;
    double minimumInterval;
    std::map<std::string, std::string> defaults, fetched, active;
    ConfigInfo info;
    bool fetching = false;
    bool hasFetchedOnce = false;
    engine::UtcTime lastFetchStart{};
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

public:
    ~LocalRemoteConfigService() override { *alive = false; }
};

// settings.json key of the remote values' source: a JSON file or an http(s)
// URL; empty (the default) means no server, so the game plays with its compiled
// defaults and its cache. `--remote-config FILE|URL` overrides it for a run.
inline constexpr const char* REMOTE_CONFIG_SOURCE_SETTING = "remoteConfigSource";
// Declares the key with its default; call before Settings::Load.
void DeclareRemoteConfigSettings();
// The stand-in reading from the source the settings name.
std::shared_ptr<IRemoteConfigService> CreateRemoteConfigServiceFromSettings();

// What the game reads when no service was installed: the registered defaults
// and nothing else. Every fetch fails with an error, so the game plays on its
// compiled defaults and its cache, as with no server.
class NullRemoteConfigService final : public IRemoteConfigService {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done = {}) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(TaskState)> done) override;
    void Activate(std::function<void(bool)> done = {}) override;
    ConfigInfo Info() const override { return info; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

private:
    std::map<std::string, std::string> defaults;
    ConfigInfo info;
};

// For tests: the dependency status, the outcome of each fetch and the server's
// values are set by the test.
class FakeRemoteConfigService final : public IRemoteConfigService {
public:
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    TaskState nextTaskState = TaskState::Completed;
    LastFetchStatus nextFetchStatus = LastFetchStatus::Success;
    FetchFailureReason nextFailureReason = FetchFailureReason::Error;
    std::map<std::string, std::string> serverValues;
    int fetchCount = 0, activateCount = 0;
    std::map<std::string, std::string> defaults;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, std::string>& d, std::function<void()> done = {}) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(TaskState)> done) override;
    void Activate(std::function<void(bool)> done = {}) override;
    ConfigInfo Info() const override { return info; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    ConfigInfo info;

private:
    std::map<std::string, std::string> fetched, active;
};

}  // namespace platform
