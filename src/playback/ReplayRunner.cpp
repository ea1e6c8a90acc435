/*
 * Plays a list of steps against a level at a fixed frame length and reports how it ended.
 * ReplayRunner::Run reads both from files and PlayScrews builds the steps from screw ids; both
 * hand over to Play, which builds the level, applies the steps in list order, plays on until an
 * outcome or a still board, and fills a summary. A local Run object gathers what happens
 * meanwhile: the outcome through an event, faults through the runtime's hook, and the first broken
 * rule from checks between frames. Exit status 2 stands for bad input, 1 for a failed run.
 */
#include "playback/ReplayRunner.h"

#include "playback/PlayChecks.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SafeJson.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/IClickable.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelDef.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nUI/UIIngame.h"
#include "nlohmann/json.hpp"

namespace playback {

namespace {

using nGame::nController::GameLogic;
using nGame::nGameComponent::BoxesParent;
using nGame::nGameComponent::HoleSlotParent;
using nGame::nGameComponent::Screw;
using State = Screw::eScrewState;

// `t` is optional because it picks the way of waiting: with it the step runs at that game time,
// without it the step waits for the board to rest. Only a plain tap must have it.
struct Step {
    enum class Kind { Screw, Tap, Booster } kind = Kind::Tap;
    int screw = 0;
    std::optional<double> t;
    float x = 0, y = 0;
    bool hasPoint = false;
    std::string booster;
};

struct Replay {
    std::string level;
    uint32_t seed = 0;
    std::vector<Step> steps;
};

// The false result lets a caller print the reason and leave in one statement.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "screwgame-headless: %s\n", message.c_str());
    return false;
}

bool Finite(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Names every key of `object` that is not in `known`, so a misspelt or foreign
// key is bad input rather than silently ignored.
std::optional<std::string> UnknownKey(const nlohmann::json& object, std::initializer_list<const char*> known) {
    // Returns at the first unknown key, so one message names one key.
    for (auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) return key;
    }
    return std::nullopt;
}

// Like Fail, but hands the reason back instead of printing it, so CheckReplayText can use the same
// reader without output.
bool Bad(std::string& why, std::string message) {
    why = std::move(message);
    return false;
}

// Reads a parsed replay into `out`; false with the reason in `why` on bad input.
bool ReadReplay(const nlohmann::json& doc, const std::string& path, Replay& out, std::string& why) {
    // On failure `out` may be left partly filled, so a caller has to drop it.
    if (!doc.is_object()) return Bad(why, path + ": not a JSON object");
    // `expect` and `board_hash` are what a fixture replay was written to end in; the test reads them, the
    // runner does not.
    if (auto key = UnknownKey(doc, {"level", "seed", "steps", "expect", "board_hash"}))
        return Bad(why, path + ": unknown key '" + engine::Shorten(*key) +
                            "' (expected level, seed, steps, expect, board_hash)");
    if (doc.contains("level")) {
        if (!doc["level"].is_string()) return Bad(why, path + ": level: expected text");
        out.level = doc["level"].get<std::string>();
    }
    if (doc.contains("seed")) {
        auto seed = engine::JsonAs<uint32_t>(doc["seed"]);
        if (!seed) return Bad(why, path + ": seed: expected a whole number 0 to 4294967295");
        out.seed = *seed;
    }
    // The list must be there but may be empty; the level is then just watched until it ends or
    // rests. The contains test comes first because reading a missing key from a const JSON object
    // is undefined.
    if (!doc.contains("steps") || !doc["steps"].is_array()) return Bad(why, path + ": steps: expected a list");
    int i = 0;
    for (const auto& s : doc["steps"]) {
        // Steps are numbered from 0, so an error in the second one starts with steps[1].
        std::string where = path + ": steps[" + std::to_string(i++) + "]";
        if (!s.is_object()) return Bad(why, where + ": expected an object");
        if (auto key = UnknownKey(s, {"screw", "booster", "t", "x", "y"}))
            return Bad(why, where + ": unknown key '" + engine::Shorten(*key) + "' (expected screw, booster, t, x, y)");
        Step step;
        if (s.contains("t")) {
            // A step past the run's limit could never run: the replay is wrong, not the game.
            if (!Finite(s["t"]) || s["t"].get<double>() < 0 || s["t"].get<double>() > ReplayRunner::RUN_LIMIT)
                return Bad(why, where + ".t: expected seconds from 0 to " +
                                    std::to_string(static_cast<int>(ReplayRunner::RUN_LIMIT)));
            step.t = s["t"].get<double>();
        }
        if (s.contains("x") || s.contains("y")) {
            // One coordinate without the other is refused. Both are tested for presence before
            // either is read.
            if (!s.contains("x") || !s.contains("y") || !Finite(s["x"]) || !Finite(s["y"]) ||
                !engine::JsonAs<float>(s["x"]) || !engine::JsonAs<float>(s["y"]))
                return Bad(why, where + ": x and y: expected two finite numbers");
            step.x = s["x"].get<float>();
            step.y = s["y"].get<float>();
            step.hasPoint = true;
        }
        if (s.contains("screw") && s.contains("booster"))
            return Bad(why, where + ": a step is a screw or a booster, not both");
        if (s.contains("screw")) {
            auto id = engine::JsonAs<int>(s["screw"]);
            if (!id || *id < 0) return Bad(why, where + ".screw: expected a screw id from 0 to 2147483647");
            if (step.hasPoint) return Bad(why, where + ": a screw step is tapped where the screw is; drop x and y");
            step.kind = Step::Kind::Screw;
            step.screw = *id;
        } else if (s.contains("booster")) {
            step.kind = Step::Kind::Booster;
            if (!s["booster"].is_string()) return Bad(why, where + ".booster: expected text");
            step.booster = s["booster"].get<std::string>();
            if (step.booster != "hammer" && step.booster != "drill" && step.booster != "magnet" &&
                step.booster != "extra_box")
                return Bad(why, where + ".booster: unknown booster '" + engine::Shorten(step.booster) +
                                    "' (expected hammer, drill, magnet or extra_box)");
            // The other boosters may carry x and y too, but UseBooster reads them for the hammer
            // alone.
            if (step.booster == "hammer" && !step.hasPoint) return Bad(why, where + ": the hammer needs x and y");
        } else {
            if (!step.t || !step.hasPoint) return Bad(why, where + ": a tap needs t, x and y");
        }
        out.steps.push_back(step);
    }
    return true;
}

bool ParseReplay(const std::string& path, Replay& out) {
    std::string error;
    auto parsed = engine::ReadJsonFile(path, nGame::nLevel::REPLAY_FILE_LIMITS, &error);
    if (!parsed) return Fail("cannot read replay '" + path + "': " + error);
    std::string why;
    return ReadReplay(*parsed, path, out, why) || Fail(why);
}

// What one play gathers. The event dispatcher and the fault hook both refer to this object while
// Play runs, so it must outlive the two registrations.
class Run {
public:
    nGame::nLevel::BuiltLevel built;
    std::string outcome;
    int loseReason = 0;
    // The board's first decision is the outcome.
    void OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e) {
        if (!outcome.empty()) return;
        outcome = e.won ? "won" : "lost";
        loseReason = e.loseReason;
    }
    int faults = 0;
    std::string broken;  // the first broken invariant or mismatch

