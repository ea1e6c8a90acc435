// The folder rescaler over real PNG files: sizes, a file that is no PNG
// skipped while the others are written, and a missing folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sheet/PngScaleCommand.h"

namespace {

namespace fs = std::filesystem;

// Writes a w by h picture of one opaque colour. The folder must exist already, since saving does
// not create it.
void WritePng(const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
}

// Gives {0, 0} for a file that does not load, so a missing result shows up as a wrong size and not
// as a crash.
std::pair<int, int> SizeOf(const fs::path& path) {
    SDL_Surface* s = IMG_Load(path.string().c_str());
    if (!s) return {0, 0};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TEST(PngScaleCommand, ScalesEveryPngAndSkipsOneThatDoesNotRead) {
    const fs::path dir = fs::temp_directory_path() / "screw_png_scale_test";
    // The folder name is fixed, so leftovers of an aborted run are cleared first; an old scaled
    // folder could otherwise satisfy the checks.
    fs::remove_all(dir);
    fs::create_directories(dir);
    WritePng(dir / "wide.png", 101, 51);
    WritePng(dir / "dot.png", 1, 1);
    std::ofstream(dir / "broken.png") << "not a picture";
    std::ofstream(dir / "notes.txt") << "left alone";

    EXPECT_EQ(studio::RunPngScale({dir.string()}), 1) << "one file failed";
    // Half of 101 by 51 is 50.5 by 25.5. The expected 50 and 26 are what rounding halves to the
    // even number gives; rounding halves up would give 51.
    EXPECT_EQ(SizeOf(dir / "scaled" / "wide.png"), (std::pair{50, 26}));
    // Half a pixel must not become zero: a side stays at least 1.
    EXPECT_EQ(SizeOf(dir / "scaled" / "dot.png"), (std::pair{1, 1}));
    EXPECT_FALSE(fs::exists(dir / "scaled" / "broken.png"));
    EXPECT_FALSE(fs::exists(dir / "scaled" / "notes.txt"));

    // With the unreadable file gone the same folder now gives status 0, and 101 by 51 doubles to
    // 202 by 102.
    fs::remove(dir / "broken.png");
    EXPECT_EQ(studio::RunPngScale({dir.string(), "--factor", "2", "--out", (dir / "big").string()}), 0);
    EXPECT_EQ(SizeOf(dir / "big" / "wide.png"), (std::pair{202, 102}));

    EXPECT_EQ(studio::RunPngScale({(dir / "missing").string()}), 1);
    // Status 2 marks arguments that make no sense, while 1 above marks a sensible request that
    // failed on the files.
    EXPECT_EQ(studio::RunPngScale({dir.string(), "--factor", "0"}), 2);
    EXPECT_EQ(studio::RunPngScale({dir.string(), "--factor", "-1"}), 2);
    EXPECT_EQ(studio::RunPngScale({}), 2);
    fs::remove_all(dir);
}

}  // namespace
