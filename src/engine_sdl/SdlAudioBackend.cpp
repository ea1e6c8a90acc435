#include "engine_sdl/SdlAudioBackend.h"

namespace engine::sdl {

SdlAudioBackend::SdlAudioBackend() = default;

uint64_t SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    int ch = audio.PlayChannel(clip.key, gain, loop);
    // A voice id even when silent (no device, missing file): the model goes on as if heard.
    uint64_t v = nextVoice++;
    if (ch < 0) return v;
    // The channel's previous voice, if any, has ended: SDL only reuses free channels.
    if (auto it = voiceOnChannel.find(ch); it != voiceOnChannel.end()) channelOfVoice.erase(it->second);
    voiceOnChannel[ch] = v;
    channelOfVoice[v] = ch;
    return v;
}

int SdlAudioBackend::ChannelOf(uint64_t voice) const {
    auto it = channelOfVoice.find(voice);
    return it == channelOfVoice.end() ? -1 : it->second;
}

void SdlAudioBackend::SetGain(uint64_t voice, float gain) {
    if (int ch = ChannelOf(voice); ch >= 0) audio.SetChannelVolume(ch, gain);
}

void SdlAudioBackend::Stop(uint64_t voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    audio.HaltChannel(ch);
    channelOfVoice.erase(voice);
    voiceOnChannel.erase(ch);
}

std::shared_ptr<SdlAudioBackend> MakeAudioBackend() {
    return std::make_shared<SdlAudioBackend>();
}

bool InstallAudioBackend() {
    auto backend = MakeAudioBackend();
    bool heard = backend->Ok();
    AudioSystem::SetBackend(std::move(backend));
    return heard;
}

void UninstallAudioBackend() {
    AudioSystem::SetBackend(nullptr);
}

}  // namespace engine::sdl
