// Preference store throughput on the shipping SQLite store: write-through
// writes (one WAL commit each) and reads served from the cache.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"

namespace {

// A fresh data folder under TMPDIR (or /tmp), removed when the benchmark ends.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "screw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        // Opened twice, as a game reopens its file at every launch.
        ok = !dir.empty() && engine::PlayerPrefs::OpenFile(dir) == engine::PrefsOpenStatus::Opened;
        engine::PlayerPrefs::SetInt("launches", 1);
        ok = ok && engine::PlayerPrefs::OpenFile(dir) == engine::PrefsOpenStatus::Opened;
    }
    ~ScratchStore() {
        engine::PlayerPrefs::UseMemoryStore();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    bool ok = false;

private:
    std::string dir;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("PersistentKey" + std::to_string(i));
    return keys;
}

void BM_PrefsSetInt(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok) return state.SkipWithError("cannot open a store");
    auto keys = Keys(120);
    int32_t i = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

void BM_PrefsSetString(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok) return state.SkipWithError("cannot open a store");
    auto keys = Keys(120);
    std::string value(200, 'x');  // the size of a saved list of records
    size_t i = 0;
    for (auto _ : state) {
        value[i % value.size()] = static_cast<char>('a' + i % 26);  // identical bytes would skip the page write
        engine::PlayerPrefs::SetString(keys[i++ % keys.size()], value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetString)->UseRealTime();

void BM_PrefsCachedGetInt(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok) return state.SkipWithError("cannot open a store");
    auto keys = Keys(120);
    for (size_t k = 0; k < keys.size(); ++k)
        engine::PlayerPrefs::SetInt(keys[k], static_cast<int32_t>(k));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCachedGetInt)->UseRealTime();

void BM_PrefsCachedGetString(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok) return state.SkipWithError("cannot open a store");
    auto keys = Keys(120);
    for (const auto& k : keys)
        engine::PlayerPrefs::SetString(k, std::string(200, 'x'));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetString(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCachedGetString)->UseRealTime();

}  // namespace
