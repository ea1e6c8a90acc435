/*
 * Writes each non-fatal message as a JSON record with its UTC time in milliseconds, and holds the
 * one shared reporter. RecordNonFatal does not check the enabled flag, so callers ask
 * IsCollectionEnabled first.
 */
#include "platform/CrashReporter.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace platform {
namespace {
std::shared_ptr<ICrashReporter>& Current() {
    static std::shared_ptr<ICrashReporter> s;
    return s;
}
}  // namespace

FileCrashReporter::FileCrashReporter(std::string p) : file(std::move(p), "CrashReporter") {}

void FileCrashReporter::RecordNonFatal(const std::string& message) {
    using namespace std::chrono;
    nlohmann::ordered_json j;
    j["time_ms"] = duration_cast<milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
    j["kind"] = "non_fatal";
    j["message"] = message;
    file.Write(j);
}

void CrashReporter::Set(std::shared_ptr<ICrashReporter> reporter) {
    Current() = std::move(reporter);
}

ICrashReporter* CrashReporter::Get() {
    // Null until Set installs a reporter; the raw pointer does not keep it alive.
    return Current().get();
}

}  // namespace platform
