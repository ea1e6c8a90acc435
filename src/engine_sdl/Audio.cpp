/*
 * Plays cached clips on mixer channels and one streamed music track, turning decibels into mixer
 * volumes on the way. The constructor sets `opened` only once the device is up, and the playing
 * methods return early without it, so callers need no check of their own. Clips stay loaded until
 * the destructor, while the music is freed at each change of track.
 */
#include "engine_sdl/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::sdl {

// 20 dB is a factor of ten, so -20 gives 0.1 and -6 about 0.5; the cut at -80 makes the lowest
// setting true silence.
float Audio::DbToLinear(float db) {
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

Audio::Audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("sound: no audio system ({}); the game is silent", SDL_GetError());
        return;
    }
    // Set before the device is opened, so the destructor shuts the subsystem down even when
    // Mix_OpenAudio fails.
    ownsAudio = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("sound: no audio device ({}); the game is silent", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(16);
    opened = true;
}

Audio::~Audio() {
    if (opened) {
        // Playback stops first because the chunks and the music are freed next, and both must go
        // before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [k, c] : chunks)
            if (c) Mix_FreeChunk(c);
        if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
    }
    if (ownsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::Load(const std::string& key) {
    if (auto it = chunks.find(key); it != chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto path = AssetRoot::Resolve("sounds/" + key + ".wav")) c = Mix_LoadWAV(path->c_str());
    if (!c && !reported[key]) {
        reported[key] = true;
        Log::Warning("sound '{}' is missing; it stays silent", key);
    }
    // A failed load is stored as null too, so a missing clip costs one file lookup and not one per
    // play.
    chunks[key] = c;
    return c;
}

int Audio::Play(const std::string& key, float volume) {
    if (!opened) return -1;
    Mix_Chunk* c = Load(key);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, 0);
    // Channel -1 takes the first free one. If there is none, Mix_AllocateChannels(-1) reads the
    // pool size and the pool grows by 8, from 16 to 24 the first time.
    if (ch < 0) {
        // All channels busy: grow the pool rather than drop the sound.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
        ch = Mix_PlayChannel(-1, c, 0);
    }
    // The product is truncated to the mixer's 0 to 128 range: volume 0.5 at -20 dB is 128 * 0.5 *
    // 0.1 = 6.4, so 6.
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(MIX_MAX_VOLUME * volume * DbToLinear(masterDb)));
    return ch;
}

int Audio::PlayChannel(const std::string& key, float volume, bool loop) {
    if (!opened) return -1;
    Mix_Chunk* c = Load(key);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch >= 0) SetChannelVolume(ch, volume);
    return ch;
}

void Audio::SetChannelVolume(int channel, float volume) {
    if (!opened || channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0f, 1.0f))));
}

void Audio::HaltChannel(int channel) {
    if (opened && channel >= 0) Mix_HaltChannel(channel);
}

void Audio::PlayMusic(const std::string& key, float volume) {
    if (!opened) return;
    // The old track is halted and freed before `music` is overwritten, so a missing new track
    // leaves silence and a null pointer.
    StopMusic();
    auto path = AssetRoot::Resolve("sounds/" + key + ".wav");
    music = path ? Mix_LoadMUS(path->c_str()) : nullptr;
    if (!music) {
        Log::Warning("music '{}' is missing; it stays silent", key);
        return;
    }
    musicVolume = volume;
    Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * musicVolume * DbToLinear(masterDb)));
    Mix_PlayMusic(music, -1);
}

void Audio::StopMusic() {
    if (!opened) return;
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    music = nullptr;
}

void Audio::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (opened) Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * musicVolume * DbToLinear(masterDb)));
}

void Audio::SetMasterVolumeDb(float db) {
    // Kept even without a device, so MasterVolumeDb() reports what was set.
    masterDb = db;
    if (!opened) return;
    Mix_Volume(-1, static_cast<int>(MIX_MAX_VOLUME * DbToLinear(db)));
    Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * musicVolume * DbToLinear(db)));
}

}  // namespace engine::sdl
