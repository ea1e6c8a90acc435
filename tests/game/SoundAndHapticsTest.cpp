// The game's sound controller on a recording back end (pool, delays, the Sound
// and Music switches) and the vibration pulses with their switch and the
// phone-only rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Haptics.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "game/GameFixture.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"
#include "lib/qvm/ButtonFeedback.h"
#include "lib/qvm/UIButton.h"

using namespace engine;
using nGame::nController::SoundController;
using nGame::nController::Vibration;
using nGame::nData::PersistentData;
using SoundType = SoundController::SoundType;
using Kind = RecordingAudioBackend::Entry::Kind;

namespace {

class SoundAndHapticsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        backend = std::make_shared<RecordingAudioBackend>();
        AudioSystem::SetBackend(backend);
    }
    void TearDown() override {
        lib::qvm::ButtonFeedback::SetSound(nullptr);
        lib::qvm::ButtonFeedback::SetVibration(nullptr);
        Haptics::SetVibrator(nullptr);
        AudioSystem::SetBackend(nullptr);
        GameFixture::TearDown();
    }
    SoundController* MakeController(int pool) {
        SoundController* c = SoundController::Create(nullptr, pool);
        Step();  // its first frame subscribes to the switches
        return c;
    }
    float MixerDb(SoundController* c) {
        float db = 1;
        EXPECT_TRUE(c->volumeGroup->GetFloat("Volume", db));
        return db;
    }
    std::shared_ptr<RecordingAudioBackend> backend;
};

TEST_F(SoundAndHapticsTest, ThePoolGrowsWhenEverySourceIsBusy) {
    SoundController* c = MakeController(3);
    for (int i = 0; i < 5; ++i)
        SoundController::PlayAudio(SoundType::WIN, 0);
    ASSERT_EQ(c->audios.size(), 5u);
    EXPECT_EQ(c->audios[3]->GetGameObject()->Name(), "Sound 3");
    EXPECT_EQ(c->audios[4]->GetGameObject()->Name(), "Sound 4");
    EXPECT_EQ(c->audios[4]->GetGameObject()->Parent(), c->GetGameObject());
    EXPECT_EQ(c->audios[4]->outputAudioMixerGroup, c->audios[0]->outputAudioMixerGroup);
    EXPECT_EQ(backend->Played(), std::vector<std::string>(5, "soundWin"));

    // Once a clip has ended its source is free again: the pool never shrinks and does not grow.
    wall.Advance(c->soundWin->length + 0.01);
    SoundController::PlayAudio(SoundType::BUTTON, 0);
    EXPECT_EQ(c->audios.size(), 5u);
    EXPECT_EQ(c->audios[0]->clip, c->button);
    // A value outside the table plays nothing.
    SoundController::PlayAudio(static_cast<SoundType>(14), 0);
    EXPECT_EQ(backend->Played().size(), 6u);
}

TEST_F(SoundAndHapticsTest, DelaysAreWholeMillisecondsOfWallClock) {
    SoundController* c = MakeController(4);
    Time::SetTimeScale(0);
    SoundController::PlayAudio(SoundType::RANK_UP, 0.5f);
    SoundController::PlayAudio(SoundType::MAGNET, 0.0005f);  // rounds to 0 ms: at once
    SoundController::PlayAudio(SoundType::ITEM_FLY, 0);
    EXPECT_EQ(backend->Played(), (std::vector<std::string>{"soundMagnet", "soundItemFly"}));
    Step(1, 0.499);
    EXPECT_EQ(backend->Played().size(), 2u);
    Step(1, 0.001);
    EXPECT_EQ(backend->Played().back(), "soundRankUp");
    EXPECT_NEAR(backend->journal.back().wallTime - backend->journal.front().wallTime, 0.5, 1e-9);

    // A delayed sound whose controller is gone by then plays nothing.
    SoundController::PlayAudio(SoundType::WIN, 0.2f);
    Destroy(c->GetGameObject());
    Step(1, 0.01);  // gone at the end of this frame
    Step(1, 0.3);
    EXPECT_EQ(backend->Played().size(), 3u);
    // And without any controller a sound is simply not played.
    SoundController::PlayAudio(SoundType::WIN, 0);
    EXPECT_EQ(backend->Played().size(), 3u);
}

