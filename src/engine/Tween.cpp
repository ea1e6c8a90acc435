/*
 * Turns each call on a handle into a lookup of the shared tween state, so no pointer is stored
 * between calls. Core() resolves the index and generation pair, and Controllable() narrows that to
 * tweens outside a sequence. Settings, reads and callbacks go through Core(), while playback
 * controls and timing settings go through Controllable(). Restart, Complete and Kill are passed on
 * to the manager; Play, Pause and Rewind change the core directly.
 */
#include "engine/Tween.h"

#include <limits>

#include "engine/TweenManager.h"

namespace engine {

// Generation 0 marks a default handle, which never reaches the manager. A core that still resolves
// but is already killed is hidden as well.
TweenCore* Tween::Core() const {
    if (generation == 0) return nullptr;
    TweenCore* c = TweenManager::Get().Resolve(index, generation);
    return c && !c->IsKilled() ? c : nullptr;
}

TweenCore* Tween::Controllable() const {
    TweenCore* c = Core();
    return c && !c->IsNested() ? c : nullptr;
}

// Core() alone ignores the target, so setters can still reach a tween that reads inactive here
// because its target is gone.
bool Tween::IsActive() const {
    TweenCore* c = Core();
    return c && c->TargetAlive();
}

bool Tween::IsPlaying() const {
    TweenCore* c = Core();
    return c && c->TargetAlive() && c->IsPlaying();
}

bool Tween::IsComplete() const {
    TweenCore* c = Core();
    return c && c->IsComplete();
}

bool Tween::IsNested() const {
    TweenCore* c = Core();
    return c && c->IsNested();
}

float Tween::Duration(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    // Endless loops give infinity, which survives the cast to float.
    return includeLoops ? static_cast<float>(c->FullDuration()) : c->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    double e = c->Elapsed();
    // Leaves the time inside the current loop: with duration 2 and 5 seconds elapsed, two loops
    // are done and 1 remains.
    if (!includeLoops && c->duration > 0) e -= static_cast<double>(c->CompletedLoops()) * c->duration;
    // At the end the subtraction gives 0 (three loops of 2: 6 - 6), so a finished tween reports
    // one full loop instead.
    if (!includeLoops && c->IsComplete()) e = c->duration;
    return static_cast<float>(e);
}

int Tween::CompletedLoops() const {
    TweenCore* c = Core();
    return c ? c->CompletedLoops() : 0;
}

const std::string& Tween::Id() const {
    static const std::string none;
    TweenCore* c = Core();
    return c ? c->id : none;
}

// Timing settings only apply before the tween first plays, and never inside a sequence.
#define TWEEN_TIMING_SETTER(body)                              \
    if (TweenCore* c = Controllable(); c && !c->IsStarted()) { \
        body;                                                  \
    }                                                          \
    return *this

// Unlike the timing settings, this also works on a running or nested tween and shapes the next
// value applied.
Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        c->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A tween still waiting out its delay has not started, so this and the other timing settings
    // are still accepted then.
    TWEEN_TIMING_SETTER(c->delay = seconds < 0 ? 0 : seconds);
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_TIMING_SETTER(c->loops = loops; c->loopType = type);
}

Tween& Tween::SetRelative(bool relative) {
    TWEEN_TIMING_SETTER(c->relative = relative);
}

#undef TWEEN_TIMING_SETTER

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetIndependentUpdate(bool independent) {
    if (TweenCore* c = Core()) c->independentUpdate = independent;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Null clears the target, and a tween without one always counts as having a live target.
    if (TweenCore* c = Core()) c->SetTarget(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Each event holds one function, so a second call replaces the first.
    if (TweenCore* c = Core()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onKill = std::move(fn);
    return *this;
}

void Tween::Play() {
    // A completed tween stays stopped; Rewind or Restart must come first.
    if (TweenCore* c = Controllable(); c && !c->IsComplete()) c->playing = true;
}

void Tween::Pause() {
    if (TweenCore* c = Controllable()) c->playing = false;
}

void Tween::Restart(bool includeDelay) {
    TweenManager::Get().Restart(Controllable(), includeDelay);
}

void Tween::Rewind() {
    if (TweenCore* c = Controllable()) {
        c->Rewind();
        // The core's Rewind leaves the playing flag alone, so the pause is made here.
        c->playing = false;
    }
}

void Tween::Complete() {
    TweenManager::Get().Complete(Controllable());
}

void Tween::Kill(bool complete) {
    TweenManager::Get().Kill(Controllable(), complete);
}

}  // namespace engine
