#include "replay/StudioReplay.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "playback/ReplayRunner.h"

namespace studio {

namespace {
// The missions are not part of this game; one listener keeps the bus from printing about every screw.
void IgnoreMission(const nGame::nGameEvent::EventMissionProgress&) {}
}  // namespace

ReplayOutcome ReplaySolution(const nGame::nLevel::LevelDef& level, const std::vector<int>& solution, uint32_t seed) {
    using namespace engine;
    // A fresh game on a stepped clock with an in-memory saved state: nothing of a player's game is touched.
    ManualWallClock wall;
    Clock::SetWallClock(&wall);
    Runtime::Reset();
    PlayerPrefs::UseMemoryStore();
    SceneManager::RegisterScene("Boot", [] { GameObject::Create("Boot"); });
    SceneManager::LoadScene("Boot");
    nGame::nData::PersistentData::Init();
    using nGame::nGameEvent::EventDispatcher;
    EventDispatcher::AddListener(&IgnoreMission);
    playback::ReplaySummary run = playback::ReplayRunner::PlayScrews(level, "level", seed, solution);
    EventDispatcher::RemoveListener(&IgnoreMission);
    Runtime::Reset();
    Clock::SetWallClock(nullptr);

    ReplayOutcome out;
    out.gameTime = run.gameTime;
    out.detail = run.failure;
    if (run.exitCode != 0)
        out.outcome = "failed";
    else if (run.outcome == "lost")
        out.outcome = "lost reason=" + std::to_string(run.loseReason);
    else
        out.outcome = run.outcome;
    out.won = run.exitCode == 0 && run.outcome == "won";
    if (!out.won && out.detail.empty())
        out.detail = out.outcome == "unfinished" ? "the taps ran out before the level was won" : "the level was lost";
    return out;
}

}  // namespace studio
