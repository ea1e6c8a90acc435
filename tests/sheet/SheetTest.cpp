// Contact sheets: every level drawn into its cell, unreadable files marked,
// bad arguments refused.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Offscreen.h"
#include "engine/Resources.h"
#include "sheet/SheetCommand.h"

namespace {

namespace fs = std::filesystem;

// Goes through RunOffscreen so that no display is needed. A video driver already set in the
// environment stays in force.
int Sheet(const std::vector<std::string>& args) {
    return sheettest::RunOffscreen(studio::RunSheet, args);
}

struct Png {
    int w = 0, h = 0;
    bool ok = false;
};

// The flag ok stays false and both sides stay 0 when the file is missing or does not load.
Png Size(const std::string& path) {
    Png out;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        out = {s->w, s->h, true};
        SDL_FreeSurface(s);
    }
    return out;
}

TEST(SheetTest, DrawsEachLevelInItsCellAndMarksFilesItCannotRead) {
    const fs::path dir = fs::temp_directory_path() / "screw_sheet_test";
    fs::create_directories(dir);
    const std::string level = (fs::path(engine::AssetRoot::Get()) / "levels" / "level 1.json").string();
    const std::string broken = (dir / "broken.json").string();
    // This is well-formed JSON that is not a level, so it has to be refused for its content and
    // not for its syntax.
    std::ofstream(broken) << "{\"version\": 1}";
    const std::string out = (dir / "sheet.png").string();
    // A sheet left by an earlier run would pass the size checks, so it is removed first.
    fs::remove(out);

    // Three levels in two columns need two rows, the last one half empty: 180 pixels wide and 2 *
    // 190 = 380 high.
    EXPECT_EQ(Sheet({level, level, level, "--out", out, "--cols", "2", "--size", "90x160"}), 0);
    Png png = Size(out);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.w, 2 * 90);
    EXPECT_EQ(png.h, 2 * (160 + 30));  // two rows, each with its label strip

    EXPECT_EQ(Sheet({level, broken, "--out", out, "--size", "90x160"}), 1);
    EXPECT_TRUE(Size(out).ok);  // the sheet is still made, with the bad cell labelled
    fs::remove_all(dir);
}

// These level files need not exist: a refused argument gives status 2, where a level that cannot
// be read gives 1.
TEST(SheetTest, RefusesBadArguments) {
    EXPECT_EQ(Sheet({}), 2);
    EXPECT_EQ(Sheet({"level 1.json"}), 2);  // no --out
    EXPECT_EQ(Sheet({"a.json", "--out", "x.png", "--cols", "0"}), 2);
    EXPECT_EQ(Sheet({"a.json", "--out", "x.png", "--size", "9000x10"}), 2);
    EXPECT_EQ(Sheet({"a.json", "--out", "x.png", "--frobnicate"}), 2);
}

}  // namespace
