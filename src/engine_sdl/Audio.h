#pragma once
// Sound through SDL2_mixer: short clips on a pool of channels, one music loop,
// and a master volume in decibels. With no audio device everything is silent
// and one line says so.
#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Ok() const { return opened; }
    // Plays assets/sounds/<key>.wav; returns the channel or -1 (missing clip: silence, logged once).
    int Play(const std::string& key, float volume = 1.0f);
    // The same at an exact linear volume (no master level applied), looping for ever if asked.
    int PlayChannel(const std::string& key, float volume, bool loop);
    void SetChannelVolume(int channel, float volume);
    void HaltChannel(int channel);
    void PlayMusic(const std::string& key, float volume = 1.0f);
    void StopMusic();
    void SetMusicVolume(float volume);
    // Master volume in decibels (0 = full, -80 or lower = silent).
    void SetMasterVolumeDb(float db);
    float MasterVolumeDb() const { return masterDb; }
    static float DbToLinear(float db);

private:
    Mix_Chunk* Load(const std::string& key);
    bool opened = false;
    bool ownsAudio = false;
    float masterDb = 0;
    float musicVolume = 1;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, bool> reported;
    Mix_Music* music = nullptr;
};

}  // namespace engine::sdl
