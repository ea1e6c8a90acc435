/*
 * Reads the log level from JSON as an integer or a name and throws on an unknown one; a missing
 * key leaves the current level as it is.
 */
#include "vexa/core/VexaSetting.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Vexa {

void VexaSetting::FromJson(const nlohmann::json& j) {
    auto it = j.find("logLevel");
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v < 0 || v > 3) throw std::runtime_error("logLevel must be 0 to 3");
        logLevel = static_cast<ELogLevel>(v);
        return;
    }
    // A value that is neither an integer nor a string, such as 1.5, makes this conversion throw.
    const std::string name = it->get<std::string>();
    // The position is the enum's number, so "Info" becomes 2; the comparison is case-sensitive.
    static constexpr const char* NAMES[] = {"Error", "Warning", "Info", "Silly"};
    for (int i = 0; i < 4; ++i)
        if (name == NAMES[i]) {
            logLevel = static_cast<ELogLevel>(i);
            return;
        }
    throw std::runtime_error("unknown logLevel '" + name + "'");
}

}  // namespace Vexa
