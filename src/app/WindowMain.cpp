// The game in a window: it boots through its loading screen into home (or level
// 1 on the first run), played with the mouse or touch; the frame loop on the
// wall clock, a frame drawn each turn of the loop with the test ads over it,
// and sound through the mixer. With --level it opens that one level instead.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppSetup.h"
#include "app/GameServices.h"
#include "app/HeapTuning.h"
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
#include "game/nUI/nBoot/AppLifecycle.h"
#include "game/nUI/nBoot/BootScene.h"
#include "platform/Device.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: screwgame [--data-dir DIR] [--remote-config FILE|URL] [--level FILE]\n"
                 "  --data-dir DIR          folder of the saved game, logs and settings\n"
                 "                          (default: %s)\n"
                 "  --assets DIR            the game's assets (default: assets/ beside the\n"
                 "                          executable, the installed share folder, or the source tree's)\n"
                 "  --level FILE            play only this level (no boot, no home screen);\n"
                 "                          R or the banner's Retry starts it again\n"
                 "  --remote-config SOURCE  remote configuration from a JSON file or an http(s) URL\n"
                 "  --help                  show this text\n",
                 app::DefaultUserDataFolder().c_str());
}

using Happening = nUI::nBoot::AppLifecycle::Happening;

// What a window event means for the game's pause and quit.
std::optional<Happening> WindowHappening(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return Happening::Close;
        case SDL_APP_WILLENTERBACKGROUND:
            return Happening::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return Happening::Foreground;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Happening::Minimised;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    return Happening::Restored;
                case SDL_WINDOWEVENT_HIDDEN:
                    return Happening::Hidden;
                case SDL_WINDOWEVENT_SHOWN:
                    return Happening::Shown;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return Happening::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return Happening::FocusGained;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

// Window events after which what was presented may be gone from the screen.
bool LosesPixels(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return true;
        default:
            return false;
    }
}

constexpr double TOAST_SECONDS = 2.5;
constexpr double TOAST_FADE = 0.35;
// A display to open the window on, unless the player chose SDL's video driver himself.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool ShowsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

constexpr Uint32 FRAME_MS = 16;  // about 60 frames a second when the driver doesn't wait for vsync

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::string dataDir, remoteConfig, levelPath, assetsDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--assets" && i + 1 < argc) {
            assetsDir = argv[++i];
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
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "screwgame: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot "
                     "open;\nscrewgame: the same game runs without a window: screwgame-headless --help\n");
        return 2;
    }
    if (!app::ChooseAssets(assetsDir, argv[0], "screwgame")) return 2;
    // Without --level the game boots; with it the window plays that level alone.
    const bool singleLevel = !levelPath.empty();
    std::string levelKey;
    std::optional<nGame::nLevel::LevelDef> level;
    if (singleLevel) {
        levelKey = app::LevelKeyOfFile(levelPath);
        level = app::ReadLevelFile(levelPath, "screwgame");
        if (!level) return 2;
    }
    if (dataDir.empty()) dataDir = app::DefaultUserDataFolder();

    app::KeepLargeBuffersOutOfTheHeap();
    using namespace engine;
    sdl::SdlWindow window;
    if (!window.Open(sdl::WindowOptions{})) {
        std::fprintf(stderr, "screwgame: %s\n", window.Error().c_str());
        return 1;
    }
    if (!ShowsOnScreen()) {
        // SDL fell back to a driver that draws nowhere: a window nobody sees would only burn CPU.
        std::fprintf(stderr, "screwgame: no display: SDL's video driver '%s' shows nothing; use screwgame-headless\n",
                     SDL_GetCurrentVideoDriver());
        return 2;
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);

    // The audio device opens once the window's SDL is up.
    app::ServiceOptions services;
    services.folder = {dataDir, false};
    services.remoteConfig = remoteConfig;
    services.urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    services.audio = sdl::MakeAudioBackend();
    app::GameServicesScope servicesScope;
    if (!app::GameServices::Open(services)) return 1;
    Runtime::Reset();
    // After the reset, which puts the default screen back: the first scene's canvases read the real size.
    Screen::SetResolution(w, h);
    {
        sdl::Fonts fonts;
        sdl::Drawer drawer(window.Renderer(), fonts);
        drawer.SetShapeSource(app::BarShapeOutline);
        drawer.SetSkipUnchanged(true);
        drawer.UseSpriteCache((std::filesystem::path(dataDir) / sdl::SpriteCache::FILE_NAME).string());
        sdl::SdlInput input(window.Window());
        app::WindowOverlay overlay(drawer);
        if (singleLevel) {
            app::RegisterLevelScene(*level, levelKey);
            SceneManager::LoadScene(app::LEVEL_SCENE);
            Ads::AdsSetup::CreateAdRoots();
            overlay.Watch();
        } else {
            app::InstallGameSceneDressing();
            nUI::nBoot::BootScene::Start();
        }
        auto restart = [&] {
            overlay.ClearOutcome();
            SceneManager::LoadScene(app::LEVEL_SCENE);
        };
        nUI::nBoot::AppLifecycle lifecycle;
        SDL_StartTextInput();

        WallFrameClock frameClock;
        size_t toastsSeen = platform::Device::Toasts().size();
        std::string toast;
        double toastShown = -1e9;
        bool running = true, first = true, repaint = true;
        while (running) {
            const Uint32 frameStart = SDL_GetTicks();
            SDL_Event e;
            bool again = false;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_WINDOWEVENT && LosesPixels(e.window.event)) repaint = true;
                if (overlay.Handle(e, window.Window())) continue;
                if (singleLevel && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_r && !e.key.repeat &&
                    !Ads::AdsSetup::ShownAd())
                    again = true;
                // The input back end's own pause guess counts focus; the game's rule is the lifecycle's.
                input.Handle(e);
                if (auto happening = WindowHappening(e))
                    if (lifecycle.Handle(*happening) == nUI::nBoot::AppLifecycle::Action::Quit) running = false;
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
            // A still screen presents nothing new: the last frame stays up.
            if (drawer.Submit(repaint)) SDL_RenderPresent(window.Renderer());
            repaint = false;
            if (first) {
                first = false;
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                Log::Info("first frame drawn {:.0f} ms after start", ms);
            }
            // Minimised or in the background: wake now and then only.
            Uint32 budget = lifecycle.Paused() ? 50 : FRAME_MS;
            Uint32 spent = SDL_GetTicks() - frameStart;
            if (spent < budget) SDL_Delay(budget - spent);
        }
        SDL_StopTextInput();
        lifecycle.Handle(nUI::nBoot::AppLifecycle::Happening::Close);
        Ads::AdsSetup::Uninstall();
        Runtime::Reset();
    }
    // Before the window, which shuts SDL's audio down.
    app::GameServices::Close();
    window.Close();
    return 0;
}
