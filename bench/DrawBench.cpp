// One frame of the busy test screen (20 layers, 120 wooden bars, 300 screws,
// boxes, the holding row and the top bar) drawn at 1080 x 1920, with the
// accelerated renderer (needs a display, e.g. Xvfb) and with the software one.
// Each iteration waits until the frame is really drawn (a one-pixel read-back).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/TestScreens.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"

using namespace engine;

namespace {

void DrawBusyFrame(benchmark::State& state, bool accelerated) {
    sdl::WindowOptions o;
    o.width = 1080;
    o.height = 1920;
    o.visible = false;
    if (accelerated) {
        if (!sdl::HasDisplay()) {
            state.SkipWithError("no display: run under Xvfb for the accelerated renderer");
            return;
        }
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        o.offscreen = true;
        o.forceSoftware = true;
    }
    sdl::SdlWindow window;
    if (!window.Open(o)) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    if (accelerated && !window.Accelerated()) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    Screen::SetResolution(w, h);
    Runtime::Reset();
    {
        sdl::Fonts fonts;
        sdl::Drawer drawer(window.Renderer(), fonts);
        app::RegisterTestScreens();
        SceneManager::LoadScene("busy");
        Runtime::Get().Step(1.0 / 60);
        drawer.DrawFrame();  // the first frame rasterises sprites and paints the wood
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        for (auto _ : state) {
            drawer.DrawFrame();
            SDL_RenderReadPixels(window.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
        state.counters["world_items"] = drawer.LastFrame().worldItems;
        state.counters["calls"] = drawer.LastFrame().calls;
        Runtime::Reset();
    }
    window.Close();
}

void BM_DrawBusyFrameAccelerated(benchmark::State& state) {
    DrawBusyFrame(state, true);
}
void BM_DrawBusyFrameSoftware(benchmark::State& state) {
    DrawBusyFrame(state, false);
}

}  // namespace

BENCHMARK(BM_DrawBusyFrameAccelerated)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawBusyFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
