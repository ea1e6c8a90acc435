/*
 * Holds the process-wide audio backend, converts decibels to gain, and implements a backend that
 * journals requests so they can be queried afterwards. The journal is append-only here, and its
 * queries work from the recorded order.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
std::shared_ptr<IAudioBackend>& Installed() {
    static std::shared_ptr<IAudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}
}  // namespace

void AudioSystem::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    // Null installs the silent backend, so Backend can dereference without a check.
    Installed() = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

// Do not keep the reference across SetBackend, which may destroy the object.
IAudioBackend& AudioSystem::Backend() {
    return *Installed();
}

float AudioSystem::DbToLinear(float db) {
    // At -80 dB or below, and for NaN, the result is full silence. Otherwise -20 dB gives 0.1, and
    // anything above 0 dB is capped at 1.
    if (std::isnan(db) || db <= -80.0f) return 0.0f;
    return std::min(1.0f, std::pow(10.0f, db / 20.0f));
}

void AudioSystem::RefreshGains() {
    AudioSource::RefreshAllGains();
}

uint64_t RecordingAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    uint64_t v = nextVoice++;
    journal.push_back({Entry::Kind::Play, v, clip.key, gain, loop, Clock::WallNow()});
    return v;
}

void RecordingAudioBackend::SetGain(uint64_t voice, float gain) {
    journal.push_back({Entry::Kind::Gain, voice, {}, gain, false, Clock::WallNow()});
}

void RecordingAudioBackend::Stop(uint64_t voice) {
    journal.push_back({Entry::Kind::Stop, voice, {}, 0, false, Clock::WallNow()});
}

std::vector<std::string> RecordingAudioBackend::Played() const {
    std::vector<std::string> out;
    for (const auto& e : journal)
        if (e.kind == Entry::Kind::Play) out.push_back(e.clip);
    return out;
}

// Searches from the newest entry and skips stops, so a stopped voice still reports its last gain.
// A voice never recorded gives -1.
float RecordingAudioBackend::GainOf(uint64_t voice) const {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
        if (it->voice == voice && it->kind != Entry::Kind::Stop) return it->gain;
    return -1.0f;
}

}  // namespace engine
