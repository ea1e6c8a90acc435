#pragma once
// The crash reporter the game sends non-fatal reports to (warnings and errors of
// the game's log). On the desktop, the file sink appends JSON lines to a log in
// the data folder; the memory sink keeps the reports for tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/JsonLinesFile.h"

namespace platform {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    // Whether collection is switched on; reports are only sent while it is.
    virtual bool IsCollectionEnabled() const = 0;
    virtual void RecordNonFatal(const std::string& message) = 0;
};

class MemoryCrashReporter final : public ICrashReporter {
public:
    bool IsCollectionEnabled() const override { return enabled; }
    void RecordNonFatal(const std::string& message) override { reports.push_back(message); }
    void SetCollectionEnabled(bool value) { enabled = value; }
    const std::vector<std::string>& Reports() const { return reports; }
    void Clear() { reports.clear(); }

private:
    bool enabled = true;
    std::vector<std::string> reports;
};

class FileCrashReporter final : public ICrashReporter {
public:
    explicit FileCrashReporter(std::string path);
    bool IsCollectionEnabled() const override { return enabled; }
    void RecordNonFatal(const std::string& message) override;
    void SetCollectionEnabled(bool value) { enabled = value; }

private:
    JsonLinesFile file;
    bool enabled = true;
};

// The reporter in use; none until the app or a test installs one.
class CrashReporter {
public:
    static void Set(std::shared_ptr<ICrashReporter> reporter);
    static ICrashReporter* Get();
    static constexpr const char* FILE_NAME = "crash_reports.jsonl";
};

}  // namespace platform
