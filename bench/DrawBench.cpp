// One frame of the busy test screen (20 layers, 120 wooden bars, 300 screws,
// boxes, the holding row and the top bar) drawn at 1080 x 1920, with the
// accelerated renderer (needs a display, e.g. Xvfb) and with the software one,
// while the board is still and while 10 of its bars turn and fall (as after a
// tap). Each iteration waits until the frame is really drawn (a one-pixel
// read-back). Target with bars turning, accelerated: under 12 ms a frame, under
// 60 draw calls.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/TestScreens.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine_sdl/Drawer.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"

using namespace engine;

namespace {

// Every twelfth wooden bar of the board, ten in all.
std::vector<Transform*> TurningBars() {
    std::vector<Transform*> bars;
    GameObject* board = GameObject::Find("Board");
    if (!board) return bars;
    int n = 0;
    for (Transform* layer : board->GetTransform()->Children())
        for (Transform* t : layer->Children())
            if (auto* sr = t->GetGameObject()->GetComponent<SpriteRenderer>();
                sr && sr->material && sr->material->shader == sdl::Drawer::WOOD_SHADER && n++ % 12 == 0)
                bars.push_back(t);
    return bars;
}

// A few degrees and a little lower each frame, back to the top once off the board.
void TurnAndDrop(const std::vector<Transform*>& bars) {
    for (Transform* t : bars) {
        Vector3 p = t->LocalPosition();
        p.y = p.y < -8 ? 3 : p.y - 0.08f;
        t->SetLocalPosition(p);
        t->SetLocalEulerAngles(t->LocalEulerAngles() + Vector3{0, 0, 4});
    }
}

void DrawBusyFrame(benchmark::State& state, bool accelerated, bool turning) {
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
        std::vector<Transform*> bars = turning ? TurningBars() : std::vector<Transform*>{};
        if (turning && bars.size() != 10) state.SkipWithError("the busy screen has fewer bars than expected");
        // DRAW_BENCH_SHOT=PREFIX keeps one frame as PREFIX-still|turning-gl|soft.png, to compare drawing changes.
        if (const char* prefix = std::getenv("DRAW_BENCH_SHOT")) {
            TurnAndDrop(bars);
            drawer.DrawFrame();
            window.SaveScreenshot(std::string(prefix) + (turning ? "-turning" : "-still") +
                                  (accelerated ? "-gl" : "-soft") + ".png");
        }
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        for (auto _ : state) {
            TurnAndDrop(bars);
            drawer.DrawFrame();
            SDL_RenderReadPixels(window.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
        state.counters["world_items"] = drawer.LastFrame().worldItems;
        state.counters["calls"] = drawer.LastFrame().calls;
        if (turning && accelerated) {
            state.counters["target_ms"] = 12;
            state.counters["calls_target"] = 60;
        }
        Runtime::Reset();
    }
    window.Close();
}

void BM_DrawBusyFrameAccelerated(benchmark::State& state) {
    DrawBusyFrame(state, true, false);
}
void BM_DrawBusyFrameSoftware(benchmark::State& state) {
    DrawBusyFrame(state, false, false);
}
void BM_DrawTurningBarsAccelerated(benchmark::State& state) {
    DrawBusyFrame(state, true, true);
}
void BM_DrawTurningBarsSoftware(benchmark::State& state) {
    DrawBusyFrame(state, false, true);
}

}  // namespace

BENCHMARK(BM_DrawBusyFrameAccelerated)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawBusyFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTurningBarsAccelerated)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTurningBarsSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
