// One full level-end analytics event through the game's tracker into the memory
// sink: the record walk, the dropped fields and the working lists reused.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "game/Tracker/Tracker.h"
#include "platform/Analytics.h"

namespace {

void BM_TrackerLogEvent_LevelStatus(benchmark::State& state) {
    using LS = Analytics::Feature_LEVEL_STATUS;
    engine::Runtime::Reset();
    auto sink = std::make_shared<platform::MemoryAnalytics>();
    platform::Analytics::Set(sink);
    auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<Analytics::TrackerController>();
    tracker->Init();
    LS e;
    e.action_type = LS::ACTION_TYPE::_end;
    e.level = "128";
    e.revive_reason = LS::REVIVE_REASON::_bomb;
    e.revive_type = LS::REVIVE_TYPE::_coin;
    e.result = LS::RESULT::_lose;
    e.duration = "213";
    e.lose_reason = LS::LOSE_REASON::_full;
    e.remaining = "14";
    e.remaining_target = "40";
    e.booster_1 = "1";
    e.booster_2 = "0";
    e.booster_3 = "2";
    e.booster_4 = "1";
    int sent = 0;
    for (auto _ : state) {
        Analytics::Tracker::LogEvent(e);
        // The sink keeps what it got; emptied now and then so memory stays flat.
        if (++sent == 1024) {
            sink->Clear();
            sent = 0;
        }
    }
    platform::Analytics::Set(nullptr);
    engine::Runtime::Reset();
}
BENCHMARK(BM_TrackerLogEvent_LevelStatus)->Unit(benchmark::kMicrosecond);

}  // namespace
