/*
 * Keeps a table of named callbacks and runs them to produce the status lines. Each callback stays
 * in the table until it is cleared or replaced, so whatever it captures must live that long.
 */
#include "game/etc/EventReport.h"

#include <exception>
#include <map>

#include "engine/Log.h"

namespace etc::EventReport {

namespace {
std::map<std::string, std::function<std::string()>>& Table() {
    // Built on first use, so a name can be set even during static initialisation.
    static std::map<std::string, std::function<std::string()>> table;
    return table;
}
}  // namespace

void Set(const std::string& name, std::function<std::string()> line) {
    // An empty function would throw when called, so setting one removes the name instead.
    if (!line) {
        Clear(name);
        return;
    }
    Table()[name] = std::move(line);
}

void Clear(const std::string& name) {
    Table().erase(name);
}

std::vector<std::pair<std::string, std::string>> Lines() {
    std::vector<std::pair<std::string, std::string>> lines;
    // Callbacks run while the table is being walked, so one must not clear its own name.
    for (const auto& [name, line] : Table()) {
        // A report is for reading; one that fails must not stop the run it describes.
        try {
            lines.emplace_back(name, line());
        } catch (const std::exception& e) {
            engine::Log::Warning("event report '{}' failed: {}", name, e.what());
            // The call threw before anything was added, so the failed event still gets exactly one
            // row.
            lines.emplace_back(name, "error");
        }
    }
    return lines;
}

}  // namespace etc::EventReport
