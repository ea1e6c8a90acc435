#pragma once
// settings.json in the data folder: service endpoints, tokens, ad unit ids,
// the developer password and the ad profile. Each subsystem declares its keys
// with defaults; the file is written with every declared default at the first
// run (and gains keys declared later), read at start, and command-line flags
// override it for the run. Secret values are never logged.
#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class Settings {
public:
    static void Declare(const std::string& key, nlohmann::json defaultValue, bool secret = false);
    // Reads (or creates) `<dataDir>/settings.json`. An unreadable file (bad JSON, too large or
    // too deep, not a regular file) is kept aside as settings.json.corrupt-<time> and the
    // defaults are used. Returns false if the file can't be written or kept aside.
    static bool Load(const std::string& dataDir);
    // For this run only (command-line flags).
    static void Override(const std::string& key, nlohmann::json value);

    static std::string GetString(const std::string& key);
    static int64_t GetInt(const std::string& key);
    static nlohmann::json Get(const std::string& key);
    static bool IsSecret(const std::string& key);
    // The settings as text with every secret masked, for logs.
    static std::string Describe();
    static void ResetForTests();
};

}  // namespace platform
