#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Resources.h"
#include "engine_sdl/Audio.h"
#include "engine_sdl/Fonts.h"
#include "engine_sdl/SdlWindow.h"
#include "engine_sdl/SvgTextures.h"

using namespace engine::sdl;

namespace {

// For 32-bit surfaces only: the pitch in bytes is divided by 4 to step in pixels.
uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST(SvgRaster, StraightAlphaAtTheRequestedSize) {
    std::string error;
    const char* data = std::getenv("SCREW_TEST_DATA");
    std::string path = std::string(data ? data : "tests/data") + "/sprites/dot.svg";
    SDL_Surface* s = RasteriseSvg(path, 128, 64, error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->w, 128);
    uint32_t red = PixelAt(s, 20, 32);
    EXPECT_EQ(red, 0xffff0000u);
    uint32_t blue = PixelAt(s, 96, 32);  // half-transparent blue stays fully blue in straight alpha
    EXPECT_NEAR(static_cast<int>(blue >> 24), 128, 2);
    // Premultiplied alpha would leave about 0x80 here instead of 0xff.
    EXPECT_EQ(blue & 0xff, 0xffu);
    SDL_FreeSurface(s);
    double w = 0, h = 0;
    ASSERT_TRUE(SvgSize(path, w, h));
    // The file's own width, not the 128 it was rasterised at above.
    EXPECT_DOUBLE_EQ(w, 64);
    EXPECT_EQ(RasteriseSvg("/nonexistent.svg", 8, 8, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SdlOffscreen, MissingSpriteIsAPlaceholderAndScreenshotsWork) {
    SdlWindow window;
    WindowOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    ASSERT_TRUE(window.Open(o)) << window.Error();
    SvgTextures textures(window.Renderer());
    SDL_Texture* t = textures.Get("no/such/sprite", 32, 32).texture;
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(textures.IsPlaceholder(t));
    SDL_SetRenderDrawColor(window.Renderer(), 0, 255, 0, 255);
    SDL_RenderClear(window.Renderer());
    auto png = std::filesystem::temp_directory_path() / "screw-sdl-shot.png";
    ASSERT_TRUE(window.SaveScreenshot(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    std::filesystem::remove(png);
}

TEST(Text, EveryLanguageRendersWithTheFallbackChain) {
    Fonts fonts;
    ASSERT_TRUE(fonts.Ok());
    for (const char* line : {"Level 12", "Stufe größer", "Уровень", "レベル 12", "Poziom ąę", "Niveau élevé"}) {
        SDL_Surface* s = fonts.RenderLine(line, 32, false, {});
        ASSERT_NE(s, nullptr) << line;
        // Some pixel must be drawn: no empty boxes-only line.
        int drawn = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                drawn += (PixelAt(s, x, y) >> 24) > 128;
        EXPECT_GT(drawn, 20) << line;
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(fonts.RenderLine("", 20, false, {}), nullptr);
    auto cps = Fonts::DecodeUtf8("a\xffz");  // a bad byte becomes U+FFFD, never a crash
    // The bad byte costs one code point and decoding goes on, so the z after it survives.
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[1], 0xFFFDu);
}

TEST(Sound, MissingClipsAreSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio audio;
    EXPECT_EQ(audio.Play("no_such_sound"), -1);
    EXPECT_FLOAT_EQ(Audio::DbToLinear(0), 1.0f);
    // The formula alone would give 10^(-80/20) = 0.0001, so -80 must be treated as full silence.
    EXPECT_FLOAT_EQ(Audio::DbToLinear(-80), 0.0f);
    EXPECT_NEAR(Audio::DbToLinear(-6.0206f), 0.5f, 1e-3f);
}

}  // namespace
