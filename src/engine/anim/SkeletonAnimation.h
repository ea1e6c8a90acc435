#pragma once
// The skeletal animation stand-in: a skeleton is a set of named animations
// with durations (JSON under assets/anim/, { "animations": [ { "name": "idle",
// "duration": 1.2 } ] }); tracks play one entry at a time and queue more.
//
// A queued entry with a delay of 0 or less starts when the one before it ends
// (for a looping one, at the end of its current loop) plus that delay; a
// positive delay counts from the start of the entry before it. Start fires when
// an entry begins, Complete at the end of each loop (once for a non-looping
// entry, which then holds its last frame), End when it is replaced or cleared.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animated.h"
#include "engine/ui/Signal.h"

namespace engine {

struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    float duration = 0;
    bool loop = false;
    float delay = 0;      // seconds still to wait before it plays
    float trackTime = 0;  // seconds played
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

    bool IsComplete() const { return !loop && trackTime >= duration; }

private:
    friend class SkeletonAnimation;
    bool started = false;
    int completions = 0;
};

class SkeletonAnimation : public Animated {
public:
    float timeScale = 1;
    // Set on track 0 when the component starts, if named.
    std::string startingAnimation;
    bool startingLoop = true;

    Signal<TrackEntry&> onStart, onComplete, onEnd;

    bool LoadSkeleton(const std::string& key);
    void SetAnimations(std::map<std::string, float> durations) { animations = std::move(durations); }
    bool HasAnimation(const std::string& name) const { return animations.count(name) > 0; }
    float Duration(const std::string& name) const;

    // Replaces what the track plays (and drops its queue). nullptr with an error for an unknown animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int QueuedCount(int track) const;

protected:
    void Start() override;
    void Tick(float dt) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
    void Begin(TrackEntry& e);
    void Finish(TrackEntry& e);
    void AdvanceEntry(TrackEntry& e, float dt);

    std::map<std::string, float> animations;
    std::map<int, Track> tracks;
};

}  // namespace engine
