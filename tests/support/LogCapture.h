#pragma once
// Collects the log lines written while it lives, so a test can check that a
// failure was reported.
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a line at `level` or above contains `text`.
    bool Has(engine::LogLevel level, const std::string& text) const {
        for (const auto& l : lines)
            if (l.level >= level && l.text.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.level >= level) ++n;
        return n;
    }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    int id = 0;
};

}  // namespace testsupport
