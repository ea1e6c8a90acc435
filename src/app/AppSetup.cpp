#include "app/AppSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/etc/TimeManager.h"
#include "game/nUI/nPopup/PopupCheat.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/LocalStore.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/Settings.h"
#include "vexa/adjust/AdjustConfig.h"

namespace app {

bool ChooseAssets(const std::string& given, const char* argv0, const char* program) {
    if (given.empty()) {
        engine::AssetRoot::Set(engine::AssetRoot::Discover(argv0 ? argv0 : ""));
        return true;
    }
    if (!engine::AssetRoot::LooksLikeAssets(given)) {
        std::fprintf(stderr, "%s: --assets '%s' is not an asset folder (it needs levels/ and data/)\n", program,
                     given.c_str());
        return false;
    }
    engine::AssetRoot::Set(given);
    return true;
}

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
    etc::TimeManager::DeclareSettings();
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
    platform::Store::Set(
        std::make_shared<platform::LocalStore>((fs::path(path) / platform::LocalStore::FILE_NAME).string()));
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
    platform::Store::Set(nullptr);
    if (folder.temporary) {
        std::error_code ec;
        fs::remove_all(folder.path, ec);
    }
}

}  // namespace app
