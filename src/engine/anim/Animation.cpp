/*
 * Play poses the object at time 0, then each Tick advances the clock, fires the events passed and
 * samples the new pose. An empty `playing` means stopped.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (clip) clips[name] = std::move(clip);
}

bool Animation::LoadClip(const std::string& key, const std::string& name) {
    auto clip = AnimationClip::Load(key);
    if (!clip) return false;
    AddClip(std::move(clip), name);
    return true;
}

void Animation::Start() {
    if (playAutomatically && !defaultClip.empty() && playing.empty()) Play(defaultClip);
}

bool Animation::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) {
        Log::Warning("Animation on '{}': no clip named '{}'", Name(), name);
        return false;
    }
    playing = name;
    time = 0;
    justStarted = true;
    it->second->Sample(GetGameObject(), 0);
    return true;
}

void Animation::Stop() {
    playing.clear();
    time = 0;
}

void Animation::Tick(float dt) {
    if (playing.empty()) return;
    // Copies of the pointer and name outlast a hook that stops or replaces the clip.
    auto clip = clips.at(playing);
    std::string name = playing;
    float from = time;
    bool includeFrom = justStarted;
    justStarted = false;
    time += dt;
    const float len = clip->length;
    // Events of every cycle passed this step.
    int cycles =
        clip->loop && len > 0
            ? std::min(100, static_cast<int>(std::floor(time / len)) - static_cast<int>(std::floor(from / len)))
            : 0;
    // Start of the cycle holding `from`. With length 1, a step from 0.9 to 1.2 gives base 0 and
    // one extra cycle, so an event at 0.1 is tried at 0.1 and 1.1, and only 1.1 fires.
    float base = clip->loop && len > 0 ? std::floor(from / len) * len : 0;
    for (int c = 0; c <= cycles; ++c)
        for (const AnimationEvent& e : clip->events) {
            float at = base + e.time + static_cast<float>(c) * len;
            // The first tick includes its start, so an event at 0 fires; later ticks exclude it,
            // or a boundary event would fire twice.
            bool after = includeFrom ? at >= from - 1e-5f : at > from + 1e-5f;
            if (after && at <= time + 1e-5f) {
                FireEvent(e.name);
                if (playing != name) return;  // a hook started another clip
            }
        }
    if (!clip->loop && time + 1e-5f >= len) {
        clip->Sample(GetGameObject(), len);
        playing.clear();
        return;
    }
    clip->Sample(GetGameObject(), clip->loop && len > 0 ? std::fmod(time, len) : time);
}

}  // namespace engine