    // Null for an id the level does not have.
    Screw* ScrewById(int id) const {
        auto it = built.screwById.find(id);
        return it == built.screwById.end() ? nullptr : it->second->GetComponent<Screw>();
    }

    // Tweens count here, so a board whose bars stand still is not at rest while any tween runs.
    bool AtRest() const { return PlayChecks::AtRest(true); }

    // Once a broken rule is stored, later checks are skipped and cannot replace it.
    void CheckInvariants() {
        if (broken.empty()) broken = PlayChecks::BrokenInvariant();
    }

    void Tap(float x, float y) {
        if (auto* logic = GameLogic::gInstance()) logic->TapWorld({x, y});
    }

    // Does nothing without a HUD. The hammer takes two calls, and their order matters: UseHammer
    // first, then the tap that gives its point.
    void UseBooster(const Step& s) {
        auto* hud = nUI::UIIngame::Instance();
        if (!hud) return;
        if (s.booster == "drill")
            hud->UseDrill(false);
        else if (s.booster == "magnet")
            hud->UseMagnet(false);
        else if (s.booster == "extra_box")
            hud->UseExtraBox(false);
        else if (s.booster == "hammer") {
            hud->UseHammer();
            Tap(s.x, s.y);
        }
    }
};

// Measured on the game's scaled clock, so the limits compared with it do not count wall time.
double GameTime(double start) {
    return engine::Time::ScaledTime() - start;
}

}  // namespace

