#pragma once
// Where sound is heard. The model (sources, mixers) decides what plays, when
// and how loud; a back end only starts, re-levels and stops voices. The engine
// starts with a silent one, so a headless run and the tests behave exactly like
// the window minus the speakers; the window installs the SDL back end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts `clip` at linear gain 0..1; returns the voice id, or 0 when it cannot play.
    virtual uint64_t Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void SetGain(uint64_t voice, float gain) = 0;
    // Stops a voice now; a voice that has already ended is ignored.
    virtual void Stop(uint64_t voice) = 0;
};

// Hears nothing; hands out voice ids so the model runs as it would with sound.
class SilentAudioBackend : public IAudioBackend {
public:
    uint64_t Play(const AudioClip&, float, bool) override { return nextVoice++; }
    void SetGain(uint64_t, float) override {}
    void Stop(uint64_t) override {}

private:
    uint64_t nextVoice = 1;
};

// A silent back end that writes down everything it was asked, for tests.
class RecordingAudioBackend : public IAudioBackend {
public:
    struct Entry {
        enum class Kind { Play, Gain, Stop } kind;
        uint64_t voice = 0;
        std::string clip;  // Play only
        float gain = 0;    // Play and Gain
        bool loop = false;
        double wallTime = 0;  // the wall clock when it was asked
    };

    uint64_t Play(const AudioClip& clip, float gain, bool loop) override;
    void SetGain(uint64_t voice, float gain) override;
    void Stop(uint64_t voice) override;

    std::vector<Entry> journal;
    // The clip keys of every Play, in order.
    std::vector<std::string> Played() const;
    // The gain most recently set for a voice (its start gain if never changed); -1 if unknown.
    float GainOf(uint64_t voice) const;
    void Clear() { journal.clear(); }

private:
    uint64_t nextVoice = 1;
};

// The installed back end and the conversion every gain goes through.
class AudioSystem {
public:
    // nullptr restores the silent back end. Survives Runtime::Reset.
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);
    static IAudioBackend& Backend();
    // Decibels to a linear factor; -80 dB and below is silence.
    static float DbToLinear(float db);
    // Re-levels every playing source (a mixer parameter changed).
    static void RefreshGains();
};

}  // namespace engine
