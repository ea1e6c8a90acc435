// The level studio on its fixture set (tests/data/studio): the solver with its
// difficulty measures, the replay of each solution in the headless game, and
// `level-studio verify` over the set and `level-studio solve` of its costly
// fixture, each as a whole process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "LargestShippedLevel.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "replay/StudioReplay.h"
#include "solver/Solver.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FixtureFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(STUDIO_FIXTURES)))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<nGame::nLevel::LevelDef> Fixtures() {
    std::vector<nGame::nLevel::LevelDef> levels;
    for (const auto& f : FixtureFiles())
        if (auto read = nGame::nLevel::LevelLoader::LoadFile(f.string()); read.Ok()) levels.push_back(*read.level);
    return levels;
}

void BM_StudioSolveFixtures(benchmark::State& state) {
    auto levels = Fixtures();
    for (auto _ : state)
        for (const auto& level : levels)
            benchmark::DoNotOptimize(studio::Solve(level));
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_StudioSolveFixtures)->Unit(benchmark::kMillisecond);

void BM_StudioReplayFixtures(benchmark::State& state) {
    std::vector<std::pair<nGame::nLevel::LevelDef, std::vector<int>>> solved;
    studio::SolveOptions options;
    options.measure = false;
    for (const auto& level : Fixtures())
        if (auto r = studio::Solve(level, options); r.status == studio::SolveStatus::Solved)
            solved.push_back({level, r.solution});
    for (auto _ : state)
        for (const auto& [level, solution] : solved)
            if (!studio::ReplaySolution(level, solution).won) state.SkipWithError("a fixture's solution lost");
    state.counters["levels"] = static_cast<double>(solved.size());
}
BENCHMARK(BM_StudioReplayFixtures)->Unit(benchmark::kMillisecond);

// Runs a command, its standard output kept; -1 when it cannot run.
int RunCapturing(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    int status = pclose(pipe);
    return status == -1 ? -1 : WEXITSTATUS(status);
}

// The whole process as CI runs it: start-up, validate, solve and replay of every
// fixture. Some fixtures are unsolvable or refused by design, so verify reports
// failures; only a crash is one here. "ok" counts the fixtures verified.
void BM_StudioVerifyProcess(benchmark::State& state) {
    std::string command = std::string("'") + LEVEL_STUDIO_PATH + "' verify";
    for (const auto& f : FixtureFiles())
        command += " '" + f.string() + "'";
    std::string out;
    for (auto _ : state)
        if (int status = RunCapturing(command, out); status < 0 || status > 1)
            state.SkipWithError("level-studio verify did not run");
    if (auto at = out.find("verify: ok="); at != std::string::npos)
        state.counters["ok"] = std::atoi(out.c_str() + at + 11);
}
BENCHMARK(BM_StudioVerifyProcess)->Unit(benchmark::kMillisecond);

// The costly fixture solved as a whole process (the search of 36 taps); an
// unsolved answer is an error, not a fast figure.
void BM_StudioSolveLargeProcess(benchmark::State& state) {
    std::string command = std::string("'") + LEVEL_STUDIO_PATH + "' solve '" +
                          (fs::path(STUDIO_FIXTURES) / "large-36.json").string() + "'";
    std::string out;
    for (auto _ : state)
        if (RunCapturing(command, out) != 0 || out.find("solved=1 ") == std::string::npos) {
            state.SkipWithError("level-studio did not solve large-36.json");
            break;
        }
}
BENCHMARK(BM_StudioSolveLargeProcess)->Unit(benchmark::kMillisecond);

// The shipped level with the most screws, solved as verify solves it, and with
// every difficulty measure as generate takes them.
void BM_StudioSolveLargestShippedLevel(benchmark::State& state) {
    const bench::ShippedLevel shipped = bench::LargestShippedLevel();
    const auto& level = shipped.level;
    const std::string& name = shipped.name;
    studio::SolveOptions options;
    options.measure = state.range(0) != 0;
    options.measureStates = 50000;  // as generate measures
    for (auto _ : state)
        if (studio::Solve(level, options).status != studio::SolveStatus::Solved) {
            state.SkipWithError(("the solver did not solve " + name).c_str());
            break;
        }
    state.SetLabel(name);
}
BENCHMARK(BM_StudioSolveLargestShippedLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
