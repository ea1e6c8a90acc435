#pragma once
// Sprites rasterised by an earlier run, kept in one file in the data folder,
// so a later start copies pixels instead of rasterising SVG again. Each
// picture is filed under its sprite key, its pixel size and a stamp of the
// SVG file's bytes: a changed sprite, or a window of another size, finds
// nothing and is rasterised afresh. A damaged file (bad header, index past the
// end, pixels that fail their check) counts as empty, and the next save
// writes a sound one in its place. Pixels are read from the file when asked
// for, and pictures put this run wait in a side file until the save, which
// copies one picture at a time: the cache holds at most one picture in memory.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

class SpriteCache {
public:
    static constexpr const char* FILE_NAME = "sprite-cache.bin";
    static constexpr unsigned long long MAX_FILE_BYTES = 128ull << 20;

    // Opens the file at `path` (nothing yet there is fine).
    explicit SpriteCache(std::string path);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The stamp of a sprite file as it is now; 0 when it cannot be read.
    static uint64_t StampOf(const std::string& svgPath);

    // A new straight-alpha surface with the pictures' pixels, or nullptr.
    SDL_Surface* Take(const std::string& key, int width, int height, uint64_t stamp);
    // Files a picture rasterised this run (kept until Save).
    void Put(const std::string& key, uint64_t stamp, SDL_Surface* surface);
    // Writes the file when anything changed since it was read: the pictures it
    // held and those put since. False when it could not be written.
    bool Save();
    bool Changed() const { return changed; }
    // True when the file was there but could not be used.
    bool WasDamaged() const { return damaged; }

    // What the cache holds now, in key order: each picture's key, size and stamp.
    struct Listed {
        std::string key;
        int width = 0, height = 0;
        uint64_t stamp = 0;
    };
    std::vector<Listed> List() const;

private:
    // Where an entry's pixels are: the cache file, the side file of pictures
    // put this run, or (when the side file cannot be written) memory.
    enum class Where { File, Side, Memory };
    struct Entry {
        uint64_t stamp = 0;
        uint64_t offset = 0;  // in the file or the side file
        uint32_t check = 0;
        Where where = Where::File;
        std::vector<uint32_t> pixels;  // Where::Memory only
    };
    using Key = std::tuple<std::string, int, int>;
    void Load();
    // Reads the entry's pixels into `out` (width * height words) and checks them.
    bool ReadPixels(const Key& key, const Entry& e, uint32_t* out) const;
    bool Spill(const SDL_Surface* surface, uint64_t& offset);
    void DropSide();

    std::string path;
    int fd = -1;
    unsigned long long fileSize = 0;
    int sideFd = -1;
    uint64_t sideSize = 0;
    std::map<Key, Entry> entries;
    bool changed = false;
    bool damaged = false;
};

}  // namespace engine::sdl
