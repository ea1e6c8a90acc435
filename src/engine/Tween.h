#pragma once
// A handle to a running tween. It is weak: once the tween has been killed
// (by hand, by auto-kill at its end, or because its target was destroyed) the
// handle reads as inactive and every call on it does nothing. Settings chain:
//   Tween t = Tweens::LocalMove(tr, {3, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
// Defaults: ease OutQuad, one loop, no delay, auto-kill on, game time.
// After an auto-kill the handle is inactive, so IsComplete reads false; turn
// auto-kill off to keep a finished tween for IsComplete, Rewind and Restart.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/TweenCore.h"

namespace engine {

class Tween {
public:
    Tween() = default;

    // Alive: not killed and its target (if any) not destroyed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Inside a sequence, which plays it; controls on it are then ignored.
    bool IsNested() const;
    float Duration(bool includeLoops = false) const;
    float Elapsed(bool includeLoops = false) const;
    int CompletedLoops() const;
    const std::string& Id() const;

    Tween& SetEase(Ease ease, float overshoot = DEFAULT_BACK_OVERSHOOT);
    Tween& SetDelay(float seconds);
    // loops -1 plays for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // On by default: a completed tween is killed. Off keeps it for Restart/Rewind.
    Tween& SetAutoKill(bool autoKill);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Advance on unscaled time (ignoring the time scale) instead of game time.
    Tween& SetIndependentUpdate(bool independent = true);
    Tween& SetId(std::string id);
    Tween& SetTarget(const Object* target);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Play();
    void Pause();
    // From the start (waiting the delay again unless told not to), playing.
    void Restart(bool includeDelay = true);
    // Back to the start value, paused.
    void Rewind();
    // Jumps to the end, firing the callbacks not fired yet; ignored for endless loops.
    void Complete();
    // Stops it for good (completing it first if asked); OnKill runs.
    void Kill(bool complete = false);

    bool operator==(const Tween& o) const { return index == o.index && generation == o.generation; }
    explicit operator bool() const { return IsActive(); }

    // For engine code building tweens (sequences, effects).
    TweenCore* Core() const;

private:
    friend class TweenManager;
    Tween(uint32_t i, uint32_t g) : index(i), generation(g) {}
    // A nested tween is driven by its sequence; controls on it are ignored.
    TweenCore* Controllable() const;
    uint32_t index = 0;
    uint32_t generation = 0;
};

}  // namespace engine
