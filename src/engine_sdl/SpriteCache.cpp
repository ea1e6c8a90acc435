/*
 * Keeps rasterised sprites between runs in one file, found by key and size and checked against a
 * stamp of their source. Load reads only the index, and pixels are fetched and verified when Take
 * asks for them. Put parks new pictures in a side file, or in memory if that fails. Save merges
 * all of them into a fresh file and then drops the side file. Without a Save, what was Put is lost
 * when the object goes.
 */
#include "engine_sdl/SpriteCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/SafeJson.h"

namespace engine::sdl {

namespace {

constexpr char MAGIC[8] = {'S', 'C', 'R', 'W', 'S', 'P', 'R', 'C'};
constexpr uint32_t VERSION = 1;
constexpr uint32_t MAX_ENTRIES = 100000;
// Put refuses longer keys, because Load would reject the whole file over one.
constexpr uint32_t MAX_KEY = 512;
// Bounds a picture to 4096 x 4096 x 4 bytes, 64 MiB, so a bad index cannot ask for more.
constexpr int MAX_SIDE = 4096;

constexpr uint64_t FNV_START = 1469598103934665603ull;

// Passing an earlier result as `h` continues that hash, so data hashed in parts gives the same
// value as in one go.
uint64_t Fnv(const void* data, size_t n, uint64_t h = FNV_START) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Folds the upper half of the hash into the lower. Put computes the same value row by row, so the
// two must change together.
uint32_t CheckOf(const uint32_t* pixels, size_t count) {
    uint64_t h = Fnv(pixels, count * 4);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// Reads exactly `n` bytes at `offset`.
bool ReadAt(int fd, uint64_t offset, void* out, size_t n) {
    auto* p = static_cast<char*>(out);
    while (n > 0) {
        // A read may return fewer bytes than asked, hence the loop; zero means the file ended
        // early. The file position is not used or moved.
        ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
        if (got <= 0) return false;
        p += got, n -= static_cast<size_t>(got), offset += static_cast<uint64_t>(got);
    }
    return true;
}

// On failure some bytes may already be in the file, so callers must not count that range as
// written.
bool WriteAt(int fd, uint64_t offset, const void* data, size_t n) {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t put = ::pwrite(fd, p, n, static_cast<off_t>(offset));
        if (put <= 0) return false;
        p += put, n -= static_cast<size_t>(put), offset += static_cast<uint64_t>(put);
    }
    return true;
}

size_t PixelCount(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h);
}

// Writes the value's bytes as they lie in memory, which is also how Load reads them back; the
// width of T is therefore part of the file format.
template <typename T>
void Append(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

SpriteCache::SpriteCache(std::string p) : path(std::move(p)) {
    Load();
}

SpriteCache::~SpriteCache() {
    if (fd >= 0) ::close(fd);
    DropSide();
}

// Pictures held in the side file become unreadable here, so Save calls this only after replacing
// the entries that pointed into it.
void SpriteCache::DropSide() {
    if (sideFd < 0) return;
    ::close(sideFd);
    sideFd = -1;
    sideSize = 0;
    std::error_code ec;
    std::filesystem::remove(path + ".put", ec);
}

bool SpriteCache::Spill(const SDL_Surface* s, uint64_t& offset) {
    if (path.empty()) return false;
    if (sideFd < 0) {
        // Left over by a run that stopped before its save: nothing in it is known any more.
        sideFd = ::open((path + ".put").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (sideFd < 0) return false;
        sideSize = 0;
    }
    const size_t row = static_cast<size_t>(s->w) * 4;
    // Rows are written without the surface's padding. If one fails, sideSize has not moved, and
    // the next picture overwrites the partial one.
    for (int y = 0; y < s->h; ++y)
        if (!WriteAt(sideFd, sideSize + y * row, static_cast<const char*>(s->pixels) + y * s->pitch, row)) return false;
    offset = sideSize;
    sideSize += row * s->h;
    return true;
}

// Hashes the file's contents, so touching a file without changing it keeps its pictures. Zero is
// kept for a file that cannot be opened, and a hash of zero becomes 1.
uint64_t SpriteCache::StampOf(const std::string& svgPath) {
    std::ifstream in(svgPath, std::ios::binary);
    if (!in) return 0;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t h = Fnv(bytes.data(), bytes.size());
    return h ? h : 1;
}

void SpriteCache::Load() {
    std::string error;
    fd = OpenRegularFile(path, MAX_FILE_BYTES, fileSize, error);
    if (fd < 0) {
        // A missing file is simply an empty cache; any other failure marks it for rewriting.
        if (error != "no such file") {
            Log::Warning("sprite cache: cannot read '{}': {}; it is made again", path, error);
            damaged = changed = true;
        }
        return;
    }
    // The whole index is checked before any of it is used.
    auto fail = [&](const char* why) {
        Log::Warning("sprite cache: '{}' is damaged ({}); it is made again", path, why);
        entries.clear();
        ::close(fd);
        fd = -1;
        damaged = changed = true;
    };
    char magic[8];
    uint32_t version = 0, count = 0;
    if (!ReadAt(fd, 0, magic, 8) || std::memcmp(magic, MAGIC, 8) != 0) return fail("not a sprite cache");
    if (!ReadAt(fd, 8, &version, 4) || version != VERSION) return fail("another version");
    if (!ReadAt(fd, 12, &count, 4) || count > MAX_ENTRIES) return fail("bad count");
    // Entries follow a 16-byte header: key length (4), key, then 28 bytes for width, height,
    // stamp, offset and check. With a 7-character key an entry takes 39 bytes, so the second
    // starts at 55.
    uint64_t at = 16;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t keyLength = 0;
        // The length is checked before a string of that size is allocated.
        if (!ReadAt(fd, at, &keyLength, 4) || keyLength == 0 || keyLength > MAX_KEY) return fail("bad key");
        std::string key(keyLength, '\0');
        int32_t w = 0, h = 0;
        Entry e;
        if (!ReadAt(fd, at + 4, key.data(), keyLength)) return fail("index cut short");
        at += 4 + keyLength;
        if (!ReadAt(fd, at, &w, 4) || !ReadAt(fd, at + 4, &h, 4) || !ReadAt(fd, at + 8, &e.stamp, 8) ||
            !ReadAt(fd, at + 16, &e.offset, 8) || !ReadAt(fd, at + 24, &e.check, 4))
            return fail("index cut short");
        at += 28;
        if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) return fail("bad size");
        const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
        // Subtracting instead of adding avoids overflow with a huge offset. In a 120-byte file, a
        // 4 x 2 picture at offset 100 needs 32 bytes where 20 are left, and is refused.
        if (e.offset > fileSize || bytes > fileSize - e.offset) return fail("pixels past the end");
        entries[Key{std::move(key), w, h}] = std::move(e);
    }
}

// `out` needs room for width x height pixels, packed without padding. Its contents count only when
// this returns true, since the check runs after the copy.
bool SpriteCache::ReadPixels(const Key& key, const Entry& e, uint32_t* out) const {
    const size_t count = PixelCount(std::get<1>(key), std::get<2>(key));
    switch (e.where) {
        case Where::Memory:
            if (e.pixels.size() != count) return false;
            std::memcpy(out, e.pixels.data(), count * 4);
            break;
        case Where::File:
            if (fd < 0 || !ReadAt(fd, e.offset, out, count * 4)) return false;
            break;
        case Where::Side:
            if (sideFd < 0 || !ReadAt(sideFd, e.offset, out, count * 4)) return false;
            break;
    }
    return CheckOf(out, count) == e.check;
}

// Null means the caller has to draw the sprite itself; a returned surface belongs to the caller.
SDL_Surface* SpriteCache::Take(const std::string& key, int width, int height, uint64_t stamp) {
    auto it = entries.find(Key{key, width, height});
    if (it == entries.end()) return nullptr;
    if (it->second.stamp != stamp) {
        entries.erase(it);  // the sprite changed since: its old picture goes at the next save
        changed = true;
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The entry stays, as the failure says nothing about the stored picture.
    if (!s) return nullptr;
    // Straight into the surface: a full-screen picture is 8 MB, better not held twice.
    bool ok;
    // Stored rows are packed, so a surface with padded rows needs a detour through a buffer.
    if (s->pitch == width * 4) {
        ok = ReadPixels(it->first, it->second, static_cast<uint32_t*>(s->pixels));
    } else {
        std::vector<uint32_t> pixels(PixelCount(width, height));
        ok = ReadPixels(it->first, it->second, pixels.data());
        for (int y = 0; ok && y < height; ++y)
            std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, pixels.data() + static_cast<size_t>(y) * width,
                        static_cast<size_t>(width) * 4);
    }
    if (!ok) {
        SDL_FreeSurface(s);
        Log::Warning("sprite cache: the picture of '{}' in '{}' is damaged; it is made again", key, path);
        entries.erase(it);
        damaged = changed = true;
        return nullptr;
    }
    return s;
}

// Copies the pixels and leaves the surface with the caller. Unsuitable surfaces or keys are
// ignored without a word.
void SpriteCache::Put(const std::string& key, uint64_t stamp, SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || key.empty() || key.size() > MAX_KEY) return;
    if (s->w > MAX_SIDE || s->h > MAX_SIDE) return;
    Entry e;
    e.stamp = stamp;
    const size_t row = static_cast<size_t>(s->w) * 4;
    // Chaining the rows leaves padding out and gives the value CheckOf finds on the packed pixels.
    uint64_t h = FNV_START;
    for (int y = 0; y < s->h; ++y)
        h = Fnv(static_cast<const char*>(s->pixels) + y * s->pitch, row, h);
    e.check = static_cast<uint32_t>(h ^ (h >> 32));
    // A first start meets most sprites: they wait on disk, not in memory, until the save.
    if (Spill(s, e.offset)) {
        e.where = Where::Side;
    } else {
        e.where = Where::Memory;
        e.pixels.resize(PixelCount(s->w, s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(e.pixels.data() + static_cast<size_t>(y) * s->w,
                        static_cast<const char*>(s->pixels) + y * s->pitch, row);
    }
    // Replaces a picture of the same key and size; any bytes the old one had in the side file lie
    // unused until that file is dropped.
    entries[Key{key, s->w, s->h}] = std::move(e);
    changed = true;
}

std::vector<SpriteCache::Listed> SpriteCache::List() const {
    std::vector<Listed> out;
    out.reserve(entries.size());
    for (const auto& [key, e] : entries)
        out.push_back(Listed{std::get<0>(key), std::get<1>(key), std::get<2>(key), e.stamp});
    return out;
}

bool SpriteCache::Save() {
    if (!changed || path.empty()) return true;
    // Room for the index of every picture comes first; the pictures are copied
    // behind it one at a time, and the index of those that still read is
    // written last. One that no longer reads is left out.
    uint64_t indexRoom = 16;
    for (const auto& [key, e] : entries)
        indexRoom += 4 + std::get<0>(key).size() + 28;
    // Written aside and moved over the old file, so a stop half-way leaves the old one whole.
    const std::string temp = path + ".new";
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = out >= 0, overCap = false;
    // Points at keys inside `entries`, which must not change until the new map is built.
    std::vector<std::pair<const Key*, uint64_t>> kept;
    std::vector<uint32_t> pixels;
    uint64_t offset = indexRoom;
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
        const Key& key = it->first;
        pixels.resize(PixelCount(std::get<1>(key), std::get<2>(key)));
        // The check is verified here as well, so damaged pixels are not carried into the new file.
        if (!ReadPixels(key, it->second, pixels.data())) continue;
        const uint64_t bytes = pixels.size() * 4;
        if (offset + bytes > MAX_FILE_BYTES) {
            overCap = true;
            break;
        }
        ok = WriteAt(out, offset, pixels.data(), bytes);
        kept.emplace_back(&key, offset);
        offset += bytes;
    }
    pixels = {};
    std::string index;
    index.append(MAGIC, 8);
    Append(index, VERSION);
    Append(index, static_cast<uint32_t>(kept.size()));
    for (const auto& [key, at] : kept) {
        const Entry& e = entries.at(*key);
        Append(index, static_cast<uint32_t>(std::get<0>(*key).size()));
        index += std::get<0>(*key);
        Append(index, static_cast<int32_t>(std::get<1>(*key)));
        Append(index, static_cast<int32_t>(std::get<2>(*key)));
        Append(index, e.stamp);
        Append(index, at);
        Append(index, e.check);
    }
    ok = ok && !overCap && WriteAt(out, 0, index.data(), index.size());
    // Closing comes first in the condition so that it happens even after a failure; a late write
    // error can also show up here.
    if (out >= 0) ok = ::close(out) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        if (overCap)
            Log::Warning("sprite cache: the pictures would pass the cap of {} bytes; nothing written", MAX_FILE_BYTES);
        else
            Log::Warning("sprite cache: cannot write '{}'", path);
        // The entries and `changed` are left alone, so pictures can still be taken and a later
        // Save tries again.
        return false;
    }
    // From now on pictures are read from the new file; those left out are gone.
    std::map<Key, Entry> now;
    for (const auto& [key, at] : kept) {
        Entry e;
        e.stamp = entries.at(*key).stamp;
        e.check = entries.at(*key).check;
        e.offset = at;
        now[*key] = std::move(e);
    }
    entries = std::move(now);
    // The old descriptor still refers to the replaced file, where the new offsets do not apply, so
    // the path is opened afresh.
    if (fd >= 0) ::close(fd);
    DropSide();
    std::string error;
    fd = OpenRegularFile(path, MAX_FILE_BYTES, fileSize, error);
    // Without a readable file the offsets are useless. The saved file remains on disk for the next
    // run.
    if (fd < 0) entries.clear();
    changed = false;
    return true;
}

}  // namespace engine::sdl