TEST_F(SoundAndHapticsTest, TheSoundSwitchMutesThroughTheMixerAtOnce) {
    SoundController* c = MakeController(2);
    EXPECT_EQ(MixerDb(c), 0.0f);
    SoundController::PlayAudio(SoundType::WIN, 0);
    uint64_t voice = backend->journal.back().voice;
    EXPECT_FLOAT_EQ(backend->GainOf(voice), 1.0f);

    PersistentData::Sound().SetValue(false);
    EXPECT_EQ(MixerDb(c), -80.0f);
    EXPECT_FLOAT_EQ(backend->GainOf(voice), 0.0f);
    // Sounds still play into the muted mixer.
    SoundController::PlayAudio(SoundType::BUTTON, 0);
    EXPECT_EQ(backend->Played().size(), 2u);
    PersistentData::Sound().SetValue(true);
    EXPECT_EQ(MixerDb(c), 0.0f);
    EXPECT_FLOAT_EQ(backend->GainOf(voice), 1.0f);

    // A controller made while the switch is off starts muted; once destroyed it no longer listens.
    Destroy(c->GetGameObject());
    Step();
    PersistentData::Sound().SetValue(false);
    SoundController* second = MakeController(1);
    EXPECT_EQ(MixerDb(second), -80.0f);
}

TEST_F(SoundAndHapticsTest, TheMusicLoopStartsOnceFadesAndFollowsTheMusicSwitch) {
    SoundController* c = MakeController(1);
    AudioSource* music = c->musicLoop.Get();
    c->PlayMusicLoop();
    c->PlayMusicLoop();
    EXPECT_EQ(backend->Played(), std::vector<std::string>{"musicLoop"});
    EXPECT_EQ(music->Volume(), 0.0f);
    Step(60);
    EXPECT_NEAR(music->Volume(), 0.1f, 1e-4);

    c->StopMusicLoop();
    EXPECT_TRUE(music->IsPlaying());  // fading out
    Step(61);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(backend->journal.back().kind, Kind::Stop);

    // Music off: asking for the loop plays nothing; switching it on brings the loop in.
    PersistentData::Music().SetValue(false);
    c->PlayMusicLoop();
    EXPECT_FALSE(music->IsPlaying());
    PersistentData::Music().SetValue(true);
    EXPECT_TRUE(music->IsPlaying());
    PersistentData::Music().SetValue(false);
    Step(61);
    EXPECT_FALSE(music->IsPlaying());

    c->PlayConfetti();
    EXPECT_EQ(backend->Played().back(), "confetti");
}

class CountingVibrator : public IVibrator {
public:
    void Vibrate(int ms) override { felt.push_back(ms); }
    std::vector<int> felt;
};

TEST_F(SoundAndHapticsTest, PulsesOnlyWithTheSwitchOnAndFeltOnlyOnAPhone) {
    Vibration::ScrewOutVibrate();
    Vibration::VibrateHomeIcon();
    Vibration::VibrateButton();
    Vibration::ScrewBlockVibrate();
    ASSERT_EQ(Vibration::Pulses().size(), 4u);
    std::vector<int> lengths;
    for (const auto& p : Vibration::Pulses()) {
        lengths.push_back(p.milliseconds);
        EXPECT_FALSE(p.felt) << p.name;  // the desktop records, never feels
    }
    EXPECT_EQ(lengths, (std::vector<int>{20, 10, 10, 40}));
    EXPECT_EQ(Vibration::Pulses()[0].name, "ScrewOutVibrate");

    auto phone = std::make_shared<CountingVibrator>();
    Haptics::SetVibrator(phone);
    Vibration::ClearPulses();
    Vibration::ScrewBlockVibrate();
    EXPECT_EQ(phone->felt, std::vector<int>{40});
    EXPECT_TRUE(Vibration::Pulses().back().felt);

    PersistentData::Vibration().SetValue(false);
    Vibration::ScrewOutVibrate();
    Vibration::VibrateButton();
    EXPECT_EQ(phone->felt, std::vector<int>{40});
    EXPECT_EQ(Vibration::Pulses().size(), 1u);

    // The record keeps only the latest pulses.
    PersistentData::Vibration().SetValue(true);
    for (int i = 0; i < 100; ++i)
        Vibration::VibrateButton();
    EXPECT_EQ(Vibration::Pulses().size(), Vibration::RECORD_LIMIT);
}

TEST_F(SoundAndHapticsTest, ALibraryButtonClickPlaysTheButtonSoundAndPulses) {
    MakeController(2);
    Vibration::Init();
    auto* button = GameObject::CreateUI("Play")->AddComponent<lib::qvm::UIButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    PointerEventData e;
    button->OnPointerClick(e);
    button->OnPointerClick(e);  // debounced
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backend->Played(), std::vector<std::string>{"button"});
    ASSERT_EQ(Vibration::Pulses().size(), 1u);
    EXPECT_EQ(Vibration::Pulses()[0].name, "VibrateButton");
}

}  // namespace
