// Start-up to the interactive home screen of a later session (the first one
// goes straight into level 1): the boot scene, the loading screen, the game
// scene and the home screen, headless and in an SDL window (with its renderer
// made in the round) that draws every frame. Frames are stepped at 60 a second on a manual clock, so
// the waits the game prescribes (the bar's second, the level manager's 2 s)
// pass in frames; each frame's cost is timed. Most of those frames only wait
// (for the bar, for the level, through the loading screen's fade over home),
// so in each stretch the median frame is a waiting frame: "work_ms" is the
// set-up before the first frame plus what each frame costs above its
// stretch's median (the scene loads, the level, the first drawing of each
// screen). "total_ms" counts every waiting frame too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "app/HeapTuning.h"
#include "app/LevelScene.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/SimulatedAdNetwork.h"

using namespace engine;

namespace {

using Clk = std::chrono::steady_clock;

struct StartupFigures {
    double totalMs = 0;
    double workMs = 0;
    double steadyFrameMs = 0;
    int frames = 0;
    bool reached = false;
};

bool HomeInteractive() {
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    nUI::nBoot::UISceneTransition* cover = nUI::nBoot::UISceneTransition::instance();
    return home && home->IsShow() && !nUI::nBoot::LoadUiAsync::IsLoading() && !(cover && cover->IsShow());
}

StartupFigures BootToHome(sdl::Drawer* drawer, SDL_Renderer* renderer) {
    StartupFigures out;
    PlayerPrefs::UseMemoryStore();
    PlayerPrefs::SetString("SessionCount", "1");
    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    platform::MainThread::Install();
    nGame::nRemoteConfig::RemoteConfigControl::SetService(std::make_shared<platform::LocalRemoteConfigService>(""));
    nNotification::NotificationController::CreateService("");
    RandomStream adRandom;
    adRandom.Seed(1);
    platform::AdProfile profile;
    const double dt = 1.0 / 60.0;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    auto frame = [&] {
        wall.Advance(dt);
        Runtime::Get().Step(dt);
        if (drawer) {
            drawer->DrawFrame();
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
    };

    auto ms = [](Clk::time_point a, Clk::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const auto start = Clk::now();
    Runtime::Reset();
    Ads::AdsSetup::Install(std::make_unique<platform::SimulatedAdNetwork>(profile, &adRandom));
    app::InstallGameSceneDressing();
    nUI::nBoot::BootScene::Start();
    const double setUp = ms(start, Clk::now());
    // Two stretches: the loading screen alone, then home under the fading loading screen.
    std::vector<double> costs[2];
    while (!HomeInteractive() && out.frames < 60 * 30) {
        auto t = Clk::now();
        frame();
        nUI::PanelHome* home = nUI::PanelHome::gInstance();
        costs[home && home->IsShow() ? 1 : 0].push_back(ms(t, Clk::now()));
        ++out.frames;
    }
    out.reached = HomeInteractive();
    out.totalMs = ms(start, Clk::now());
    out.workMs = setUp;
    for (auto& stretch : costs) {
        if (stretch.empty()) continue;
        std::vector<double> sorted = stretch;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double median = sorted[sorted.size() / 2];
        if (&stretch == &costs[0]) out.steadyFrameMs = median;
        for (double c : stretch)
            out.workMs += std::max(0.0, c - median);
    }
    Ads::AdsSetup::Uninstall();
    Runtime::Reset();
    Clock::SetWallClock(nullptr);
    benchmark::DoNotOptimize(pixel);
    return out;
}

void Report(benchmark::State& state, const std::vector<StartupFigures>& runs) {
    double work = 0, total = 0, steady = 0, frames = 0;
    for (const auto& r : runs) {
        work += r.workMs, total += r.totalMs, steady += r.steadyFrameMs, frames += r.frames;
        if (!r.reached) state.SkipWithError("the home screen never became interactive");
    }
    const double n = static_cast<double>(std::max<size_t>(1, runs.size()));
    state.counters["work_ms"] = work / n;
    state.counters["total_ms"] = total / n;
    state.counters["steady_frame_ms"] = steady / n;
    state.counters["frames"] = frames / n;
}

void BM_StartupToHomeHeadless(benchmark::State& state) {
    Screen::SetResolution(1080, 1920);
    std::vector<StartupFigures> runs;
    for (auto _ : state) {
        StartupFigures f = BootToHome(nullptr, nullptr);
        state.SetIterationTime(f.workMs / 1000.0);
        runs.push_back(f);
    }
    Report(state, runs);
}
BENCHMARK(BM_StartupToHomeHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The window as a player meets it: window, renderer (accelerated where there
// is a display, e.g. under Xvfb; offscreen software otherwise) and drawer made
// in each round and counted. "peak_rss_mb" is the process's high-water mark, so
// it speaks for the window only when this benchmark runs alone.
void BM_StartupToHomeWindow(benchmark::State& state) {
    app::KeepLargeBuffersOutOfTheHeap();  // as the window does
    const bool display = sdl::HasDisplay();
    if (display) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    std::vector<StartupFigures> runs;
    bool accelerated = false;
    // A later start: the sprites an earlier one rasterised wait in the data folder.
    const auto folder = std::filesystem::temp_directory_path() / ("screw-bench-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string cacheFile = (folder / sdl::SpriteCache::FILE_NAME).string();
    bool warmed = false;
    for (auto _ : state) {
        if (!warmed) {
            // The first start, not counted, fills the cache.
            state.PauseTiming();
            sdl::WindowOptions o;
            o.width = 1080;
            o.height = 1920;
            o.visible = false;
            o.offscreen = !display;
            sdl::SdlWindow window;
            if (window.Open(o)) {
                int w = 0, h = 0;
                window.DrawableSize(w, h);
                Screen::SetResolution(w, h);
                sdl::Fonts fonts;
                sdl::Drawer drawer(window.Renderer(), fonts);
                drawer.SetShapeSource(app::BarShapeOutline);
                drawer.UseSpriteCache(cacheFile);
                BootToHome(&drawer, window.Renderer());
            }
            window.Close();
            warmed = true;
            state.ResumeTiming();
        }
        const auto made = Clk::now();
        sdl::WindowOptions o;
        o.width = 1080;
        o.height = 1920;
        o.visible = display;
        o.offscreen = !display;
        sdl::SdlWindow window;
        if (!window.Open(o)) {
            state.SkipWithError(window.Error().c_str());
            break;
        }
        accelerated = window.Accelerated();
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        Screen::SetResolution(w, h);
        double madeMs = 0;
        StartupFigures f;
        {
            // A drawer of its own each time, as a start has: fonts afresh, sprites from the cache.
            sdl::Fonts fonts;
            sdl::Drawer drawer(window.Renderer(), fonts);
            drawer.SetShapeSource(app::BarShapeOutline);
            drawer.UseSpriteCache(cacheFile);
            madeMs = std::chrono::duration<double, std::milli>(Clk::now() - made).count();
            f = BootToHome(&drawer, window.Renderer());
        }
        window.Close();
        f.workMs += madeMs;
        f.totalMs += madeMs;
        state.SetIterationTime(f.workMs / 1000.0);
        runs.push_back(f);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    Report(state, runs);
    state.counters["accelerated"] = accelerated ? 1 : 0;
    state.counters["target_ms"] = 400;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToHomeWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
