// The game in a window: a level played with the mouse or touch, the frame loop
// on the wall clock, a frame drawn each turn of the loop with the outcome
// banner and the test ads over it, and sound through the mixer.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/AppSetup.h"
#include "app/LevelScene.h"
#include "app/WindowOverlay.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlAudioBackend.h"
#include "engine_sdl/SdlInput.h"
#include "engine_sdl/SdlWindow.h"
#include "game/Ads/AdsSetup.h"
#include "platform/Device.h"
#include "platform/RemoteConfigService.h"
#include "platform/Settings.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: screwgame [--data-dir DIR] [--remote-config FILE|URL] [--level FILE]\n"
                 "  --data-dir DIR          folder of the saved game, logs and settings\n"
                 "                          (default: %s)\n"
                 "  --level FILE            the level to play (default: assets/levels/level 1.json);\n"
                 "                          R or the banner's Retry starts it again\n"
                 "  --remote-config SOURCE  remote configuration from a JSON file or an http(s) URL\n"
                 "  --help                  show this text\n",
                 app::DefaultUserDataFolder().c_str());
}

constexpr double TOAST_SECONDS = 2.5;
constexpr double TOAST_FADE = 0.35;
constexpr Uint32 FRAME_MS = 16;  // about 60 frames a second when the driver doesn't wait for vsync

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::string dataDir, remoteConfig, levelPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--level" && i + 1 < argc) {
            levelPath = argv[++i];
        } else if (a == "--remote-config" && i + 1 < argc) {
            remoteConfig = argv[++i];
            if (remoteConfig.empty()) {
                std::fprintf(stderr, "screwgame: --remote-config needs a JSON file or an http(s) URL\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "screwgame: unknown or incomplete argument '%s'\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    std::string levelKey = "level 1";
    if (levelPath.empty()) {
        levelPath = engine::AssetRoot::Resolve("levels/" + levelKey + ".json").value_or("");
    } else {
        levelKey = levelPath.substr(levelPath.find_last_of('/') + 1);
        if (levelKey.size() > 5 && levelKey.ends_with(".json")) levelKey.resize(levelKey.size() - 5);
    }
    auto level = app::ReadLevelFile(levelPath, "screwgame");
    if (!level) return 2;
    if (dataDir.empty()) dataDir = app::DefaultUserDataFolder();
    app::DataFolder folder{dataDir, false};
    if (!app::OpenDataFolder(folder.path)) return 1;
    if (!remoteConfig.empty()) platform::Settings::Override(platform::REMOTE_CONFIG_SOURCE_SETTING, remoteConfig);

    using namespace engine;
    sdl::SdlWindow window;
    if (!window.Open(sdl::WindowOptions{})) {
        std::fprintf(stderr, "screwgame: %s\n", window.Error().c_str());
        app::CloseDataFolder(folder);
        return 1;
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    Screen::SetResolution(w, h);
    platform::Device::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

    sdl::InstallAudioBackend();
    Runtime::Reset();
    // After the reset, which would drop the ad debugger's templates.
    Ads::AdsSetup::Install(dataDir);
    {
        sdl::Fonts fonts;
        sdl::Drawer drawer(window.Renderer(), fonts);
        drawer.SetShapeSource(app::BarShapeOutline);
        sdl::SdlInput input(window.Window());
        app::WindowOverlay overlay(drawer);
        // Until the game's own boot and home scenes exist, the window opens on the level.
        app::RegisterLevelScene(*level, levelKey);
        SceneManager::LoadScene(app::LEVEL_SCENE);
        Ads::AdsSetup::CreateAdRoots();
        overlay.Watch();
        auto restart = [&] {
            overlay.ClearOutcome();
            SceneManager::LoadScene(app::LEVEL_SCENE);
        };
        SDL_StartTextInput();

        WallFrameClock frameClock;
        size_t toastsSeen = platform::Device::Toasts().size();
        std::string toast;
        double toastShown = -1e9;
        bool running = true, first = true;
        while (running) {
            const Uint32 frameStart = SDL_GetTicks();
            SDL_Event e;
            bool again = false;
            while (SDL_PollEvent(&e)) {
                if (overlay.Handle(e, window.Window())) continue;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_r && !e.key.repeat && !Ads::AdsSetup::ShownAd())
                    again = true;
                switch (input.Handle(e)) {
                    case sdl::WindowAction::Quit:
                        running = false;
                        break;
                    case sdl::WindowAction::Pause:
                        Runtime::Get().SendApplicationPause(true);
                        break;
                    case sdl::WindowAction::Resume:
                        Runtime::Get().SendApplicationPause(false);
                        break;
                    default:
                        break;
                }
            }
            if (!running) break;
            if (again || overlay.TakeRetry()) restart();
            // A long stall (a dragged window, a debugger) counts as one short frame, not a jump.
            Runtime::Get().Step(std::min(frameClock.NextDelta(), 0.1));

            auto toasts = platform::Device::Toasts();
            if (toasts.size() > toastsSeen) {
                toastsSeen = toasts.size();
                toast = toasts.back();
                toastShown = Clock::WallNow();
            }
            drawer.DrawFrame();
            overlay.Draw();
            double age = Clock::WallNow() - toastShown;
            if (age < TOAST_SECONDS)
                drawer.DrawToast(toast, static_cast<float>(std::min(1.0, (TOAST_SECONDS - age) / TOAST_FADE)));
            SDL_RenderPresent(window.Renderer());
            if (first) {
                first = false;
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                Log::Info("first frame drawn {:.0f} ms after start", ms);
            }
            // Minimised or in the background: wake now and then only.
            Uint32 budget = input.Paused() ? 50 : FRAME_MS;
            Uint32 spent = SDL_GetTicks() - frameStart;
            if (spent < budget) SDL_Delay(budget - spent);
        }
        SDL_StopTextInput();
        Runtime::Get().SendApplicationQuit();
        Ads::AdsSetup::Uninstall();
        Runtime::Reset();
    }
    sdl::UninstallAudioBackend();
    window.Close();
    app::CloseDataFolder(folder);
    return 0;
}
