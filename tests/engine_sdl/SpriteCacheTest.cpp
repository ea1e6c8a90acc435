// Sprites kept for a later start: taken back instead of rasterised, made
// again when the file is damaged or the sprite changed, and the file mended.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine_sdl/SdlWindow.h"
#include "engine_sdl/SpriteCache.h"
#include "engine_sdl/SvgTextures.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace engine::sdl;

namespace {

namespace fs = std::filesystem;

// Every test has its own asset folder with one sprite in it and the cache file beside the sprites.
// Start plays one run of the program, so calling it again shows what the next run finds on disk.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = AssetRoot::Get();
        // The seed and the fixture's address make the name differ between runs, so tests running
        // side by side do not share a folder.
        root = fs::temp_directory_path() /
               ("screw-sprite-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(root / "sprites" / "t");
        WriteSprite("#ff0000");
        AssetRoot::Set(root.string());
        cacheFile = (root / SpriteCache::FILE_NAME).string();
        WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        ASSERT_TRUE(window.Open(o)) << window.Error();
    }
    void TearDown() override {
        window.Close();
        AssetRoot::Set(oldRoot);
        // With an error code remove_all reports a failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void WriteSprite(const std::string& colour) {
        // The stream is a temporary, closed at the end of the statement, so the whole file is on
        // disk before anything reads it. Writing again replaces the old picture.
        std::ofstream(root / "sprites" / "t" / "dot.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><circle cx='5' cy='5' r='4' fill='"
            << colour << "'/></svg>";
    }
    // One start: how many sprites it had to rasterise; the cache is saved at its end.
    uint64_t Start(bool* damaged = nullptr, bool saves = true) {
        // Declared before the textures, which are given its address, so it is destroyed after
        // them.
        SpriteCache cache(cacheFile);
        SvgTextures textures(window.Renderer());
        textures.UseCache(&cache);
        EXPECT_FALSE(textures.IsPlaceholder(textures.Get("t/dot", 40, 40).texture));
        // The second request for the same size must not rasterise again, which is why a first
        // start counts 1 and not 2.
        textures.Get("t/dot", 40, 40);
        if (damaged) *damaged = cache.WasDamaged();
        EXPECT_EQ(cache.Save(), saves);
        return textures.Rasterised();
    }

    std::string oldRoot;
    fs::path root;
    std::string cacheFile;
    SdlWindow window;
};

TEST_F(SpriteCacheTest, ALaterStartTakesThePicturesBack) {
    EXPECT_EQ(Start(), 1u);
    EXPECT_EQ(Start(), 0u);
    // The pixels are the rasterised ones.
    SpriteCache cache(cacheFile);
    const auto svg = (root / "sprites" / "t" / "dot.svg").string();
    // Name, size and stamp must all match for a picture to come back. The caller owns the surface
    // and frees it.
    SDL_Surface* kept = cache.Take("t/dot", 40, 40, SpriteCache::StampOf(svg));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cache.Take("t/dot", 40, 40, SpriteCache::StampOf(svg) + 1), nullptr) << "another stamp finds nothing";
    std::string error;
    SDL_Surface* fresh = RasteriseSvg(svg, kept->w, kept->h, error);
    ASSERT_NE(fresh, nullptr) << error;
    // Compared row by row over w * 4 bytes, because two surfaces of one size may pad their rows
    // differently.
    for (int y = 0; y < kept->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<char*>(kept->pixels) + y * kept->pitch,
                              static_cast<char*>(fresh->pixels) + y * fresh->pitch, kept->w * 4),
                  0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
}

