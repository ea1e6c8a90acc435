#pragma once
// A mixer asset: groups that sources send to, and one exposed parameter (by
// default "Volume") that is the master attenuation in decibels, 0 dB being full
// level. Setting it re-levels every source routed through the mixer at once.
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// An output a source sends to.
struct AudioMixerGroup {
    std::string name;
    std::shared_ptr<AudioMixer> audioMixer;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name, std::string exposedVolumeParameter = "Volume");

    const std::string& Name() const { return name; }
    // The group "Master"; the same one for as long as anything holds it. (The
    // group keeps its mixer alive, so the mixer only remembers it weakly.)
    std::shared_ptr<AudioMixerGroup> Master();

    // False (nothing changes) for a name that is not exposed.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // The linear factor of the attenuation, for the sources.
    float Gain() const;

private:
    AudioMixer() = default;
    std::string name;
    std::string volumeParameter;
    float volumeDb = 0;
    std::weak_ptr<AudioMixerGroup> master;
};

}  // namespace engine
