/*
 * Turns a record into text before taking the lock, so the lock covers just the write and flush. If
 * the file did not open, records are dropped after the constructor's one error.
 */
#include "platform/JsonLinesFile.h"

#include "engine/Log.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::string p, const char* who) : path(std::move(p)) {
    out.open(path, std::ios::app);
    if (!out.is_open()) engine::Log::Error("{}: cannot open {} for appending", who, path);
}

void JsonLinesFile::Write(const nlohmann::ordered_json& record) {
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(mutex);
    if (!out.is_open()) return;
    out << line << '\n';
    out.flush();
}

}  // namespace platform