namespace {

// `quiet` only silences the printing; the summary carries the failure either way. Status 2 is
// returned before the first frame, when a step names a screw the level does not have.
ReplaySummary Play(const nGame::nLevel::LevelDef& level, const Replay& replay, const std::string& replayName,
                   bool quiet) {
    using R = ReplayRunner;
    ReplaySummary summary;
    playback::Run run;
    engine::Runtime::SetFaultHook([&run, quiet](const std::string& message) {
        ++run.faults;
        if (!quiet) std::fprintf(stderr, "fault: %s\n", message.c_str());
    });
    nGame::nGameEvent::EventDispatcher::AddListener(&run, &Run::OnLevelEnded);
    // Seeded before the controllers and the level are made, so random draws during setup follow
    // the replay's seed as well.
    engine::Random::InitState(replay.seed);
    nGame::nController::PlayScene::CreateControllers();
    std::string key = replay.level.empty() ? "level" : replay.level;
    run.built = nGame::nController::PlayScene::PlaceLevel(level, key);
    // All ids are checked before the first frame, so a replay that does not fit the level is told
    // apart from a game that failed.
    for (const auto& s : replay.steps)
        if (s.kind == Step::Kind::Screw && !run.ScrewById(s.screw)) {
            summary.failure = replayName + ": no screw with id " + std::to_string(s.screw) + " in the level";
            if (!quiet) Fail(summary.failure);
            // The hook and the listener refer to the local `run`, so each way out of this function
            // has to drop both.
            engine::Runtime::SetFaultHook(nullptr);
            nGame::nGameEvent::EventDispatcher::RemoveListener(&run, &Run::OnLevelEnded);
            summary.exitCode = 2;
            return summary;
        }

    auto frame = [] { engine::Runtime::Get().Step(R::FRAME); };
    frame();  // the level starts
    // Set one frame back, so the clock reads 1/60 s after the frame just run rather than 0.
    const double start = engine::Time::ScaledTime() - R::FRAME;
    bool hang = false;
    // Any one of the four ends the run. A fault while the level was being built already counts,
    // and then no step is played.
    auto done = [&] { return !run.outcome.empty() || run.faults > 0 || !run.broken.empty() || hang; };
    auto advance = [&] {
        frame();
        run.CheckInvariants();
        if (GameTime(start) > R::RUN_LIMIT) hang = true;
    };

    for (size_t i = 0; i < replay.steps.size() && !done(); ++i) {
        const Step& step = replay.steps[i];
        // Steps run in list order, and a time already past does not wait: with t of 5 and then 3,
        // the second runs straight after the first.
        if (step.t) {
            // The slack absorbs rounding in the summed frames: for t = 0.5, a clock that reads
            // 0.4999999999 is taken as there instead of costing one more frame.
            while (!done() && GameTime(start) + 1e-9 < *step.t)
                advance();
        } else {
            // A moving frame resets the count: rest, moving, rest, rest counts 1, 0, 1, 2, so the
            // tap comes after three frames. As the count starts at 0, each untimed step lets at
            // least one frame pass after the step before it.
            double waitStart = GameTime(start);
            // Rest on two frames running: a bar let go starts from standing still.
            for (int restFrames = 0; !done() && (restFrames = run.AtRest() ? restFrames + 1 : 0) < 2;) {
                advance();
                if (GameTime(start) - waitStart > R::STEP_WAIT_LIMIT) {
                    if (!quiet)
                        std::fprintf(stderr, "hang: step %zu waited %.0f s for the board to rest\n", i,
                                     R::STEP_WAIT_LIMIT);
                    // Ends the wait and the step loop through done(), and becomes a failure in the
                    // summary.
                    hang = true;
                }
            }
        }
        // The wait may have ended because the run did, and then the step must not be played.
        if (done()) break;
        if (step.kind == Step::Kind::Screw) {
            Screw* screw = run.ScrewById(step.screw);
            // Read at the moment of the tap, since the screw may have moved with its bar since the
            // level was built.
            engine::Vector3 p = screw->GetTransform()->Position();
            auto* logic = GameLogic::gInstance();
            // CheckClick is given only a layer mask, so the point has to be set before the call.
            logic->lastMousePosition = {p.x, p.y};
            auto* picked = logic->CheckClick(GameLogic::SCREW_LAYER_MASK);
            Screw* got = picked ? picked->GetGameObject()->GetComponent<Screw>() : nullptr;
            // The tap would land on another screw or on none, so the replay no longer fits the
            // board. `broken` is still empty here, as done() was just checked, so no earlier
            // message is lost. The tap below still goes out, and the next done() stops the run.
            if (got != screw) {
                int gotId = 0;
                for (auto& [id, go] : run.built.screwById)
                    if (got && go == got->GetGameObject()) gotId = id;
                std::string line = "step " + std::to_string(i) + " tapped screw " + std::to_string(step.screw) +
                                   " but the hit test picked " +
                                   (gotId ? "screw " + std::to_string(gotId) : std::string("nothing"));
                if (!quiet) std::printf("mismatch: %s\n", line.c_str());
                run.broken = "replay mismatch: " + line;
            }
            run.Tap(p.x, p.y);
        } else if (step.kind == Step::Kind::Tap) {
            run.Tap(step.x, step.y);
        } else {
            run.UseBooster(step);
        }
        // Catches a rule broken by the step itself, before another frame runs.
        run.CheckInvariants();
    }
    // The steps ran out: play on until an outcome, or until nothing moved for a while.
    double restSince = -1;
    // Rest has to last unbroken for IDLE_SECONDS: any movement puts restSince back to -1 and the
    // wait starts over. Leaving by the break sets no hang, so the outcome is "unfinished" without
    // that being a failure.
    while (!done()) {
        advance();
        if (run.AtRest()) {
            if (restSince < 0) restSince = GameTime(start);
            if (GameTime(start) - restSince >= R::IDLE_SECONDS) break;
        } else {
            restSince = -1;
        }
    }

    summary.outcome = run.outcome.empty() ? "unfinished" : run.outcome;
    summary.loseReason = run.loseReason;
    summary.gameTime = GameTime(start);
    // Taken for failed runs too, from the board as the loops left it.
    summary.boardHash = PlayChecks::BoardHash();
    // Joins several reasons into one text, for example "2 fault(s) during the run; the run did not
    // settle".
    auto fail = [&](const std::string& why) { summary.failure += (summary.failure.empty() ? "" : "; ") + why; };
    if (run.faults > 0) fail(std::to_string(run.faults) + " fault(s) during the run");
    if (!run.broken.empty()) fail(run.broken);
    if (hang) fail("the run did not settle");
    if (!summary.failure.empty()) summary.exitCode = 1;
    engine::Runtime::SetFaultHook(nullptr);
    nGame::nGameEvent::EventDispatcher::RemoveListener(&run, &Run::OnLevelEnded);
    return summary;
}

}  // namespace

