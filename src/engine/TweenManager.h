#pragma once
// Owns every tween and advances them once per frame, after routines and wall
// timers (scaled tweens on Time::DeltaTime, independent ones on
// Time::UnscaledDeltaTime). Cleared, without callbacks, by Runtime::Reset.
// Controls by target and by id reach top-level tweens only; a tween inside a
// sequence goes with its sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/TweenCore.h"

namespace engine {

class TweenManager {
public:
    // The one manager; the first call hooks it into the frame loop and the reset.
    static TweenManager& Get();

    // Takes a new tween; it plays from the next tween update (after its delay).
    Tween Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(uint32_t index, uint32_t generation) const;
    Tween HandleOf(const TweenCore* core) const;

    // One step of every top-level tween; the frame loop calls this.
    void Update(float scaledDelta, float unscaledDelta);
    // Drops every tween without running callbacks (runtime reset).
    void Clear();

    // Puts a fresh tween into a sequence: it stops being updated on its own.
    bool Nest(TweenCore* child, TweenCore* sequence);
    void Kill(TweenCore* core, bool complete = false);
    void Complete(TweenCore* core);
    void Restart(TweenCore* core, bool includeDelay);

    // By target; each returns how many tweens it reached.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    // By id.
    static int KillById(const std::string& id, bool complete = false);
    static int CompleteById(const std::string& id);
    static int PauseById(const std::string& id);
    static int PlayById(const std::string& id);
    static int RestartById(const std::string& id, bool includeDelay = true);
    static int KillAll(bool complete = false);
    // Live top-level tweens (playing or not).
    static int ActiveCount();

    // Where shakes draw their randomness; nullptr: the global stream.
    static void SetRandomStream(RandomStream* stream);
    static RandomStream& Randomness();

private:
    TweenManager() = default;
    template <typename F>
    int ForEachTopLevel(F&& f);
    void KillSilently(TweenCore* core);
    void Sweep();
    void FreeTree(TweenCore* core);

    std::vector<std::unique_ptr<TweenCore>> slots{1};  // slot 0 is never used
    std::vector<uint32_t> generations{1};
    std::vector<uint32_t> freeSlots;
    std::vector<TweenCore*> active;  // top-level tweens in creation order
    bool updating = false;
    bool needsSweep = false;
    RandomStream* randomStream = nullptr;
};

}  // namespace engine
