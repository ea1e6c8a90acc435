#pragma once
// A sound asset: the key it was loaded by and what its WAV header says (rate,
// channels, length). The samples themselves stay with the back end that
// plays them; the model only needs the length, so that a sound heard nowhere
// (headless, tests) still ends when it would have ended.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    std::string key;  // the asset key below sounds/, without ".wav"
    int frequency = 0;
    int channels = 0;
    int samples = 0;      // sample frames
    float length = 0.0f;  // seconds

    // sounds/<key>.wav, read once per process; null (logged once) when it is
    // missing or is not a PCM WAV file.
    static std::shared_ptr<const AudioClip> Load(const std::string& key);
    // The header of a WAV file's bytes; nullopt for anything else or a truncated header.
    static std::optional<AudioClip> FromWavBytes(const std::string& key, std::string_view bytes);
    // A clip of a given length with no file behind it (tests, generated sounds).
    static std::shared_ptr<const AudioClip> Create(const std::string& key, float lengthSeconds, int frequency = 44100,
                                                   int channels = 1);
};

}  // namespace engine
