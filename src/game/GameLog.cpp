/*
 * Warnings and errors take two independent routes, first the crash reporter and then the console,
 * while plain messages have only the console route.
 */
#include "game/GameLog.h"

#include "engine/Log.h"
#include "platform/CrashReporter.h"

namespace {
void Report(const std::string& message) {
    platform::ICrashReporter* reporter = platform::CrashReporter::Get();
    // With no reporter the message skips this route, and the console route still runs.
    if (reporter && reporter->IsCollectionEnabled()) reporter->RecordNonFatal(message);
}
}  // namespace

void GameLog::Log(const std::string& message) {
    if (IsEnableLog) engine::Log::Info("{}", message);
}

void GameLog::LogWarning(const std::string& message) {
    Report(message);
    if (IsEnableLog) engine::Log::Warning("{}", message);
}

void GameLog::LogError(const std::string& message) {
    Report(message);
    if (IsEnableLog) engine::Log::Error("{}", message);
}
