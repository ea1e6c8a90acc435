// The engine's sound model heard through SDL2_mixer (the dummy driver: no sound card needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine_sdl/SdlAudioBackend.h"

namespace {

using engine::AudioClip;

TEST(SdlAudio, VoicesMapToChannelsAndStaleVoicesAreIgnored) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::SdlAudioBackend backend;
    auto clip = AudioClip::Load("button");
    ASSERT_TRUE(clip);
    uint64_t a = backend.Play(*clip, 0.5f, false);
    uint64_t b = backend.Play(*clip, 1.0f, true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    backend.SetGain(a, 0.0f);
    backend.Stop(b);
    backend.Stop(b);       // already stopped
    backend.Stop(999999);  // never existed
    // A clip with no file behind it plays nothing and still gets a voice, so the model goes on.
    EXPECT_NE(backend.Play(*AudioClip::Create("no_such_sound", 1.0f), 1.0f, false), 0u);
}

TEST(SdlAudio, InstallingMakesItTheEnginesBackEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::InstallAudioBackend();
    EXPECT_NE(dynamic_cast<engine::sdl::SdlAudioBackend*>(&engine::AudioSystem::Backend()), nullptr);
    engine::sdl::UninstallAudioBackend();
    EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioSystem::Backend()), nullptr);
}

}  // namespace
