/*
 * Keeps tweens in numbered slots and hands out handles made of a slot index and a generation, so a
 * handle to a freed tween stops resolving. A separate list of raw pointers sets the order in which
 * Update steps them. Killing or nesting only marks a tween; Sweep later takes it off the list and
 * frees the dead ones, which keeps pointers valid while callbacks run inside the update pass. The
 * static controls by target, by id or for all tweens go through one walk, ForEachTopLevel.
 */
#include "engine/TweenManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    static bool hooked = false;
    if (!hooked) {
        // Set before registering, so a call to Get from within the registration cannot register
        // twice.
        hooked = true;
        Runtime::RegisterSystem(FramePhase::PreLateUpdate, "tweens",
                                [] { TweenManager::Get().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
        Runtime::RegisterResetHook("tweens", [] { TweenManager::Get().Clear(); });
    }
    return manager;
}

// The core must not be null. A freed slot is reused before the table grows, and it already carries
// a raised generation, so old handles to it do not reach the new tween.
Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        generations.push_back(1);
    }
    TweenCore* raw = core.get();
    raw->slot = index;
    raw->createdFrame = Time::FrameCount();
    raw->createdInFrame = Runtime::Get().InFrame();
    slots[index] = std::move(core);
    active.push_back(raw);
    return Tween(index, generations[index]);
}

// A killed tween still resolves until Sweep frees its slot. Index 0 is what an empty handle can
// use, as no tween is stored there.
TweenCore* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots.size() || generations[index] != generation) return nullptr;
    return slots[index].get();
}

// Reads the core's slot number, so the pointer must still be valid. A core that its slot does not
// hold gets an empty handle.
Tween TweenManager::HandleOf(const TweenCore* core) const {
    if (!core || core->slot >= slots.size() || slots[core->slot].get() != core) return {};
    return Tween(core->slot, generations[core->slot]);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // A callback that calls Update again returns here, so one pass cannot step tweens twice or
    // sweep the list under the outer loop.
    if (updating) return;
    updating = true;
    Sweep();
    const int64_t frame = Time::FrameCount();
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = active[i];
        // Tweens killed or nested during this pass stay on the list until the closing Sweep.
        if (c->killed || c->parent) continue;
        if (!c->TargetAlive()) {
            // Its target is gone: drop it without a callback, which would likely reach the dead object.
            KillSilently(c);
            continue;
        }
        if (!c->IsPlaying()) continue;
        // Made earlier in this frame: its time starts now, so its first step is the next frame's delta.
        if (c->createdInFrame && c->createdFrame == frame) continue;
        c->Advance(c->independentUpdate ? unscaledDelta : scaledDelta);
        // Advance may run callbacks that kill this very tween. Its memory is still there because
        // freeing waits for Sweep, and the killed check avoids a second kill.
        if (c->complete && c->autoKill && !c->killed) Kill(c);
    }
    updating = false;
    Sweep();
}

void TweenManager::Clear() {
    // The pass further up the stack still walks the list, so the tweens are only marked here and
    // its closing Sweep frees them.
    if (updating) {
        for (TweenCore* c : active)
            KillSilently(c);
        return;
    }
    active.clear();
    freeSlots.clear();
    for (uint32_t i = 1; i < slots.size(); ++i) {
        slots[i].reset();
        // Raising the generation makes existing handles to the slot stale. On wrapping around it
        // skips 0 and goes on from 1.
        if (++generations[i] == 0) generations[i] = 1;
        freeSlots.push_back(i);
    }
    needsSweep = false;
    randomStream = nullptr;
}

// Only a live, un-nested tween held by this manager is accepted. Its slot goes on holding the
// memory; the parent mark makes Update and the group controls pass over it, and the next Sweep
// takes it off the list.
bool TweenManager::Nest(TweenCore* child, TweenCore* sequence) {
    if (!child || child->killed || child->parent || HandleOf(child).Core() != child) return false;
    child->parent = sequence;
    needsSweep = true;
    return true;
}

void TweenManager::KillSilently(TweenCore* core) {
    if (core->killed) return;
    core->killed = true;
    core->playing = false;
    // A sequence in the middle of ApplyAt compares this number after each entry and stops when it
    // has changed.
    ++core->gotoSerial;
    std::vector<TweenCore*> children;
    core->CollectChildren(children);
    // Children are killed silently too, so killing a sequence fires only its own OnKill.
    for (TweenCore* child : children)
        KillSilently(child);
    needsSweep = true;
}

void TweenManager::Kill(TweenCore* core, bool complete) {
    if (!core || core->killed) return;
    if (complete) Complete(core);
    // Complete may already have killed an auto-kill tween and fired its OnKill; going on would
    // fire it a second time.
    if (core->killed) return;
    KillSilently(core);
    // Fired after the tween is marked killed, so a Kill from inside the callback does nothing.
    core->Fire(core->onKill, "tween OnKill");
}

// An endless tween has no end to jump to and is left as it is.
void TweenManager::Complete(TweenCore* core) {
    if (!core || core->killed || core->complete || core->IsInfinite()) return;
    if (!core->TargetAlive()) {
        KillSilently(core);
        return;
    }
    // Counts the remaining delay as served before jumping to the end.
    core->delayElapsed = core->delay;
    core->Goto(core->FullDuration());
    // A nested tween is not killed on completion, as its sequence may still rewind it and play it
    // again.
    if (core->complete && core->autoKill && !core->killed && !core->parent) Kill(core);
}

