#pragma once
// The game's short sounds by kind, on a pool of sources that grows when every
// source is busy; delayed sounds wait on the wall clock. All sound goes through
// one mixer whose "Volume" follows the saved Sound switch (0 dB on, -80 dB
// off, at once). The music loop fades in and out and follows the saved Music
// switch; the confetti source plays on request.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "lib/qvm/sSingleton.h"

namespace nGame::nController {

class SoundController : public lib::qvm::sSingleton<SoundController> {
public:
    enum class SoundType {
        BUTTON = 0,
        EXTRA_BOX = 1,
        BOX_CLOSE = 2,
        BOX_COMPLETE = 3,
        WIN = 4,
        LEVEL_HARD = 5,
        CLAIM_REWARD = 6,
        SPIN_LUCKY_WHEEL_VIP = 7,
        ITEM_FLY = 8,
        RANK_UP = 9,
        MAGNET = 10,
        OPEN_CHEST = 11,
        SPIN_LUCKY_WHEEL_NORMAL = 12,
        CHEST_JUMP = 13,
    };
    static constexpr const char* VOLUME_PARAMETER = "Volume";
    static constexpr float VOLUME_ON_DB = 0.0f;
    static constexpr float VOLUME_OFF_DB = -80.0f;
    static constexpr float MUSIC_VOLUME = 0.1f;
    static constexpr float MUSIC_FADE_SECONDS = 1.0f;

    std::shared_ptr<engine::AudioMixer> volumeGroup;
    engine::Ref<engine::AudioSource> confetti;
    engine::Ref<engine::AudioSource> musicLoop;
    std::vector<engine::Ref<engine::AudioSource>> audios;

    // One clip per kind, in SoundType order.
    using Clip = std::shared_ptr<const engine::AudioClip>;
    Clip button, useExtraBox, boxClose, boxComplete, soundWin, soundLevelHard, soundClaimReward, soundLuckyWheelVip,
        soundItemFly, soundRankUp, soundMagnet, soundOpenChest, soundLuckyWheelNormal, soundChestJump;

    // Plays the kind's clip after `delay` seconds of wall-clock time (whole
    // milliseconds, halves to even); 0 ms plays within the call. Nothing without a controller.
    static void PlayAudio(SoundType type, float delay = 0.0f);
    // Plays on the first free source of the pool, growing it when all are busy.
    static void PlayAudio(const Clip& clip);

    void PlayMusicLoop();
    void StopMusicLoop();
    void PlayConfetti();
    // Applies the saved Sound switch to the mixer.
    void UpdateMixerGroup();

    // The clip of a kind; null for a value outside the table.
    Clip ClipOf(SoundType type) const;

    // The controller as the game scene holds it: a mixer with its "Volume", a
    // pool of `poolSize` sources, the music and confetti sources, and every clip
    // read from assets/sounds/ by its field name.
    static SoundController* Create(engine::GameObject* parent = nullptr, int poolSize = 4);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayOnPool(const Clip& clip);
    void ApplyMusicSwitch();
    void FadeMusic(float to, bool stopAtEnd);

    int soundSubscription = 0;
    int musicSubscription = 0;
    bool subscribed = false;
    bool musicWanted = false;  // asked to play, whatever the switch says now
};

}  // namespace nGame::nController
