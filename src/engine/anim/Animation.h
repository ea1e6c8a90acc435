#pragma once
// The legacy animation stand-in: a set of named clips, one playing at a time.
// A clip that does not loop stops at its end and holds its last pose.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class Animation : public Animated {
public:
    // Played when the component first becomes active, if set.
    std::string defaultClip;
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    // Loads the clip asset at `key` under `name`; false if it does not load.
    bool LoadClip(const std::string& key, const std::string& name);
    bool HasClip(const std::string& name) const { return clips.count(name) > 0; }
    int ClipCount() const { return static_cast<int>(clips.size()); }

    // Starts `name` from its beginning; false (and a warning) for an unknown clip.
    bool Play(const std::string& name);
    bool Play() { return Play(defaultClip); }
    void Stop();
    bool IsPlaying() const { return !playing.empty(); }
    bool IsPlaying(const std::string& name) const { return playing == name; }
    float Time() const { return time; }

protected:
    void Start() override;
    void Tick(float dt) override;

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::string playing;
    float time = 0;
    bool justStarted = false;
};

}  // namespace engine
