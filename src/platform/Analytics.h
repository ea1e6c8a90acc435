#pragma once
// The analytics service the game reports to. On the desktop there is no outside
// service: the file sink appends one JSON line per event or property to a log in
// the data folder, and the memory sink keeps them for tests.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/JsonLinesFile.h"

namespace platform {

// One event parameter; the service takes text or double values.
struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParam&) const = default;
};
using AnalyticsParameters = std::vector<AnalyticsParam>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

// What a sink records, in the order it arrived.
struct AnalyticsRecord {
    enum class Kind { Event, UserProperty, UserId };
    Kind kind = Kind::Event;
    std::string name;                    // event or property name; empty for a user id
    std::vector<AnalyticsParam> params;  // events only
    std::string value;                   // property value or user id
};

class MemoryAnalytics final : public IAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;

    const std::vector<AnalyticsRecord>& Records() const { return records; }
    // Only the events, for tests that do not care about properties.
    std::vector<AnalyticsRecord> Events() const;
    void Clear() { records.clear(); }

private:
    std::vector<AnalyticsRecord> records;
};

// Appends JSON lines to `path`; each line is flushed as it is written so a crash
// loses nothing already sent.
class FileAnalytics final : public IAnalytics {
public:
    explicit FileAnalytics(std::string path);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    const std::string& Path() const { return file.Path(); }
    bool IsOpen() const { return file.IsOpen(); }

private:
    JsonLinesFile file;
};

// The service in use. None until the app (or a test) installs one; with none,
// records are dropped and that is logged once.
class Analytics {
public:
    static void Set(std::shared_ptr<IAnalytics> service);
    static IAnalytics* Get();
    // The file name inside the data folder that the app uses for the file sink.
    static constexpr const char* FILE_NAME = "analytics.jsonl";
};

}  // namespace platform
