// The level walk: one transparent picture per level, named by level number, in
// a folder of the developer's choosing but never among the game's assets.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Offscreen.h"
#include "engine/Resources.h"
#include "sheet/ShotsCommand.h"

namespace {

namespace fs = std::filesystem;

// Runs the command without a display, with its exit status passed through.
int Shots(const std::vector<std::string>& args) {
    return sheettest::RunOffscreen(studio::RunShots, args);
}

TEST(ShotsCommand, ThreeLevelsGiveThreeTransparentPicturesNamedByNumber) {
    const fs::path dir = fs::temp_directory_path() / "screw_shots_test";
    fs::remove_all(dir);
    // Starting at 2 with a count of 3 gives levels 2, 3 and 4. The assert stops here on failure,
    // since the rest needs the pictures.
    ASSERT_EQ(Shots({"--out", dir.string(), "--from", "2", "--count", "3"}), 0);
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        SDL_Surface* raw = IMG_Load((dir / (std::to_string(level) + ".png")).string().c_str());
        ASSERT_NE(raw, nullptr);
        // Converting fixes the byte layout whatever format the PNG loaded as; on a little-endian
        // machine the bytes then run red, green, blue, alpha.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 540);
        EXPECT_EQ(s->h, 960);
        // Alpha is the fourth byte of a pixel. Rows are stepped by pitch, not by width * 4,
        // because SDL may pad them. The lambda holds the raw surface pointer, so it must not be
        // called after SDL_FreeSurface.
        auto alphaAt = [s](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
        EXPECT_EQ(alphaAt(0, 0), 0);
        EXPECT_EQ(alphaAt(539, 959), 0);
        // And the board is in it: some pixel is drawn.
        bool drawn = false;
        // Looking at every fourth pixel both ways is at most 135 * 240 = 32400 reads, and the
        // loops stop at the first opaque one.
        for (int y = 0; y < s->h && !drawn; y += 4)
            for (int x = 0; x < s->w && !drawn; x += 4)
                drawn = alphaAt(x, y) == 255;
        EXPECT_TRUE(drawn);
        SDL_FreeSurface(s);
    }
    // The levels on either side of the range must not be drawn, which catches a range that is off
    // by one.
    EXPECT_FALSE(fs::exists(dir / "1.png"));
    EXPECT_FALSE(fs::exists(dir / "5.png"));
    fs::remove_all(dir);
}

TEST(ShotsCommand, RefusesAnOutputAmongTheAssetsAndBadArguments) {
    const fs::path assets = engine::AssetRoot::Get();
    EXPECT_EQ(Shots({"--out", (assets / "levels" / "shots").string()}), 2);
    // The refusal has to come before the output folder is created, or an empty one would be left
    // among the assets.
    EXPECT_FALSE(fs::exists(assets / "levels" / "shots"));
    EXPECT_EQ(Shots({}), 2);
    EXPECT_EQ(Shots({"--out", "/tmp/x", "--count", "0"}), 2);
    EXPECT_EQ(Shots({"--out", "/tmp/x", "--from", "zero"}), 2);
}

}  // namespace
