// The game without a window: start-up frames for checks and bots.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppSetup.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/RemoteConfigService.h"
#include "platform/Settings.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: screwgame-headless [--data-dir DIR] [--remote-config FILE|URL] [--frames N]\n"
                 "  --data-dir DIR   folder of the saved state, logs and settings (default: a\n"
                 "                   temporary folder removed at exit)\n"
                 "  --remote-config FILE|URL\n"
                 "                   remote settings from a JSON file or an http(s) URL for this\n"
                 "                   run (overrides remoteConfigSource in settings.json)\n"
                 "  --frames N       run N frames of the start-up and exit\n"
                 "  --help           show this text\n");
}

bool ParseCount(const char* text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    std::string dataDir;
    std::string remoteConfig;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (a == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], frames)) {
                std::fprintf(stderr, "screwgame-headless: --frames needs a whole number >= 0, got '%s'\n", argv[i]);
                return 2;
            }
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--remote-config" && i + 1 < argc) {
            remoteConfig = argv[++i];
            if (remoteConfig.empty()) {
                std::fprintf(stderr, "screwgame-headless: --remote-config needs a JSON file or an http(s) URL\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "screwgame-headless: unknown or incomplete argument '%s'\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    if (frames < 0) {
        std::fprintf(stderr, "screwgame-headless: nothing to do; give --frames N\n");
        PrintUsage(stderr);
        return 2;
    }

    // A bot's run must never touch a player's saved game: without --data-dir it uses a fresh folder.
    app::DataFolder folder{dataDir, dataDir.empty()};
    if (folder.temporary) folder.path = app::MakeTemporaryDataFolder();
    if (!app::OpenDataFolder(folder.path)) return 1;
    if (!remoteConfig.empty()) platform::Settings::Override(platform::REMOTE_CONFIG_SOURCE_SETTING, remoteConfig);

    using namespace engine;
    // Frames are stepped at 60 per second on a manual wall clock, so a run is repeatable.
    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    SceneManager::RegisterScene("Boot", [] { GameObject::Create("Boot"); });
    SceneManager::LoadScene("Boot");
    const double dt = 1.0 / 60.0;
    for (long f = 0; f < frames; ++f) {
        wall.Advance(dt);
        Runtime::Get().Step(dt);
    }
    Runtime::Get().SendApplicationQuit();
    std::printf("frames: %ld\n", frames);
    Runtime::Reset();
    Clock::SetWallClock(nullptr);
    app::CloseDataFolder(folder);
    return 0;
}
