/*
 * Sends the library's log lines through one replaceable sink. It starts as the engine console and
 * a null sink restores that, so gSink is called without a check.
 */
#include "lib/qvm/L.h"

namespace lib::qvm {

namespace {
void Console(engine::LogLevel level, const std::string& message) {
    engine::Log::Write(level, message);
}
L::Sink gSink = &Console;
}  // namespace

void L::Log(const std::string& message) {
    // EnableLog silences only this method; direct calls to Write still go through.
    if (EnableLog) Write("<color=green>" + message + "</color>");
}

void L::Write(const std::string& message, engine::LogLevel level) {
    gSink(level, message);
}

void L::SetSink(Sink sink) {
    gSink = sink ? sink : &Console;
}

}  // namespace lib::qvm
