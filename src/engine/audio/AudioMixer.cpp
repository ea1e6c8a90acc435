/*
 * Holds one attenuation in decibels and pushes each change of it out to the sources through
 * AudioSystem::RefreshGains, while sources pull the linear factor back through Gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::string exposedVolumeParameter) {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name = std::move(name);
    mixer->volumeParameter = std::move(exposedVolumeParameter);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Master() {
    if (auto kept = master.lock()) return kept;
    auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Master", shared_from_this()});
    master = group;
    return group;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    // NaN is refused because it would spread into every gain computed from it.
    if (parameter != volumeParameter || std::isnan(value)) return false;
    // An unchanged value still counts as success, but skips the re-levelling.
    if (value == volumeDb) return true;
    volumeDb = value;
    AudioSystem::RefreshGains();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    if (parameter != volumeParameter) return false;
    value = volumeDb;
    return true;
}

float AudioMixer::Gain() const {
    return AudioSystem::DbToLinear(volumeDb);
}

}  // namespace engine
