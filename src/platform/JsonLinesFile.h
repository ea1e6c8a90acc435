#pragma once
// An append-only file of JSON records, one per line, each flushed as it is
// written so a crash loses nothing already recorded. The analytics,
// attribution and crash sinks all write through one of these.
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class JsonLinesFile {
public:
    // `who` names the sink in the error logged when the file cannot be opened.
    JsonLinesFile(std::string path, const char* who);
    // Thread-safe; invalid UTF-8 in a value is replaced rather than losing the line.
    void Write(const nlohmann::ordered_json& record);
    bool IsOpen() const { return out.is_open(); }
    const std::string& Path() const { return path; }

private:
    std::string path;
    std::ofstream out;
    std::mutex mutex;
};

}  // namespace platform
