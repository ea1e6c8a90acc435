/*
 * Moves a tween to a point in time, applying values and firing callbacks as loops are crossed.
 * Advance() uses up the delay and hands the rest to Goto(), which starts the tween if needed,
 * steps through finished loops and then applies the position in the current one. Callbacks may
 * kill, rewind or step the same tween, so Goto() takes a serial number and stops once a newer call
 * has changed it. Exceptions from startup, value updates and callbacks are reported to the runtime
 * and do not leave the step.
 */
#include "engine/TweenCore.h"

#include <cmath>
#include <exception>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace engine {

void TweenCore::SetTarget(const Object* object) {
    // Keeps slot numbers, not a pointer, so a destroyed target can be detected; generation 0 means
    // no target.
    targetIndex = object ? object->SlotIndex() : 0;
    targetGeneration = object ? object->SlotGeneration() : 0;
}

bool TweenCore::IsTarget(const Object* object) const {
    return object && HasTarget() && object->SlotIndex() == targetIndex && object->SlotGeneration() == targetGeneration;
}

bool TweenCore::TargetAlive() const {
    return !HasTarget() || detail::LookUpObject(targetIndex, targetGeneration) != nullptr;
}

Object* TweenCore::Target() const {
    return HasTarget() ? detail::LookUpObject(targetIndex, targetGeneration) : nullptr;
}

double TweenCore::FullDuration() const {
    int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return duration > 0 ? static_cast<double>(duration) * n : 0.0;
}

float TweenCore::Progress(int loop, double pos) const {
    // A zero-length tween goes straight to its end value, without easing or yoyo.
    if (duration <= 0) return 1.0f;
    float p = Mathf::Clamp01(static_cast<float>(pos / duration));
    // Reversed before easing, so a yoyo loop retraces the same curve: a quarter into loop 1, p is
    // 0.75.
    if (Backwards(loop)) p = 1.0f - p;
    return EvaluateEase(ease, p, overshoot);
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // A copy, so a callback that replaces itself does not destroy the running function.
    std::function<void()> fn = callback;
    try {
        fn();
    } catch (...) {
        Runtime::Get().ReportFault(what, Target(), std::current_exception());
    }
}

void TweenCore::SafeApply(int loop, double pos) {
    // The target can die inside a callback of this very step; never write to it then.
    if (!TargetAlive()) return;
    try {
        ApplyAt(loop, pos);
    } catch (...) {
        Runtime::Get().ReportFault("tween update", Target(), std::current_exception());
    }
}

void TweenCore::Advance(float dt) {
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is kept: delay 0.5, waited 0.4, dt 0.25 leaves 0.15 for the tween.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    Goto(elapsed + dt);
}

void TweenCore::Goto(double to, bool silent) {
    if (killed || !TargetAlive()) return;
    // Rewind() and any nested Goto() raise the serial, which makes this call stale. Check stale()
    // after everything that can run user code, before writing state.
    const uint32_t serial = ++gotoSerial;
    auto stale = [&] { return killed || serial != gotoSerial; };
    const bool savedSilent = silentGoto;
    // Puts the flag back on every return path, including the early ones.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{silentGoto, savedSilent};
    silentGoto = silent;

    if (!started) {
        // Set before Startup(), so a nested step can't start it twice. A silent first step also
        // uses up OnStart.
        started = true;
        try {
            Startup();
        } catch (...) {
            Runtime::Get().ReportFault("tween start", Target(), std::current_exception());
        }
        if (!silent) {
            Fire(onStart, "tween OnStart");
            if (stale()) return;
        }
    }

    const int total = EffectiveLoops();
    const double full = FullDuration();
    if (to < 0) to = 0;
    if (to > full) to = full;

    int newLoop = 0;
    double pos = 0;
    if (duration <= 0) {
        newLoop = total;
    } else {
        double n = std::floor(to / duration);
        // With duration 2 and three loops, 5 gives loop 2 at position 1, while 6 gives a count of
        // 3 at position 2.
        if (total >= 0 && n >= total) {
            newLoop = total;
            pos = duration;
        } else {
            newLoop = static_cast<int>(n);
            pos = to - n * duration;
        }
    }

    if (newLoop < completedLoops) {
        // Going backwards (a yoyo sequence playing its children in reverse).
        completedLoops = newLoop;
        complete = false;
    }
    // Each crossed loop is applied at its end, so a long step skips no end value or
    // OnStepComplete.
    while (completedLoops < newLoop) {
        const int loop = completedLoops;
        SafeApply(loop, duration > 0 ? duration : 0);
        if (stale()) return;
        ++completedLoops;
        elapsed = static_cast<double>(completedLoops) * (duration > 0 ? duration : 0);
        const bool last = total >= 0 && completedLoops >= total;
        // State is updated before the callbacks, so they already see the tween as complete.
        if (last) {
            complete = true;
            elapsed = full;
        }
        if (!silent) {
            if (last) {
                // The last loop returns below, so its OnUpdate must fire here.
                Fire(onUpdate, "tween OnUpdate");
                if (stale()) return;
            }
            Fire(onStepComplete, "tween OnStepComplete");
            if (stale()) return;
        }
        if (last) {
            if (!silent) Fire(onComplete, "tween OnComplete");
            return;
        }
    }
    complete = total >= 0 && completedLoops >= total;
    // Reached as complete when all loops were already counted; the loop index must then be the
    // last one, not one past it.
    SafeApply(complete ? total - 1 : newLoop, pos);
    if (stale()) return;
    elapsed = to;
    if (!silent) Fire(onUpdate, "tween OnUpdate");
}

void TweenCore::Rewind() {
    // Makes a Goto() in progress stop before it overwrites the reset.
    ++gotoSerial;
    // `started` stays set, so start values are not read again and OnStart does not repeat.
    if (started && !killed) SafeApply(0, 0);
    elapsed = 0;
    delayElapsed = 0;
    completedLoops = 0;
    complete = false;
}

}  // namespace engine
