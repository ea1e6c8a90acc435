#pragma once
// The engine's sound model heard through SDL2_mixer: each voice is a mixer
// channel. The model keeps the clip lengths and decides when a sound is over;
// this side only starts, re-levels and stops channels.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine_sdl/Audio.h"

namespace engine::sdl {

class SdlAudioBackend : public IAudioBackend {
public:
    SdlAudioBackend();
    bool Ok() const { return audio.Ok(); }

    uint64_t Play(const AudioClip& clip, float gain, bool loop) override;
    void SetGain(uint64_t voice, float gain) override;
    void Stop(uint64_t voice) override;

private:
    // The channel of a voice while no later voice has taken that channel.
    int ChannelOf(uint64_t voice) const;

    Audio audio;
    uint64_t nextVoice = 1;
    std::map<uint64_t, int> channelOfVoice;
    std::map<int, uint64_t> voiceOnChannel;
};

// Opens the audio device for the program's start-up to install (app::GameServices).
// Without a device the game stays silent and this says so; the back end then plays nothing.
std::shared_ptr<SdlAudioBackend> MakeAudioBackend();
// Opens the audio device and makes it the engine's back end. Call once, after
// SDL_Init and before the first frame (the window's main, after the window is
// made). Without a device the game stays silent and this says so; it returns
// whether sound is heard.
bool InstallAudioBackend();
// Puts the silent back end back and closes the device (before SDL_Quit).
void UninstallAudioBackend();

}  // namespace engine::sdl
