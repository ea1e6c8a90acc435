/*
 * Plays the game's sounds from a pool of audio sources and fades one looping music source in and
 * out. A request by type is turned into a clip by ClipOf and played on the first idle source, and
 * the pool grows when none is idle. Start ties the player's sound and music switches to the mixer
 * volume and to the music loop, and OnDestroy unties them. The flag musicWanted remembers whether
 * the game asked for music, apart from whether the switch lets it play. Create builds the whole
 * object with its sources and clips.
 */
#include "game/nGame/nController/SoundController.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nData/PersistentData.h"
#include "lib/qvm/ButtonFeedback.h"

namespace nGame::nController {

using nData::PersistentData;

// There is no default case, so a value outside the listed ones falls through to null, which
// PlayOnPool ignores. A new sound needs a case here, a field, and an entry in both lists in
// Create.
SoundController::Clip SoundController::ClipOf(SoundType type) const {
    switch (type) {
        case SoundType::BUTTON:
            return button;
        case SoundType::EXTRA_BOX:
            return useExtraBox;
        case SoundType::BOX_CLOSE:
            return boxClose;
        case SoundType::BOX_COMPLETE:
            return boxComplete;
        case SoundType::WIN:
            return soundWin;
        case SoundType::LEVEL_HARD:
            return soundLevelHard;
        case SoundType::CLAIM_REWARD:
            return soundClaimReward;
        case SoundType::SPIN_LUCKY_WHEEL_VIP:
            return soundLuckyWheelVip;
        case SoundType::ITEM_FLY:
            return soundItemFly;
        case SoundType::RANK_UP:
            return soundRankUp;
        case SoundType::MAGNET:
            return soundMagnet;
        case SoundType::OPEN_CHEST:
            return soundOpenChest;
        case SoundType::SPIN_LUCKY_WHEEL_NORMAL:
            return soundLuckyWheelNormal;
        case SoundType::CHEST_JUMP:
            return soundChestJump;
    }
    return nullptr;
}

void SoundController::PlayAudio(SoundType type, float delay) {
    // In single precision, as the delay is given: 0.0005 s is exactly half a millisecond, which rounds (halves
    // to even) to 0 and plays at once.
    float ms = std::nearbyint(delay * 1000.0f);
    // The controller is looked up when the sound is due, not when it is asked for. A delayed sound
    // is therefore dropped quietly if the controller has gone by then.
    auto play = [type] {
        if (auto* c = gInstance()) c->PlayOnPool(c->ClipOf(type));
    };
    // Written as a negation so that a delay that is not a number plays at once, as zero and
    // negative delays do.
    if (!(ms > 0)) {
        play();
        return;
    }
    // The timer gets whole milliseconds turned back into seconds: a delay of 0.0016 rounds to 2 ms
    // and waits 0.002 s.
    engine::Runtime::Get().ScheduleWallTimer(static_cast<double>(ms) / 1000.0, play);
}

void SoundController::PlayAudio(const Clip& clip) {
    if (auto* c = gInstance()) c->PlayOnPool(clip);
}

// Sounds overlap instead of cutting each other off, because a busy source is never reused. With
// two sources both playing, a third named "Sound 2" is created and stays in the pool for later
// sounds, so the pool never shrinks.
void SoundController::PlayOnPool(const Clip& clip) {
    if (!clip) return;
    for (auto& ref : audios) {
        engine::AudioSource* s = ref.Get();
        if (s && !s->IsPlaying()) {
            s->clip = clip;
            s->Play();
            return;
        }
    }
    // The new source copies its output from the first one in the pool, so it obeys the same mixer
    // volume. If the pool is empty or its first source is gone, it gets no output group.
    std::shared_ptr<engine::AudioMixerGroup> output;
    if (!audios.empty() && audios.front()) output = audios.front()->outputAudioMixerGroup;
    auto* go = engine::GameObject::Create("Sound " + std::to_string(audios.size()), GetGameObject());
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->outputAudioMixerGroup = output;
    source->clip = clip;
    source->Play();
    audios.emplace_back(source);
}

void SoundController::Start() {
    // Buttons of the library sound through us from now on.
    lib::qvm::ButtonFeedback::SetSound([] { PlayAudio(SoundType::BUTTON, 0); });
    // The callbacks hold a Ref and test it on each change instead of capturing this, so a late
    // change cannot reach a destroyed controller.
    engine::Ref<SoundController> self(this);
    soundSubscription = PersistentData::Sound().onValueChange.Add([self] {
        if (auto* c = self.Get()) c->UpdateMixerGroup();
    });
    musicSubscription = PersistentData::Music().onValueChange.Add([self] {
        if (auto* c = self.Get()) c->ApplyMusicSwitch();
    });
    subscribed = true;
    // The subscription reports only later changes, so the saved sound setting has to be applied
    // once by hand.
    UpdateMixerGroup();
}

void SoundController::OnDestroy() {
    // Without Start there are no subscriptions to remove, and at shutdown the saved data may
    // already be gone, so it must not be touched then.
    if (!subscribed || !PersistentData::IsInitialized()) return;
    PersistentData::Sound().onValueChange.Remove(soundSubscription);
    PersistentData::Music().onValueChange.Remove(musicSubscription);
}

void SoundController::UpdateMixerGroup() {
    if (!volumeGroup) return;
    volumeGroup->SetFloat(VOLUME_PARAMETER, PersistentData::Sound().Value() ? VOLUME_ON_DB : VOLUME_OFF_DB);
}

// The fade starts from whatever the volume is now, so stopping halfway through a fade-in goes down
// without a jump. The source is also passed as the tween's target, which is how
// TweenManager::Kill(music) finds it. Callers kill the earlier fade first, as two tweens would
// otherwise both write the volume.
void SoundController::FadeMusic(float to, bool stopAtEnd) {
    engine::AudioSource* music = musicLoop.Get();
    engine::Ref<engine::AudioSource> ref(music);
    // Sound runs in real time, so the fades do too: a paused game still fades.
    engine::Tween t = engine::Tweens::To<float>([ref] { return ref ? ref->Volume() : 0.0f; },
                                                [ref](float v) {
                                                    if (auto* s = ref.Get()) s->SetVolume(v);
                                                },
                                                to, MUSIC_FADE_SECONDS, music);
    t.SetEase(engine::Ease::Linear).SetIndependentUpdate(true);
    if (stopAtEnd)
        t.OnComplete([ref] {
            if (auto* s = ref.Get()) s->Stop();
        });
}

void SoundController::PlayMusicLoop() {
    // Set before the checks below, so a request made while the music switch is off is remembered
    // and ApplyMusicSwitch can honour it later.
    musicWanted = true;
    engine::AudioSource* music = musicLoop.Get();
    if (!music || music->IsPlaying() || !PersistentData::Music().Value()) return;
    // An old fade has to go before the volume is reset, or it would keep writing its own values
    // over the new fade-in.
    engine::TweenManager::Kill(music);
    music->SetVolume(0);
    music->Play();
    FadeMusic(MUSIC_VOLUME, false);
}

// The request is withdrawn even when nothing is playing. A playing loop keeps running until its
// fade reaches 0, and only then is it stopped.
void SoundController::StopMusicLoop() {
    musicWanted = false;
    engine::AudioSource* music = musicLoop.Get();
    if (!music || !music->IsPlaying()) return;
    engine::TweenManager::Kill(music);
    FadeMusic(0, true);
}

void SoundController::ApplyMusicSwitch() {
    // Kept aside because StopMusicLoop clears the flag. If music was wanted and the switch goes
    // off, the flag ends up true again, so switching on calls PlayMusicLoop; if it was not wanted,
    // switching on stays silent.
    bool wanted = musicWanted;
    if (PersistentData::Music().Value()) {
        if (wanted) PlayMusicLoop();
    } else {
        StopMusicLoop();
        musicWanted = wanted;  // switching music on again brings it back
    }
}

// Confetti has a source of its own, so it takes none from the pool.
void SoundController::PlayConfetti() {
    if (auto* c = confetti.Get()) c->Play();
}

SoundController* SoundController::Create(engine::GameObject* parent, int poolSize) {
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::Create("SoundController", parent);
    auto* c = go->AddComponent<SoundController>();
    c->volumeGroup = engine::AudioMixer::Create("Master", VOLUME_PARAMETER);
    auto output = c->volumeGroup->Master();
    // Sources are children of the controller's object and share one mixer output. Play on awake is
    // turned off so that each waits for an explicit Play.
    auto makeSource = [&](const std::string& name, Clip clip, bool loop) {
        auto* s = engine::GameObject::Create(name, go)->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->outputAudioMixerGroup = output;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    };
    // The pool starts without clips, as PlayOnPool assigns one for each sound. The names count
    // from 0, and sources added later carry the numbering on.
    for (int i = 0; i < poolSize; ++i)
        c->audios.emplace_back(makeSource("Sound " + std::to_string(i), nullptr, false));
    c->musicLoop = makeSource("Music", engine::AudioClip::Load("musicLoop"), true);
    c->confetti = makeSource("Confetti", engine::AudioClip::Load("confetti"), false);
    // The two lists are paired by position, so entry 1 loads "useExtraBox" into useExtraBox. Both
    // must keep the same order and length: the loop runs over the fields, and a shorter list of
    // names would be read past its end.
    Clip* fields[] = {&c->button,
                      &c->useExtraBox,
                      &c->boxClose,
                      &c->boxComplete,
                      &c->soundWin,
                      &c->soundLevelHard,
                      &c->soundClaimReward,
                      &c->soundLuckyWheelVip,
                      &c->soundItemFly,
                      &c->soundRankUp,
                      &c->soundMagnet,
                      &c->soundOpenChest,
                      &c->soundLuckyWheelNormal,
                      &c->soundChestJump};
    const char* names[] = {"button",
                           "useExtraBox",
                           "boxClose",
                           "boxComplete",
                           "soundWin",
                           "soundLevelHard",
                           "soundClaimReward",
                           "soundLuckyWheelVip",
                           "soundItemFly",
                           "soundRankUp",
                           "soundMagnet",
                           "soundOpenChest",
                           "soundLuckyWheelNormal",
                           "soundChestJump"};
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = engine::AudioClip::Load(names[i]);
    return c;
}

}  // namespace nGame::nController
