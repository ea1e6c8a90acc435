// The sound model: clips known from their WAV headers, sources that play for
// exactly the clip's length on the wall clock, delayed starts, and a mixer
// whose "Volume" re-levels what is playing.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using Kind = RecordingAudioBackend::Entry::Kind;

namespace {

class AudioTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend = std::make_shared<RecordingAudioBackend>();
        AudioSystem::SetBackend(backend);
    }
    void TearDown() override {
        AudioSystem::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    AudioSource* MakeSource(float clipSeconds, std::shared_ptr<AudioMixer> mixer = nullptr) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = AudioClip::Create("beep", clipSeconds);
        if (mixer) s->outputAudioMixerGroup = mixer->Master();
        return s;
    }
    std::shared_ptr<RecordingAudioBackend> backend;
};

std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes, bool withListChunk = false) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    std::string fmt =
        "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
    std::string list = withListChunk ? "LIST" + u32(3) + "abc" + std::string(1, '\0') : "";
    std::string data = "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    std::string body = "WAVE" + list + fmt + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST_F(AudioTest, ClipLengthsComeFromTheWavHeader) {
    auto mono = AudioClip::FromWavBytes("a", Wav(44100, 1, 16, 44100 * 2));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->samples, 44100);
    EXPECT_FLOAT_EQ(mono->length, 1.0f);
    // Stereo at 22050 Hz, an odd-sized chunk before "fmt ", half a second of data.
    auto stereo = AudioClip::FromWavBytes("b", Wav(22050, 2, 16, 22050 * 2, true));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_FLOAT_EQ(stereo->length, 0.5f);
    // A data chunk cut short counts what is there.
    std::string cut = Wav(1000, 1, 16, 2000);
    cut.resize(cut.size() - 1000);
    ASSERT_TRUE(AudioClip::FromWavBytes("c", cut));
    EXPECT_FLOAT_EQ(AudioClip::FromWavBytes("c", cut)->length, 0.5f);
    for (std::string bad : {std::string(), std::string("RIFF1234WAVE"), std::string("not a wav file at all"),
                            Wav(44100, 1, 16, 10).substr(0, 30)})
        EXPECT_FALSE(AudioClip::FromWavBytes("x", bad)) << bad.size();
}

TEST_F(AudioTest, ShippedClipsLoadOnceAndAMissingOneIsSilentWithOneWarning) {
    auto button = AudioClip::Load("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->key, "button");
    EXPECT_EQ(button->frequency, 44100);
    EXPECT_GT(button->length, 0.02f);
    EXPECT_EQ(AudioClip::Load("button"), button);
    EXPECT_FLOAT_EQ(AudioClip::Load("musicLoop")->length, 24.0f);

    testsupport::LogCapture log;
    EXPECT_EQ(AudioClip::Load("no such sound"), nullptr);
    EXPECT_EQ(AudioClip::Load("no such sound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioTest, ASourcePlaysForTheClipsLengthOnTheWallClock) {
    AudioSource* s = MakeSource(0.5f);
    s->playOnAwake = false;
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(backend->Played(), std::vector<std::string>{"beep"});
    wall.Advance(0.499);
    EXPECT_TRUE(s->IsPlaying());
    wall.Advance(0.002);
    EXPECT_FALSE(s->IsPlaying());  // ends on time without a frame in between

    // Looping never ends by itself; Stop reaches the back end.
    s->loop = true;
    s->Play();
    wall.Advance(10);
    Step();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->journal.back().kind, Kind::Stop);

    // Switching the object off stops it, as does destroying it.
    s->loop = false;
    s->Play();
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->journal.back().kind, Kind::Stop);
}

TEST_F(AudioTest, ADelayedStartWaitsOnTheWallClockWhateverTheTimeScale) {
    AudioSource* s = MakeSource(1.0f);
    Time::SetTimeScale(0);
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->IsPlaying());  // waiting counts as playing
    EXPECT_TRUE(backend->Played().empty());
    Step(29);  // 0.483 s
    EXPECT_TRUE(backend->Played().empty());
    Step(2);
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_NEAR(backend->journal.front().wallTime, 0.5, 1.0 / 60.0 + 1e-9);
    // A zero delay is a plain Play.
    AudioSource* now = MakeSource(1.0f);
    now->PlayDelayed(0);
    EXPECT_EQ(backend->Played().size(), 2u);
}

TEST_F(AudioTest, TheMixersVolumeReLevelsPlayingSourcesAtOnce) {
    auto mixer = AudioMixer::Create("Master");
    AudioSource* s = MakeSource(5.0f, mixer);
    s->SetVolume(0.5f);
    s->Play();
    uint64_t voice = backend->journal.back().voice;
    EXPECT_FLOAT_EQ(backend->GainOf(voice), 0.5f);

    EXPECT_TRUE(mixer->SetFloat("Volume", -80));
    EXPECT_FLOAT_EQ(backend->GainOf(voice), 0.0f);
    EXPECT_TRUE(s->IsPlaying());  // muted, not stopped
    EXPECT_TRUE(mixer->SetFloat("Volume", -6.0206f));
    EXPECT_NEAR(backend->GainOf(voice), 0.25f, 1e-4);
    EXPECT_TRUE(mixer->SetFloat("Volume", 0));
    EXPECT_FLOAT_EQ(backend->GainOf(voice), 0.5f);

    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("Volume", db));
    EXPECT_EQ(db, 0);
    EXPECT_FALSE(mixer->SetFloat("Pitch", 2));
    EXPECT_FALSE(mixer->GetFloat("Pitch", db));
    // The group keeps its mixer; the mixer hands out the same group while it is held.
    EXPECT_EQ(mixer->Master(), s->outputAudioMixerGroup);
}

}  // namespace