TEST_F(SpriteCacheTest, ADamagedFileIsMadeAgain) {
    struct Damage {
        const char* name;
        void (*apply)(const std::string& file);
    };
    const Damage damages[] = {
        {"not a cache", [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "junk"; }},
        {"cut short", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"a pixel changed",
         [](const std::string& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // One byte is overwritten 50 from the end and the length stays the same, so the
             // damage shows only in the contents.
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) - 50));
             io.put('\x7f');
         }},
        {"a folder in its place",
         [](const std::string& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    testsupport::LogCapture log;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Clears the file or folder at that path, so each case begins with a start that has
        // nothing to take back and writes a sound cache to damage.
        fs::remove_all(cacheFile);
        ASSERT_EQ(Start(), 1u);
        d.apply(cacheFile);
        bool damaged = false;
        if (fs::is_directory(cacheFile)) {
            // The save is expected to fail here, but the sprite must still be drawn from its file.
            EXPECT_EQ(Start(&damaged, false), 1u);
            EXPECT_TRUE(damaged);
            EXPECT_TRUE(fs::is_directory(cacheFile)) << "a folder is left alone: nothing is written over it";
            continue;
        }
        EXPECT_EQ(Start(&damaged), 1u) << "rasterised again";
        EXPECT_TRUE(damaged);
        EXPECT_EQ(Start(&damaged), 0u) << "and the file mended";
        EXPECT_FALSE(damaged);
    }
}

// A picture with every pixel different, so a misplaced row or word shows.
SDL_Surface* Numbered(int w, int h, uint32_t seed) {
    // The seed also keeps the two pictures of the next test apart: 301 x 17 with seed 1 runs from
    // 7919 to 13035, and seed 2 starts at 15838.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] = seed * 7919u + y * w + x;
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null surface counts as different, so a Take that finds nothing fails the check instead of
    // crashing it.
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(SpriteCacheTest, PicturesPutThisRunWaitOnDiskUntilTheSave) {
    const std::string side = cacheFile + ".put";
    for (bool sideWritable : {true, false}) {
        SCOPED_TRACE(sideWritable ? "side file" : "a folder where the side file goes: kept in memory");
        fs::remove_all(cacheFile);
        fs::remove_all(side);
        // A folder under that name keeps the side file from being opened, which forces the other
        // way of holding pictures.
        if (!sideWritable) fs::create_directory(side);
        SDL_Surface* big = Numbered(301, 17, 1);
        SDL_Surface* small = Numbered(3, 5, 2);
        {
            SpriteCache cache(cacheFile);
            cache.Put("t/big", 11, big);
            cache.Put("t/small", 12, small);
            if (sideWritable) {
                ASSERT_TRUE(fs::is_regular_file(side));
                // Bare pixels with nothing around them: (5117 + 15) * 4 = 20528 bytes. They must
                // have reached the disk while the cache is still open.
                EXPECT_EQ(fs::file_size(side), (301u * 17u + 3u * 5u) * 4u);
            }
            for (auto [key, want, stamp] : {std::tuple{"t/big", big, 11}, std::tuple{"t/small", small, 12}}) {
                SDL_Surface* got = cache.Take(key, want->w, want->h, stamp);
                EXPECT_TRUE(SamePixels(got, want)) << key << " before the save";
                SDL_FreeSurface(got);
            }
            ASSERT_TRUE(cache.Save());
            // In the second round the path still exists, because it is the folder made by the
            // test, and the save must leave it alone.
            EXPECT_EQ(fs::exists(side), !sideWritable) << "the side file goes with the save";
        }
        // Opened after the first cache is gone, so these pictures can come only from the saved
        // file.
        SpriteCache later(cacheFile);
        EXPECT_FALSE(later.WasDamaged());
        for (auto [key, want, stamp] : {std::tuple{"t/big", big, 11}, std::tuple{"t/small", small, 12}}) {
            SDL_Surface* got = later.Take(key, want->w, want->h, stamp);
            EXPECT_TRUE(SamePixels(got, want)) << key << " on a later start";
            SDL_FreeSurface(got);
        }
        SDL_FreeSurface(big);
        SDL_FreeSurface(small);
        fs::remove_all(side);
    }
}

TEST_F(SpriteCacheTest, AChangedSpriteIsRasterisedAgain) {
    EXPECT_EQ(Start(), 1u);
    // Both colours are seven characters, so the file keeps its length and a stamp made from the
    // size alone would miss the change.
    WriteSprite("#0000ff");
    EXPECT_EQ(Start(), 1u);
    // The new picture has been saved in turn, so the change costs one rasterising and not one at
    // each start.
    EXPECT_EQ(Start(), 0u);
}

}  // namespace
