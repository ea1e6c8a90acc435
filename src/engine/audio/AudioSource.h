#pragma once
// A component that plays one clip at a time: now, or after a delay on the wall
// clock (sound runs in real time, whatever the game's time scale). Its level is
// its volume times the attenuation of the mixer it sends to. A source is
// playing from Play until the clip's length has passed on the wall clock
// (for ever while looping) or until Stop, also when no back end makes a sound.
// Disabling it stops it; with playOnAwake it starts again when enabled.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    bool loop = false;
    bool playOnAwake = true;

    float Volume() const { return volume; }
    // Clamped to 0..1; a playing voice follows at once.
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    // Starts the clip from its beginning (restarting it if it plays). Nothing without a clip.
    void Play();
    // Plays after `seconds` of wall-clock time; it counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; 0 while stopped or waiting.
    float PlaybackTime() const;

    // The linear gain the back end is given: volume x mixer, 0 when muted.
    float EffectiveGain() const;

    // Engine use: starts delayed sources that are due and refreshes levels.
    static void UpdateAll();
    static void RefreshAllGains();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Waiting, Playing };
    void StartVoice();
    void StopVoice();

    float volume = 1.0f;
    bool mute = false;
    State state = State::Stopped;
    double startAt = 0;  // wall clock: when it began (Playing) or will begin (Waiting)
    uint64_t voice = 0;
    std::shared_ptr<const AudioClip> playingClip;  // what the voice plays
};

}  // namespace engine
