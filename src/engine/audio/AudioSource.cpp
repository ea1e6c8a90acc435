/*
 * Runs each source as a small state machine of Stopped, Waiting and Playing, timed by the wall
 * clock and not by the back end. Awake enters the source in a shared list, which UpdateAll walks
 * once per frame to start delayed sources that are due and to retire clips that have run out.
 * RefreshAllGains walks the same list to re-level live voices. The voice id is 0 whenever there is
 * no voice to control.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
std::vector<Ref<AudioSource>>& Sources() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

// Registers the frame update and the reset hook once, however many sources awake.
void EnsureSystem() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Delayed starts are checked once per frame, like the wall timers.
    Runtime::RegisterSystem(FramePhase::Update, "audio", [] { AudioSource::UpdateAll(); });
    Runtime::RegisterResetHook("audio", [] { Sources().clear(); });
}
}  // namespace

void AudioSource::Awake() {
    EnsureSystem();
    Sources().push_back(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    auto& all = Sources();
    // Empty references are swept out along with this source.
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<AudioSource>& r) { return !r || r == this; }),
              all.end());
}

void AudioSource::SetVolume(float value) {
    // NaN is caught first because clamp would let it through.
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (voice) AudioSystem::Backend().SetGain(voice, EffectiveGain());
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (voice) AudioSystem::Backend().SetGain(voice, EffectiveGain());
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0.0f;
    float mixer =
        outputAudioMixerGroup && outputAudioMixerGroup->audioMixer ? outputAudioMixerGroup->audioMixer->Gain() : 1.0f;
    return volume * mixer;
}

void AudioSource::Play() {
    StopVoice();
    if (!clip || !IsActiveAndEnabled()) {
        state = State::Stopped;
        return;
    }
    StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negation so that NaN, like zero and negative delays, plays at once.
    if (!(seconds > 0)) {
        Play();
        return;
    }
    StopVoice();
    if (!clip || !IsActiveAndEnabled()) {
        state = State::Stopped;
        return;
    }
    state = State::Waiting;
    startAt = Clock::WallNow() + seconds;
}

void AudioSource::Stop() {
    StopVoice();
    state = State::Stopped;
}

void AudioSource::StartVoice() {
    // The clip is kept apart from the public field, so assigning another clip during playback does
    // not change when this one ends.
    playingClip = clip;
    state = State::Playing;
    startAt = Clock::WallNow();
    // The back end may return 0 when it cannot play; the state stays Playing, and the clock alone
    // then ends the sound.
    voice = AudioSystem::Backend().Play(*playingClip, EffectiveGain(), loop);
}

void AudioSource::StopVoice() {
    if (voice) AudioSystem::Backend().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    switch (state) {
        case State::Stopped:
            return false;
        case State::Waiting:
            return true;
        case State::Playing:
            return loop || Clock::WallNow() < startAt + playingClip->length;
    }
    return false;
}

float AudioSource::PlaybackTime() const {
    if (state != State::Playing || !IsPlaying()) return 0.0f;
    double t = Clock::WallNow() - startAt;
    // Five seconds into a looping clip of 2 seconds gives 1. A clip of zero length is left out,
    // since fmod by zero is NaN.
    if (loop && playingClip->length > 0) t = std::fmod(t, static_cast<double>(playingClip->length));
    return static_cast<float>(t);
}

void AudioSource::UpdateAll() {
    const double now = Clock::WallNow();
    // A copy: starting a voice never adds sources, but a back end might call back.
    auto all = Sources();
    for (auto& ref : all) {
        AudioSource* s = ref.Get();
        if (!s) continue;
        // A frame may come later than the due time; StartVoice then sets startAt to the real
        // start, so the clip still gets its full length.
        if (s->state == State::Waiting && now >= s->startAt) {
            s->StartVoice();
        } else if (s->state == State::Playing && !s->IsPlaying()) {
            // The clip ran out: the voice has ended by itself, only our note of it goes.
            s->voice = 0;
            s->state = State::Stopped;
        }
    }
}

void AudioSource::RefreshAllGains() {
    for (auto& ref : Sources())
        if (AudioSource* s = ref.Get(); s && s->voice) AudioSystem::Backend().SetGain(s->voice, s->EffectiveGain());
}

}  // namespace engine
