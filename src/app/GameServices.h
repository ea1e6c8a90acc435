#pragma once
// The one place that builds and installs the game's services: the saved store,
// settings, analytics, attribution, crash reports, remote configuration,
// notifications, the ad network, the device, the URL opener and the audio back
// end. The window, the headless runner, its shots, replays and autoplay all
// start through Open, so each runs on the same services built the same way.
#include <functional>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "engine/audio/AudioBackend.h"

namespace app {

struct ServiceOptions {
    DataFolder folder;
    // --remote-config: the remote values' source for this run, over settings.json's.
    std::string remoteConfig;
    // The window opens links in the system's browser; without an opener links are only recorded.
    std::function<bool(const std::string&)> urlOpener;
    // The window's mixer; without one the game is silent.
    std::shared_ptr<engine::IAudioBackend> audio;
};

class GameServices {
public:
    // Builds every service from the folder and its settings and installs it. False, with
    // a message on standard error, when the folder can't be used; nothing stays installed then.
    static bool Open(const ServiceOptions& options);
    // Hands every service back, after the last frame; removes a temporary folder. Idempotent.
    static void Close();
    static bool IsOpen();
    static const DataFolder& Folder();
};

// Closes the services when a program's main returns by any path.
struct GameServicesScope {
    GameServicesScope() = default;
    GameServicesScope(const GameServicesScope&) = delete;
    GameServicesScope& operator=(const GameServicesScope&) = delete;
    ~GameServicesScope() { GameServices::Close(); }
};

}  // namespace app
