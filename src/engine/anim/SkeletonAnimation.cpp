/*
 * Keeps time for named animations on numbered tracks and reports their start, completion and end.
 * SetAnimation and AddAnimation only place entries; Tick later counts down delays, begins entries,
 * advances them and hands over to the queue. Listeners may change tracks from inside a callback,
 * so the code holds entries by shared pointer and looks the track up again afterwards. An entry's
 * own callback runs before the component's signal.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

bool SkeletonAnimation::LoadSkeleton(const std::string& key) {
    auto text = Resources::LoadText(key);
    if (!text) return false;
    try {
        auto j = nlohmann::json::parse(*text);
        // Filled separately and moved in at the end, so an invalid file leaves the previous
        // animations in place. A repeated name keeps its last duration.
        std::map<std::string, float> loaded;
        for (auto& a : j.at("animations")) {
            float d = a.at("duration").get<float>();
            if (d < 0) throw std::runtime_error("negative duration");
            loaded[a.at("name").get<std::string>()] = d;
        }
        animations = std::move(loaded);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Skeleton '{}' is not valid: {}", key, e.what());
        return false;
    }
}

// An unknown name also gives 0; HasAnimation tells it from an animation of zero length.
float SkeletonAnimation::Duration(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? 0 : it->second;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    auto it = animations.find(name);
    if (it == animations.end()) {
        Log::Error("Skeleton on '{}': no animation '{}'", Name(), name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animation = name;
    // The duration is copied, so loading another skeleton does not alter entries already made.
    e->duration = it->second;
    e->loop = loop;
    return e;
}

void SkeletonAnimation::Begin(TrackEntry& e) {
    // Set before the callbacks, so that an entry replaced by its own start listener still gets its
    // End.
    e.started = true;
    if (e.onStart) e.onStart(e);
    onStart.Invoke(e);
}

void SkeletonAnimation::Finish(TrackEntry& e) {
    if (e.onEnd) e.onEnd(e);
    onEnd.Invoke(e);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks[track];
    auto old = t.current;
    t.queue.clear();
    // The new entry is in place before End fires, so a listener sees it as current and may replace
    // it in turn. An entry that never started is dropped without an End.
    t.current = e;
    if (old && old->started) Finish(*old);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                            float delay) {
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks[track];
    // On an empty track the delay is a countdown run by Tick; zero or less starts on the next
    // step.
    if (!t.current) {
        e->delay = std::max(0.0f, delay);
        t.current = e;
        return e;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    if (delay <= 0) {
        if (last.duration > 0) {
            // A loop of 1.2 seconds at track time 3.0 is in its third round, so the end is 1.2 * 3
            // = 3.6, and a delay of -0.2 gives 3.4. A non-looping entry that has already run past
            // its end is followed straight away.
            if (last.loop)
                delay += last.duration * (1 + std::floor(last.trackTime / last.duration));
            else
                delay += std::max(last.duration, last.trackTime);
        } else {
            delay += last.trackTime;
        }
    }
    // For a queued entry this is a point on the preceding entry's track time, not a countdown.
    e->delay = std::max(0.0f, delay);
    t.queue.push_back(e);
    return e;
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks.find(track);
    if (it == tracks.end()) return;
    auto old = it->second.current;
    // Erased before End fires, so a listener finds the track empty and can start something new on
    // it.
    tracks.erase(it);
    if (old && old->started) Finish(*old);
}

void SkeletonAnimation::ClearTracks() {
    // The keys are copied because ClearTrack erases from the map and End listeners may change it
    // too.
    std::vector<int> keys;
    for (auto& [k, t] : tracks)
        keys.push_back(k);
    for (int k : keys)
        ClearTrack(k);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks.find(track);
    return it == tracks.end() ? nullptr : it->second.current;
}

int SkeletonAnimation::QueuedCount(int track) const {
    auto it = tracks.find(track);
    return it == tracks.end() ? 0 : static_cast<int>(it->second.queue.size());
}

void SkeletonAnimation::Start() {
    // An animation already placed on track 0 before the component starts takes precedence.
    if (!startingAnimation.empty() && !GetCurrent(0)) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::AdvanceEntry(TrackEntry& e, float dt) {
    // Frame steps do not add up exactly; a hair short of the end counts as the end.
    constexpr float EPS = 1e-5f;
    float from = e.trackTime;
    // Track time runs on past the end of a non-looping entry, because queued entries are timed
    // against it.
    e.trackTime += dt;
    int completions = 0;
    if (e.duration <= 0) {
        // Zero duration completes once, even when looping, and avoids the division below.
        completions = e.completions == 0 ? 1 : 0;
    } else if (e.loop) {
        // Counts loop ends crossed: with duration 1.2, going from 1.0 to 2.5 gives 2 - 0 = 2
        // completions.
        completions = static_cast<int>(std::floor((e.trackTime + EPS) / e.duration)) -
                      static_cast<int>(std::floor((from + EPS) / e.duration));
    } else if (e.completions == 0 && e.trackTime + EPS >= e.duration) {
        completions = 1;
    }
    for (int i = 0; i < std::min(completions, 100); ++i) {
        ++e.completions;
        if (e.onComplete) e.onComplete(e);
        onComplete.Invoke(e);
    }
}

void SkeletonAnimation::Tick(float dt) {
    dt *= timeScale;
    if (dt <= 0) return;
    // Iterating over copied keys lets listeners add or erase tracks; newly added ones wait for the
    // next Tick.
    std::vector<int> keys;
    for (auto& [k, t] : tracks)
        keys.push_back(k);
    for (int k : keys) {
        auto find = [&]() -> Track* {
            auto it = tracks.find(k);
            return it == tracks.end() ? nullptr : &it->second;
        };
        Track* t = find();
        if (!t || !t->current) continue;
        std::shared_ptr<TrackEntry> cur = t->current;
        float step = dt;
        if (cur->delay > 0) {
            cur->delay -= step;
            if (cur->delay > 1e-5f) continue;
            // Time left after the delay is played: a delay of 0.05 and a step of 0.08 leave 0.03.
            step = std::max(0.0f, -cur->delay);
            cur->delay = 0;
        }
        if (!cur->started) {
            Begin(*cur);
            if (!(t = find()) || t->current != cur) continue;  // a listener changed the track
        }
        AdvanceEntry(*cur, step);
        // Hand over to queued entries that are due, carrying the time past their start.
        for (int guard = 0; guard < 100; ++guard) {
            if (!(t = find()) || t->current != cur || t->queue.empty()) break;
            std::shared_ptr<TrackEntry> next = t->queue.front();
            if (cur->trackTime + 1e-5f < next->delay) break;
            // If the old entry stands at 1.25 and the next was due at 1.2, the next starts 0.05
            // seconds in, so frame length does not add drift.
            float overshoot = std::max(0.0f, cur->trackTime - next->delay);
            t->queue.pop_front();
            t->current = next;
            // The wait has been served; a leftover value would be taken as a countdown on the next
            // Tick.
            next->delay = 0;
            Finish(*cur);
            if (!(t = find()) || t->current != next) break;
            Begin(*next);
            if (!(t = find()) || t->current != next) break;
            AdvanceEntry(*next, overshoot);
            cur = next;
        }
    }
}

}  // namespace engine
