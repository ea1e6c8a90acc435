/*
 * Passes messages to the engine log if the configured level allows them. The public methods differ
 * only in the level they hand to Write, and AdDebugger adds its fixed tag on top.
 */
#include "vexa/core/Debugger.h"

#include <string>

#include "engine/Log.h"
#include "vexa/core/VexaSetting.h"

namespace Vexa {

namespace {
void Write(ELogLevel needed, engine::LogLevel engineLevel, std::string_view message, Debugger::Tag tag) {
    // At level Warning (1), an Error (0) passes and an Info (2) is dropped before any string is
    // built.
    if (static_cast<int>(Debugger::LogLevel()) < static_cast<int>(needed)) return;
    // Only an absent tag skips the prefix; an empty one still prints "[] ".
    if (!tag) {
        engine::Log::Write(engineLevel, message);
        return;
    }
    std::string line;
    // The 3 covers '[' and "] ", so the line is built in one allocation.
    line.reserve(tag->size() + message.size() + 3);
    line += '[';
    line += *tag;
    line += "] ";
    line += message;
    engine::Log::Write(engineLevel, line);
}
}  // namespace

ELogLevel Debugger::LogLevel() {
    // This code only ever runs as the game, so the editor case never applies.
    if (!ScriptableSetting<VexaSetting>::IsExist()) return ELogLevel::Info;
    VexaSetting* setting = ScriptableSetting<VexaSetting>::Instance();
    // An asset that exists may still yield no instance, so Info is the fallback here too.
    return setting ? setting->LogLevel() : ELogLevel::Info;
}

void Debugger::LogError(std::string_view message, Tag tag) {
    Write(ELogLevel::Error, engine::LogLevel::Error, message, tag);
}
void Debugger::LogWarning(std::string_view message, Tag tag) {
    Write(ELogLevel::Warning, engine::LogLevel::Warning, message, tag);
}
void Debugger::LogInfo(std::string_view message, Tag tag) {
    Write(ELogLevel::Info, engine::LogLevel::Info, message, tag);
}
void Debugger::LogSilly(std::string_view message, Tag tag) {
    Write(ELogLevel::Silly, engine::LogLevel::Info, message, tag);
}

void AdDebugger::Log(std::string_view message) {
    Debugger::LogInfo(message, DEBUG_TAG);
}
void AdDebugger::LogError(std::string_view message) {
    Debugger::LogError(message, DEBUG_TAG);
}
void AdDebugger::LogWarning(std::string_view message) {
    Debugger::LogWarning(message, DEBUG_TAG);
}
void AdDebugger::LogSilly(std::string_view message) {
    Debugger::LogSilly(message, DEBUG_TAG);
}

}  // namespace Vexa
