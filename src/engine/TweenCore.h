#pragma once
// The state every tween shares (timing, loops, callbacks, its target) and the
// stepping rule that moves it to a time. Game code never sees this type; it
// holds a Tween handle. Value tweens, effects and sequences derive from it.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TweenEase.h"

namespace engine {

// How a tween with more than one loop plays its next loop.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // backwards, then forwards again
    Incremental,  // from where the last loop ended, by the same change
};

class TweenManager;
class SequenceCore;

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = DEFAULT_BACK_OVERSHOOT;
    bool autoKill = true;
    bool independentUpdate = false;  // advances on unscaled time
    bool relative = false;           // the end value is added to the start value
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Which object the tween belongs to: kills by target match it, and a
    // tween whose target has been destroyed is dropped without touching it.
    void SetTarget(const Object* object);
    bool HasTarget() const { return targetGeneration != 0; }
    bool IsTarget(const Object* object) const;
    bool TargetAlive() const;
    Object* Target() const;

    // State.
    bool IsPlaying() const { return playing && !complete && !killed; }
    bool IsComplete() const { return complete; }
    bool IsKilled() const { return killed; }
    bool IsStarted() const { return started; }
    bool IsNested() const { return parent != nullptr; }
    int CompletedLoops() const { return completedLoops; }
    double Elapsed() const { return elapsed; }
    float DelayElapsed() const { return delayElapsed; }
    // The loop count in effect: a zero-length tween never loops for ever.
    int EffectiveLoops() const { return (loops < 0 && duration <= 0) ? 1 : (loops == 0 ? 1 : loops); }
    bool IsInfinite() const { return EffectiveLoops() < 0; }
    // Every loop, without the delay; infinity for endless loops.
    double FullDuration() const;

    // Moves to `to` seconds after the delay: applies the value, and unless
    // silent fires OnStart (first time), OnUpdate, OnStepComplete per loop
    // passed and OnComplete. Stops early if a callback killed, completed or
    // restarted the tween.
    void Goto(double to, bool silent = false);
    // Advances by dt: the delay first, then the tween.
    void Advance(float dt);
    // Back to the start value (when it has started) with the delay to wait again.
    virtual void Rewind();
    virtual bool IsSequence() const { return false; }
    // The tweens a sequence owns (they die with it).
    virtual void CollectChildren(std::vector<TweenCore*>& /*out*/) const {}

protected:
    // Reads the start values; runs once, the first time the tween is reached.
    virtual void Startup() {}
    // Applies the state at `pos` seconds into loop `loop` (pos in [0, duration]).
    virtual void ApplyAt(int loop, double pos) = 0;
    // Eased progress of loop `loop` at pos; yoyo loops run backwards.
    float Progress(int loop, double pos) const;
    bool Backwards(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }
    // Runs a user callback, reporting an escaping exception as a frame fault.
    void Fire(const std::function<void()>& callback, const char* what);
    void SafeApply(int loop, double pos);
    bool silentGoto = false;
    uint32_t gotoSerial = 0;

private:
    friend class TweenManager;
    friend class SequenceCore;
    friend class Tween;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    TweenCore* parent = nullptr;  // the sequence that owns it
    double elapsed = 0;
    float delayElapsed = 0;
    int completedLoops = 0;
    int64_t createdFrame = -1;
    bool createdInFrame = false;
    uint32_t slot = 0;
    uint32_t targetIndex = 0, targetGeneration = 0;
};

}  // namespace engine
