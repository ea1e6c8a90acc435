#include "app/AppSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/nUI/nPopup/PopupCheat.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/Settings.h"
#include "vexa/adjust/AdjustConfig.h"

namespace app {

namespace fs = std::filesystem;

std::string DefaultUserDataFolder() {
    // The same place SDL's preference path names on Linux, so both front ends agree.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
    return (base / "screwpin" / "screwgame").string();
}

std::string MakeTemporaryDataFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("screwgame-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) return p.string();
    }
    return (fs::temp_directory_path() / "screwgame-run").string();
}

bool OpenDataFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!fs::is_directory(path, ec)) {
        std::fprintf(stderr, "cannot use the data folder '%s'\n", path.c_str());
        return false;
    }
    platform::DeclareRemoteConfigSettings();
    Vexa::AdjustConfig::DeclareSettings();
    Analytics::AdjustEventTracking::DeclareSettings();
    platform::DeclareAttributionSettings();
    Ads::CheckLocationManager::DeclareSettings();
    nUI::nPopup::PopupCheat::DeclareSettings();  // so the first run's file shows every key
    if (!platform::Settings::Load(path)) {
        std::fprintf(stderr, "cannot write settings.json in '%s'\n", path.c_str());
        return false;
    }
    engine::PlayerPrefs::OpenFile(path);
    platform::Analytics::Set(
        std::make_shared<platform::FileAnalytics>((fs::path(path) / platform::Analytics::FILE_NAME).string()));
    platform::Attribution::Set(
        std::make_shared<platform::FileAttribution>((fs::path(path) / platform::Attribution::FILE_NAME).string()));
    platform::CrashReporter::Set(
        std::make_shared<platform::FileCrashReporter>((fs::path(path) / platform::CrashReporter::FILE_NAME).string()));
    platform::Device::Init(path);
    platform::MainThread::Install();
    engine::Log::Info("data folder: {}", path);
    return true;
}

void CloseDataFolder(const DataFolder& folder) {
    // No fetch may outlive the run: its reply would land on torn-down services,
    // and a thread inside OpenSSL while exit cleans OpenSSL up crashes the game.
    platform::Http::CancelAll();
    // Release the saved-state file before anything could remove its folder.
    engine::PlayerPrefs::UseMemoryStore();
    platform::Analytics::Set(nullptr);
    platform::Attribution::Set(nullptr);
    platform::CrashReporter::Set(nullptr);
    if (folder.temporary) {
        std::error_code ec;
        fs::remove_all(folder.path, ec);
    }
}

}  // namespace app
