/*
 * Keeps one process-wide table of settings in three layers: overrides win over the file's values,
 * which win over declared defaults. Load runs after the declarations so that it can add missing
 * keys to settings.json; a key declared later still resolves through its default but is not
 * written until another Load. The typed getters and the masked dump are built on the same layers.
 */
#include "platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Log.h"
#include "engine/SafeJson.h"

namespace platform {

namespace {
// A settings file is a flat table of a few dozen short values; 256 KiB and 16
// levels leave room for hand-edited lists while keeping a hostile file cheap.
constexpr engine::JsonLimits SETTINGS_LIMITS{256 * 1024, 16};

struct Entry {
    nlohmann::json defaultValue;
    bool secret = false;
};
struct SettingsState {
    std::map<std::string, Entry> declared;
    nlohmann::json file = nlohmann::json::object();
    nlohmann::json overrides = nlohmann::json::object();
};
SettingsState& S() {
    // Built on first use, so a Declare from another file's static initialiser finds it ready.
    static SettingsState s;
    return s;
}
}  // namespace

void Settings::Declare(const std::string& key, nlohmann::json defaultValue, bool secret) {
    S().declared[key] = {std::move(defaultValue), secret};
}

bool Settings::Load(const std::string& dataDir) {
    namespace fs = std::filesystem;
    SettingsState& s = S();
    fs::path path = fs::path(dataDir) / "settings.json";
    s.file = nlohmann::json::object();
    bool changed = false;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and takes the
    // unreadable path instead of being replaced as a missing file.
    if (fs::exists(fs::symlink_status(path, ec))) {
        std::string error;
        auto doc = engine::ReadJsonFile(path.string(), SETTINGS_LIMITS, &error);
        if (doc && doc->is_object()) {
            s.file = std::move(*doc);
        } else {
            if (doc) error = "not a JSON object";
            std::string aside = engine::KeepAside(path.string());
            engine::Log::Error("settings: '{}' is unreadable ({}); {}defaults are used", path.string(), error,
                               aside.empty() ? "" : "it was kept as '" + aside + "' and ");
            // s.file is still the empty object here, so lookups fall through to the declared
            // defaults.
            if (aside.empty()) return false;  // never write over a file we could not keep
            changed = true;
        }
    } else {
        changed = true;
    }
    for (auto& [key, e] : s.declared)
        if (!s.file.contains(key)) {
            // Only missing keys are filled: with defaults a=5 and b=2, a file holding a=1 becomes
            // a=1, b=2 and is rewritten. Undeclared keys stay.
            s.file[key] = e.defaultValue;
            changed = true;
        }
    if (!changed) return true;
    fs::create_directories(dataDir, ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << engine::DumpJson(s.file, 2) << "\n";
        if (!out) {
            engine::Log::Error("settings: cannot write '{}'", tmp.string());
            return false;
        }
    }
    // Writing to the side file first leaves the old settings.json in place if that write fails.
    // The block above has closed the stream by now.
    fs::rename(tmp, path, ec);
    if (ec) {
        engine::Log::Error("settings: cannot write '{}': {}", path.string(), ec.message());
        return false;
    }
    return true;
}

void Settings::Override(const std::string& key, nlohmann::json value) {
    S().overrides[key] = std::move(value);
}

nlohmann::json Settings::Get(const std::string& key) {
    SettingsState& s = S();
    // The contains test matters: operator[] on a mutable JSON object would insert a null for an
    // absent key. An override set to null still hides the file's value.
    if (s.overrides.contains(key)) return s.overrides[key];
    if (s.file.contains(key)) return s.file[key];
    if (auto it = s.declared.find(key); it != s.declared.end()) return it->second.defaultValue;
    return nullptr;
}

std::string Settings::GetString(const std::string& key) {
    auto v = Get(key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    // A value of another type than the declared one falls back to the default.
    auto it = S().declared.find(key);
    if (it != S().declared.end() && it->second.defaultValue.is_string()) {
        engine::Log::Warning("settings: '{}' should be text; using its default", key);
        return it->second.defaultValue.get<std::string>();
    }
    return engine::DumpJson(v);
}

int64_t Settings::GetInt(const std::string& key) {
    auto v = Get(key);
    // Nothing is converted: with a default of 30, a file value of "45" or 45.0 gives 30 and a
    // warning. A null gives 30 silently, and without a whole-number default the result is 0.
    if (v.is_number_integer()) return v.get<int64_t>();
    auto it = S().declared.find(key);
    if (it != S().declared.end() && it->second.defaultValue.is_number_integer()) {
        if (!v.is_null()) engine::Log::Warning("settings: '{}' should be a whole number; using its default", key);
        return it->second.defaultValue.get<int64_t>();
    }
    return 0;
}

bool Settings::IsSecret(const std::string& key) {
    auto it = S().declared.find(key);
    return it != S().declared.end() && it->second.secret;
}

std::string Settings::Describe() {
    nlohmann::json shown = S().file;
    for (auto& [k, v] : S().overrides.items())
        shown[k] = v;
    for (auto& [k, v] : shown.items())
        if (IsSecret(k) && !(v.is_string() && v.get<std::string>().empty())) v = "***";
    return engine::DumpJson(shown);
}

void Settings::ResetForTests() {
    S() = SettingsState{};
}

}  // namespace platform
