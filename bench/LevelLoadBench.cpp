// Loading a large level: 20 layers, 120 bars and 300 screws, read from text,
// validated and built into its object tree (target: under 10 ms), and the
// board part of its level start.
#include <benchmark/benchmark.h>

#include "engine/Json.h"
#include "engine/Runtime.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/IBarPin.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelReader.h"

namespace {

using namespace nGame::nLevel;
using engine::Json;

// Six straight bars per layer, two or three screws each, colours in turn and
// a box of three slots for every three screws of a colour.
std::string BigLevelText() {
    Json layers = Json::array();
    int id = 1;
    int perColor[10] = {};
    for (int l = 0; l < 20; ++l) {
        Json bars = Json::array();
        for (int b = 0; b < 6; ++b) {
            float x = static_cast<float>((b % 2) * 6 - 3), y = static_cast<float>((b / 2) * 3 - 3 + (l % 3));
            Json screws = Json::array();
            int count = (l * 6 + b) % 2 == 0 ? 2 : 3;
            for (int s = 0; s < count; ++s) {
                int color = (id - 1) % 10;
                ++perColor[color];
                screws.push_back({{"id", id++}, {"position", {x - 2 + 2 * s, y}}, {"color", color}});
            }
            bars.push_back({{"shape", "straight-5"}, {"position", {x, y}}, {"screws", screws}});
        }
        layers.push_back({{"layerOrder", l}, {"barColor", l % 4}, {"bars", bars}});
    }
    Json boxes = Json::array();
    for (int c = 0; c < 10; ++c)
        for (int n = perColor[c]; n > 0; n -= 3) {
            Json shapes = Json::array();
            for (int k = 0; k < std::min(3, n); ++k)
                shapes.push_back(0);
            boxes.push_back({{"color", c}, {"shapes", shapes}});
        }
    Json level = {{"version", 1}, {"slotCount", 5}, {"boxes", boxes}, {"layers", layers}};
    return level.dump(1);
}

const std::string& Text() {
    static const std::string text = BigLevelText();
    return text;
}

void BM_ReadAndValidateBigLevel(benchmark::State& state) {
    const auto& shapes = BarShapeCatalogue::Default();
    for (auto _ : state) {
        auto r = LevelReader::Read(Text(), "level big.json", shapes);
        if (!r.Ok()) state.SkipWithError(r.problems.front().ToString().c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadAndValidateBigLevel)->Unit(benchmark::kMillisecond);

void BM_LoadAndBuildBigLevel(benchmark::State& state) {
    const auto& shapes = BarShapeCatalogue::Default();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        state.ResumeTiming();
        auto r = LevelReader::Read(Text(), "level big.json", shapes);
        if (!r.Ok()) state.SkipWithError(r.problems.front().ToString().c_str());
        BuiltLevel built = LevelBuilder::Build(*r.level, "level big", nullptr, {}, shapes);
        benchmark::DoNotOptimize(built.root);
    }
    engine::Runtime::Reset();
    state.counters["screws"] = 300;
}
BENCHMARK(BM_LoadAndBuildBigLevel)->Unit(benchmark::kMillisecond);

// The least a screw needs to pin its bar.
class BenchPin : public engine::Component, public nGame::nGameComponent::IBarPin {
public:
    engine::Component* GetPinComponent() override { return this; }
    bool IsInBar() const override { return true; }
    float GetScale() const override { return 1.0f; }
    void SetBar(nGame::nGameComponent::Bar*) override {}
    void AnchorToBarHole(nGame::nGameComponent::BarHole*) override {}
};

// Layers, bar refresh and holes, then play start: what the level does before its first frame.
void BM_BoardStartOfBigLevel(benchmark::State& state) {
    const auto& shapes = BarShapeCatalogue::Default();
    auto r = LevelReader::Read(Text(), "level big.json", shapes);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        LevelBuildHooks hooks;
        hooks.onScrew = [](engine::GameObject* go, const ScrewDef&) { go->AddComponent<BenchPin>(); };
        BuiltLevel built = LevelBuilder::Build(*r.level, "level big", nullptr, hooks, shapes);
        state.ResumeTiming();
        for (auto* l : built.layers)
            l->GetComponent<nGame::nGameComponent::GameLayer>()->UpdateData();
        for (auto* b : built.bars) {
            b->GetComponent<nGame::nGameComponent::Bar>()->UpdateFromData();
            b->GetComponent<nGame::nGameComponent::Bar>()->InitHole();
        }
        for (auto* b : built.bars) {
            b->GetComponent<nGame::nGameComponent::Bar>()->SetKinematic(false);
            b->GetComponent<nGame::nGameComponent::Bar>()->RemoveAllChild();
        }
        engine::Runtime::Get().Step(0.02);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_BoardStartOfBigLevel)->Unit(benchmark::kMillisecond);

}  // namespace