// Checks the form only: there is no level here, so a screw id that a level lacks is found later,
// in Play. `error`, when given, is written on success as well as on failure.
bool ReplayRunner::CheckReplayText(std::string_view text, std::string* error) {
    std::string why;
    Replay replay;
    auto parsed = engine::ParseJsonWithin(text, nGame::nLevel::REPLAY_FILE_LIMITS, &why);
    bool ok = parsed && ReadReplay(*parsed, "replay", replay, why);
    if (error) *error = why;
    return ok;
}

ReplayResult ReplayRunner::Run(const std::string& levelPath, const std::string& replayPath) {
    Replay replay;
    // ParseReplay has already printed the reason, so only the status is left to return.
    if (!ParseReplay(replayPath, replay)) return {2};
    auto read = nGame::nLevel::LevelLoader::LoadFile(levelPath);
    if (!read.Ok()) {
        for (const auto& p : read.problems)
            std::fprintf(stderr, "%s\n", p.ToString().c_str());
        Fail("cannot play level '" + levelPath + "'");
        return {2};
    }
    ReplaySummary summary = Play(*read.level, replay, replayPath, false);
    // Play has printed the reason, and no frame was run, so there is no outcome to print.
    if (summary.exitCode == 2) return {2};
    if (summary.outcome == "won")
        std::printf("outcome: won\n");
    else if (summary.outcome == "lost")
        std::printf("outcome: lost reason=%d\n", summary.loseReason);
    else
        std::printf("outcome: unfinished\n");
    std::printf("game_time: %.2f\n", summary.gameTime);
    std::printf("board_hash: %s\n", summary.boardHash.c_str());
    // The result lines go to stdout and the failure to stderr, so a failed run still prints its
    // outcome, time and hash.
    if (!summary.failure.empty()) std::fprintf(stderr, "failed: %s\n", summary.failure.c_str());
    return {summary.exitCode};
}

// Leaves `t` unset on each step, so every screw waits for the board to rest before it is tapped.
// Nothing is printed; the caller reads the summary, where an id missing from the level shows as
// status 2.
ReplaySummary ReplayRunner::PlayScrews(const nGame::nLevel::LevelDef& level, const std::string& key, uint32_t seed,
                                       const std::vector<int>& screws) {
    Replay replay;
    replay.level = key;
    replay.seed = seed;
    for (int id : screws) {
        Step step;
        step.kind = Step::Kind::Screw;
        step.screw = id;
        replay.steps.push_back(step);
    }
    return Play(level, replay, "the solution", true);
}

}  // namespace playback
