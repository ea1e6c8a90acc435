// A large level (20 layers, 120 bars, 300 screws): read from text and
// validated; from its file to its first frame the way the game places it
// (controllers in place, then read, board built with its Level and Screw
// components, holes, joints, boxes and slots, and one frame; target under
// 5 ms); and the board part of its level start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "BigLevel.h"
#include "authoring/LevelWriter.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/GameLog.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/IBarPin.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nGame/nLevel/LevelReader.h"

namespace {

using namespace nGame::nLevel;

// Written once, on the first call, and kept for the process, so all three benchmarks read the same
// bytes.
const std::string& Text() {
    static const std::string text = studio::LevelWriter::Write(bench::BigLevel());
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

void BM_LevelFileToFirstFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time from overwriting or removing each
    // other's file.
    fs::path file = fs::temp_directory_path() / ("screw-bench-" + std::to_string(::getpid()) + "-level big.json");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the loop loads it.
    std::ofstream(file, std::ios::binary) << Text();
    engine::ManualWallClock wall;
    engine::Clock::SetWallClock(&wall);
    GameLog::IsEnableLog = false;
    using Clock = std::chrono::steady_clock;
    auto Ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double readMs = 0, buildMs = 0, frameMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        // Untimed: every round starts from an empty runtime, fresh preferences and new
        // controllers, which get one frame of their own so that their first-frame work isn't
        // counted against the level.
        state.PauseTiming();
        engine::Runtime::Reset();
        engine::PlayerPrefs::UseMemoryStore();
        nGame::nData::PersistentData::Init();
        nGame::nController::PlayScene::CreateControllers();
        engine::Runtime::Get().Step(1.0 / 60.0);
        state.ResumeTiming();
        // Four stamps split the timed part into three spans: with t0 = 0, t1 = 1.0, t2 = 3.5 and
        // t3 = 4.2 ms, the read is 1.0, the build 2.5 and the first frame 0.7.
        auto t0 = Clock::now();
        auto read = LevelLoader::LoadFile(file.string());
        if (!read.Ok()) {
            state.SkipWithError(read.problems.front().ToString().c_str());
            break;
        }
        auto t1 = Clock::now();
        BuiltLevel built = nGame::nController::PlayScene::PlaceLevel(*read.level, "level big");
        auto t2 = Clock::now();
        engine::Runtime::Get().Step(1.0 / 60.0);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(built.root);
        readMs += Ms(t1 - t0);
        buildMs += Ms(t2 - t1);
        frameMs += Ms(t3 - t2);
        ++rounds;
    }
    // A failed read leaves the loop before the round is counted, so rounds can be 0 here and the
    // averages would divide by it.
    if (rounds > 0) {
        state.counters["read_ms"] = readMs / rounds;
        state.counters["build_ms"] = buildMs / rounds;
        state.counters["first_frame_ms"] = frameMs / rounds;
    }
    engine::Runtime::Reset();
    // The clock still points at the local wall, so it has to be unset before this function
    // returns.
    engine::Clock::SetWallClock(nullptr);
    fs::remove(file);
    // Fixed by hand from BigLevel's default: 20 layers of 6 bars, alternately 2 and 3 screws, give
    // 60 * 2 + 60 * 3 = 300. Change it along with that default.
    state.counters["screws"] = 300;
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_LevelFileToFirstFrame)->Unit(benchmark::kMillisecond);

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
    // Read once outside the loop, so parsing stays out of the measurement and every iteration
    // builds from the same definition.
    auto r = LevelReader::Read(Text(), "level big.json", shapes);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        LevelBuildHooks hooks;
        // Puts the stub pin on each screw object instead of the game's Screw component, which
        // keeps screw logic out of the board's time.
        hooks.onScrew = [](engine::GameObject* go, const ScrewDef&) { go->AddComponent<BenchPin>(); };
        BuiltLevel built = LevelBuilder::Build(*r.level, "level big", nullptr, hooks, shapes);
        state.ResumeTiming();
        for (auto* l : built.layers)
            l->GetComponent<nGame::nGameComponent::GameLayer>()->UpdateData();
        for (auto* b : built.bars) {
            b->GetComponent<nGame::nGameComponent::Bar>()->UpdateFromData();
            b->GetComponent<nGame::nGameComponent::Bar>()->InitHole();
        }
        // A second pass, so no bar leaves the kinematic state until every bar has been refreshed
        // and has its holes.
        for (auto* b : built.bars) {
            b->GetComponent<nGame::nGameComponent::Bar>()->SetKinematic(false);
            b->GetComponent<nGame::nGameComponent::Bar>()->RemoveAllChild();
        }
        // 0.02 s is one full fixed physics step, so the timed part includes one step of the world;
        // a 1/60 s frame is shorter than that.
        engine::Runtime::Get().Step(0.02);
    }
    // Clears the last iteration's board; earlier ones go in the untimed reset at the top of the
    // loop.
    engine::Runtime::Reset();
}
BENCHMARK(BM_BoardStartOfBigLevel)->Unit(benchmark::kMillisecond);

}  // namespace
