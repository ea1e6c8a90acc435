// One frame of play (physics and game logic) on a large level while its bars
// fall: 20 layers of 6 bars (300 screws), or of 12 bars (600 screws). The same
// bodies are then copied into a raw Box2D world stepped alone, and the ratio
// of the two medians is reported in the same run. Targets: at 300 screws a
// ratio of at most 1.3 and a p99 under 2 ms; at 600 screws a ratio under 2.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BigLevel.h"
#include "LargestShippedLevel.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameLog.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace {

using namespace nGame::nLevel;
using Clock = std::chrono::steady_clock;

// Half the bars lose every pin and fall; the other half keep one and swing.
void ReleaseBars(const BuiltLevel& built) {
    int i = 0;
    for (auto* go : built.bars) {
        auto* bar = go->GetComponent<nGame::nGameComponent::Bar>();
        bool keepOne = (i++ % 2) == 0;
        size_t n = bar->listHole.size();
        for (size_t h = keepOne ? 1 : 0; h < n; ++h) {
            if (auto* hole = bar->listHole[h].Get()) hole->UnAnchor();
            if (auto* s = dynamic_cast<nGame::nGameComponent::Screw*>(bar->_screws[h].Get()))
                s->currentState = nGame::nGameComponent::Screw::eScrewState::InHole;
        }
        bar->SetKinematic(false);
    }
}

// A copy of every body, fixture and enabled joint of the engine's world.
std::unique_ptr<b2World> MirrorWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    std::vector<std::pair<const b2Body*, b2Body*>> map;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.awake = b->IsAwake();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.isSensor = f->IsSensor();
            fd.filter.groupIndex = -1;  // board pieces never collide
            copy->CreateFixture(&fd);
        }
        map.emplace_back(b, copy);
    }
    auto find = [&](const b2Body* b) {
        for (auto& [k, v] : map)
            if (k == b) return v;
        return static_cast<b2Body*>(nullptr);
    };
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) continue;
        auto* rj = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef def;
        def.bodyA = find(rj->GetBodyA());
        def.bodyB = find(rj->GetBodyB());
        def.localAnchorA = rj->GetLocalAnchorA();
        def.localAnchorB = rj->GetLocalAnchorB();
        def.referenceAngle = rj->GetReferenceAngle();
        if (def.bodyA && def.bodyB) to->CreateJoint(&def);
    }
    return to;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_PlayFrameWhileBarsFall(benchmark::State& state) {
    const int barsPerLayer = static_cast<int>(state.range(0)) / 50;
    engine::ManualWallClock wall;
    engine::Clock::SetWallClock(&wall);
    GameLog::IsEnableLog = false;
    std::vector<double> frameUs, rawUs;
    const int framesPerRound = 40;  // bars are still on the board throughout
    for (auto _ : state) {
        engine::Runtime::Reset();
        engine::PlayerPrefs::UseMemoryStore();
        nGame::nData::PersistentData::Init();
        nGame::nController::PlayScene::CreateControllers();
        BuiltLevel built = nGame::nController::PlayScene::PlaceLevel(bench::BigLevel(barsPerLayer), "level big");
        engine::Runtime::Get().Step(1.0 / 60.0);
        ReleaseBars(built);
        engine::Runtime::Get().Step(1.0 / 60.0);
        auto raw = MirrorWorld(engine::PhysicsWorld::Get().World());
        // Every frame of 0.02 s is one fixed step, so both sides step the world once.
        for (int f = 0; f < framesPerRound; ++f) {
            auto t0 = Clock::now();
            wall.Advance(engine::PhysicsSettings::FIXED_STEP);
            engine::Runtime::Get().Step(engine::PhysicsSettings::FIXED_STEP);
            auto t1 = Clock::now();
            raw->Step(engine::PhysicsSettings::FIXED_STEP, engine::PhysicsSettings::VELOCITY_ITERATIONS,
                      engine::PhysicsSettings::POSITION_ITERATIONS);
            auto t2 = Clock::now();
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            rawUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
        benchmark::DoNotOptimize(built.root);
    }
    double median = Percentile(frameUs, 0.5), p99 = Percentile(frameUs, 0.99), rawMedian = Percentile(rawUs, 0.5);
    state.counters["frame_median_us"] = median;
    state.counters["frame_p99_us"] = p99;
    state.counters["raw_box2d_median_us"] = rawMedian;
    state.counters["ratio"] = rawMedian > 0 ? median / rawMedian : 0;
    state.counters["ratio_target"] = state.range(0) <= 300 ? 1.3 : 2.0;
    if (state.range(0) <= 300) state.counters["frame_p99_target_us"] = 2000;
    engine::Runtime::Reset();
    engine::Clock::SetWallClock(nullptr);
}
BENCHMARK(BM_PlayFrameWhileBarsFall)
    ->ArgName("screws")
    ->Arg(300)
    ->Arg(600)
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond);

// The same frame on the shipped level with the most screws (the last levels'
// biggest board) while half its bars fall. Target: a median under 1 ms.
void BM_PlayFrameOnLargestShippedLevel(benchmark::State& state) {
    const bench::ShippedLevel shipped = bench::LargestShippedLevel();
    const LevelDef& largest = shipped.level;
    const std::string& name = shipped.name;
    const size_t most = shipped.screws;
    if (most == 0) {
        state.SkipWithError("no shipped level");
        return;
    }
    engine::ManualWallClock wall;
    engine::Clock::SetWallClock(&wall);
    GameLog::IsEnableLog = false;
    std::vector<double> frameUs;
    for (auto _ : state) {
        engine::Runtime::Reset();
        engine::PlayerPrefs::UseMemoryStore();
        nGame::nData::PersistentData::Init();
        nGame::nController::PlayScene::CreateControllers();
        BuiltLevel built = nGame::nController::PlayScene::PlaceLevel(largest, "level largest");
        engine::Runtime::Get().Step(1.0 / 60.0);
        ReleaseBars(built);
        for (int f = 0; f < 60; ++f) {
            auto t0 = Clock::now();
            wall.Advance(engine::PhysicsSettings::FIXED_STEP);
            engine::Runtime::Get().Step(engine::PhysicsSettings::FIXED_STEP);
            frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        benchmark::DoNotOptimize(built.root);
    }
    state.SetLabel(name + ", " + std::to_string(most) + " screws");
    state.counters["frame_median_us"] = Percentile(frameUs, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameUs, 0.99);
    state.counters["frame_median_target_us"] = 1000;
    engine::Runtime::Reset();
    engine::Clock::SetWallClock(nullptr);
}
BENCHMARK(BM_PlayFrameOnLargestShippedLevel)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
