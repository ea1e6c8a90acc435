/*
 * Installs the game's platform services over one data folder and takes them down again. Opening
 * first closes any earlier set, checks the folder, declares and loads the settings, and only then
 * installs the services, several of which are built from those settings or keep a file in the
 * folder. One shared state remembers whether a set is open and which folder it uses. Closing reads
 * that state, stops network requests before the services go, and deletes the folder last if it was
 * temporary.
 */
#include "app/GameServices.h"

#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsSetup.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/nPopup/PopupCheat.h"
#include "platform/AdProfile.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/LocalStore.h"
#include "platform/MainThread.h"
#include "platform/Notifications.h"
#include "platform/RemoteConfigService.h"
#include "platform/Settings.h"
#include "platform/SimulatedAdNetwork.h"
#include "vexa/adjust/AdjustConfig.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The folder is kept after closing, so it still names the last one used; `open` alone says whether
// services are installed.
struct State {
    bool open = false;
    DataFolder folder;
};
State& S() {
    static State state;
    return state;
}

std::string InFolder(const std::string& folder, const char* file) {
    return (fs::path(folder) / file).string();
}

// Every key is declared before the file is read, so the first run's file shows them all.
void DeclareSettings() {
    platform::DeclareRemoteConfigSettings();
    Vexa::AdjustConfig::DeclareSettings();
    Analytics::AdjustEventTracking::DeclareSettings();
    platform::DeclareAttributionSettings();
    Ads::CheckLocationManager::DeclareSettings();
    nUI::nPopup::PopupCheat::DeclareSettings();
}

}  // namespace

bool GameServices::Open(const ServiceOptions& options) {
    // Reopening in the same process starts clean: the previous run's services and its temporary
    // folder go first.
    Close();
    const std::string& path = options.folder.path;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The result of create_directories is not the test, since it is also false for a folder that
    // already exists; what counts is that a directory is there now.
    if (!fs::is_directory(path, ec)) {
        std::fprintf(stderr, "cannot use the data folder '%s'\n", path.c_str());
        return false;
    }
    DeclareSettings();
    if (!platform::Settings::Load(path)) {
        std::fprintf(stderr, "cannot write settings.json in '%s'\n", path.c_str());
        return false;
    }
    // Must follow Load, so that the command line's source wins over the one in the file; an empty
    // option leaves the file's value.
    if (!options.remoteConfig.empty())
        platform::Settings::Override(platform::REMOTE_CONFIG_SOURCE_SETTING, options.remoteConfig);
    // Marked open only after the last failing return, so a failed Open leaves IsOpen false and a
    // later Close has nothing to undo.
    S() = State{true, options.folder};

    // Results of every service below reach the game through the main-thread queue.
    platform::MainThread::Install();
    engine::PlayerPrefs::OpenFile(path);
    platform::Analytics::Set(std::make_shared<platform::FileAnalytics>(InFolder(path, platform::Analytics::FILE_NAME)));
    platform::Attribution::Set(
        std::make_shared<platform::FileAttribution>(InFolder(path, platform::Attribution::FILE_NAME)));
    platform::CrashReporter::Set(
        std::make_shared<platform::FileCrashReporter>(InFolder(path, platform::CrashReporter::FILE_NAME)));
    platform::Device::Init(path);
    platform::Device::SetUrlOpener(options.urlOpener);
    platform::Store::Set(std::make_shared<platform::LocalStore>(InFolder(path, platform::LocalStore::FILE_NAME)));
    // The remote source is read after the command line's override.
    nGame::nRemoteConfig::RemoteConfigControl::SetService(platform::CreateRemoteConfigServiceFromSettings());
    nNotification::NotificationController::CreateService(path);
    Ads::AdsSetup::Install(std::make_unique<platform::SimulatedAdNetwork>(
        platform::AdProfile::Load(InFolder(path, platform::AdProfile::FILE_NAME))));
    engine::AudioSystem::SetBackend(options.audio);
    engine::Log::Info("services: installed over the data folder {}", path);
    return true;
}

void GameServices::Close() {
    State& s = S();
    // Makes a second call harmless, as when GameServicesScope closes after main has already done
    // so.
    if (!s.open) return;
    s.open = false;
    // No fetch may outlive the run: its reply would land on torn-down services,
    // and a thread inside OpenSSL while exit cleans OpenSSL up crashes the game.
    platform::Http::CancelAll();
    engine::AudioSystem::SetBackend(nullptr);
    Ads::AdsSetup::Uninstall();
    nNotification::NotificationController::SetService(nullptr);
    nGame::nRemoteConfig::RemoteConfigControl::SetService(nullptr);
    platform::Device::SetUrlOpener(nullptr);
    // Release the saved-state file before anything could remove its folder.
    engine::PlayerPrefs::UseMemoryStore();
    platform::Analytics::Set(nullptr);
    platform::Attribution::Set(nullptr);
    platform::CrashReporter::Set(nullptr);
    platform::Store::Set(nullptr);
    // Last, once the services that keep files in the folder are released. The error_code form
    // doesn't throw on failure, which matters because Close also runs from a destructor.
    if (s.folder.temporary) {
        std::error_code ec;
        fs::remove_all(s.folder.path, ec);
    }
}

bool GameServices::IsOpen() {
    return S().open;
}

const DataFolder& GameServices::Folder() {
    return S().folder;
}

}  // namespace app