void TweenManager::Restart(TweenCore* core, bool includeDelay) {
    if (!core || core->killed) return;
    core->Rewind();
    // Has to follow Rewind, which for a sequence sets the elapsed delay back to 0. With a delay of
    // 2, setting it to 2 leaves nothing to wait for.
    if (!includeDelay) core->delayElapsed = core->delay;
    core->playing = true;
}

// The children are collected first because the list of them lives in the core about to be freed.
// The slot number is copied out for the same reason.
void TweenManager::FreeTree(TweenCore* core) {
    std::vector<TweenCore*> children;
    core->CollectChildren(children);
    for (TweenCore* child : children)
        FreeTree(child);
    uint32_t index = core->slot;
    if (index < slots.size() && slots[index].get() == core) {
        slots[index].reset();
        if (++generations[index] == 0) generations[index] = 1;
        freeSlots.push_back(index);
    }
}

void TweenManager::Sweep() {
    if (!needsSweep) return;
    needsSweep = false;
    // Freed only after the walk: a sequence killed before its first sweep still has its children
    // standing later in the list, and freeing it at once left them to be read after the free.
    std::vector<TweenCore*> dead;
    size_t w = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        TweenCore* c = active[i];
        // This test comes before the killed one: a killed child is freed through its sequence, and
        // listing it as dead as well would free it twice.
        if (c->parent) continue;  // its sequence owns it now
        if (c->killed) {
            dead.push_back(c);
            continue;
        }
        // Survivors move forward in place and keep their order: live A, nested B, killed C, live D
        // becomes A, D.
        active[w++] = c;
    }
    active.resize(w);
    for (TweenCore* c : dead)
        FreeTree(c);
}

// Calls f on each top-level tween that is not killed and counts the calls that return true.
// Callbacks started by f can add tweens and so move the list's storage, which is why the walk uses
// indexes. The count is taken first, so tweens added on the way are not visited.
template <typename F>
int TweenManager::ForEachTopLevel(F&& f) {
    int n = 0;
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = active[i];
        if (c->killed || c->parent) continue;
        if (f(c)) ++n;
    }
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    auto& m = Get();
    return m.ForEachTopLevel([&](TweenCore* c) {
        if (!c->IsTarget(target)) return false;
        m.Kill(c, complete);
        return true;
    });
}

int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    auto& m = Get();
    return m.ForEachTopLevel([&](TweenCore* c) {
        // Filtered here as well as in the member Complete, so the returned number leaves out
        // tweens that would not react.
        if (!c->IsTarget(target) || c->complete || c->IsInfinite()) return false;
        m.Complete(c);
        return true;
    });
}

int TweenManager::Pause(const Object* target) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](TweenCore* c) {
        if (!c->IsTarget(target) || !c->playing) return false;
        c->playing = false;
        return true;
    });
}

int TweenManager::Play(const Object* target) {
    if (!target) return 0;
    return Get().ForEachTopLevel([&](TweenCore* c) {
        // A finished tween is not resumed and not counted; RestartById can run it again if it was
        // kept.
        if (!c->IsTarget(target) || c->playing || c->complete) return false;
        c->playing = true;
        return true;
    });
}

bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    return Get().ForEachTopLevel([&](TweenCore* c) { return c->IsTarget(target) && c->IsPlaying(); }) > 0;
}

int TweenManager::KillById(const std::string& id, bool complete) {
    auto& m = Get();
    return m.ForEachTopLevel([&](TweenCore* c) {
        if (c->id != id) return false;
        m.Kill(c, complete);
        return true;
    });
}

int TweenManager::CompleteById(const std::string& id) {
    auto& m = Get();
    return m.ForEachTopLevel([&](TweenCore* c) {
        if (c->id != id || c->complete || c->IsInfinite()) return false;
        m.Complete(c);
        return true;
    });
}

int TweenManager::PauseById(const std::string& id) {
    return Get().ForEachTopLevel([&](TweenCore* c) {
        if (c->id != id || !c->playing) return false;
        c->playing = false;
        return true;
    });
}

int TweenManager::PlayById(const std::string& id) {
    return Get().ForEachTopLevel([&](TweenCore* c) {
        if (c->id != id || c->playing || c->complete) return false;
        c->playing = true;
        return true;
    });
}

int TweenManager::RestartById(const std::string& id, bool includeDelay) {
    auto& m = Get();
    return m.ForEachTopLevel([&](TweenCore* c) {
        if (c->id != id) return false;
        m.Restart(c, includeDelay);
        return true;
    });
}

int TweenManager::KillAll(bool complete) {
    auto& m = Get();
    return m.ForEachTopLevel([&](TweenCore* c) {
        m.Kill(c, complete);
        return true;
    });
}

int TweenManager::ActiveCount() {
    // Leaves out tweens whose target is gone but which Update has not dropped yet.
    return Get().ForEachTopLevel([](TweenCore* c) { return c->TargetAlive(); });
}

void TweenManager::SetRandomStream(RandomStream* stream) {
    // Only the pointer is kept, so the stream must live for as long as it is set here.
    Get().randomStream = stream;
}

RandomStream& TweenManager::Randomness() {
    RandomStream* s = Get().randomStream;
    return s ? *s : Random::Global();
}

}  // namespace engine
