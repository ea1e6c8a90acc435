// Reading every saved value once: each read is a store lookup plus a JSON parse,
// as the registry does at every read (nothing is cached).
#include <benchmark/benchmark.h>

#include "engine/PlayerPrefs.h"
#include "game/nGame/nData/PersistentData.h"

namespace {
using namespace nGame::nData;

// Every entry written with its default, so every read parses.
void WriteDefaults() {
#define SCREW_BENCH_WRITE(T, name, key, def) PersistentData::name().SetValue(PersistentData::name().DefaultValue());
    PERSISTENT_DATA_ENTRIES(SCREW_BENCH_WRITE)
#undef SCREW_BENCH_WRITE
}

// A player deep in the game: full bot lists and a card collection under way.
void WriteMidGame() {
    WriteDefaults();
    TournamentBotList tournament;
    for (int i = 0; i < 49; ++i)
        tournament.push_back({"Bot Name " + std::to_string(i), 100 + i * 7});
    PersistentData::TournamentBotsData().SetValue(tournament);
    TurboRaceBotList turbo;
    for (int i = 0; i < 4; ++i)
        turbo.push_back({"Racer " + std::to_string(i), 300 + i * 60, 20 + i});
    PersistentData::TurboRaceBotsData().SetValue(turbo);
    std::vector<KRV::BoatRaceBot> boats;
    for (int i = 0; i < 4; ++i)
        boats.push_back({"Sailor " + std::to_string(i), i * 3, 1741773600 + i * 900});
    PersistentData::BoatRaceBots().SetValue(boats);
    CardLogList cards;
    for (int i = 0; i < 60; ++i)
        cards.push_back({i / 9, i % 9, 1 + i % 3});
    PersistentData::CollectionCardCollected().SetValue(cards);
    PersistentData::CollectionCardCollectedView().SetValue(cards);
    PersistentData::CollectionSetCollected().SetValue({0, 1, 2});
    PersistentData::MissionControlData().SetValue(
        Text{R"({"missions":[{"type":5,"require":5},{"type":7,"require":3}],"progress":[2,1]})"});
}

void ReadAll(benchmark::State& state) {
    for (auto _ : state) {
#define SCREW_BENCH_READ(T, name, key, def) benchmark::DoNotOptimize(PersistentData::name().Value());
        PERSISTENT_DATA_ENTRIES(SCREW_BENCH_READ)
#undef SCREW_BENCH_READ
    }
    state.counters["values"] = PersistentData::ENTRY_COUNT;
}

void BM_PersistentDataReadAll_Defaults(benchmark::State& state) {
    engine::PlayerPrefs::UseMemoryStore();
    PersistentData::Init();
    WriteDefaults();
    ReadAll(state);
}
BENCHMARK(BM_PersistentDataReadAll_Defaults)->Unit(benchmark::kMicrosecond);

void BM_PersistentDataReadAll_MidGame(benchmark::State& state) {
    engine::PlayerPrefs::UseMemoryStore();
    PersistentData::Init();
    WriteMidGame();
    ReadAll(state);
}
BENCHMARK(BM_PersistentDataReadAll_MidGame)->Unit(benchmark::kMicrosecond);

}  // namespace
