#include "engine_sdl/SpriteCache.h"

#include <SDL.h>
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
constexpr uint32_t MAX_KEY = 512;
constexpr int MAX_SIDE = 4096;

uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint32_t CheckOf(const std::vector<uint32_t>& pixels) {
    uint64_t h = Fnv(pixels.data(), pixels.size() * 4);
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// Reads exactly `n` bytes at `offset`.
bool ReadAt(int fd, uint64_t offset, void* out, size_t n) {
    auto* p = static_cast<char*>(out);
    while (n > 0) {
        ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
        if (got <= 0) return false;
        p += got, n -= static_cast<size_t>(got), offset += static_cast<uint64_t>(got);
    }
    return true;
}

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
}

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
    uint64_t at = 16;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t keyLength = 0;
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
        if (e.offset > fileSize || bytes > fileSize - e.offset) return fail("pixels past the end");
        entries[Key{std::move(key), w, h}] = std::move(e);
    }
}

bool SpriteCache::ReadPixels(const Key& key, const Entry& e, std::vector<uint32_t>& out) {
    if (!e.pixels.empty()) {
        out = e.pixels;
        return true;
    }
    if (fd < 0) return false;
    out.resize(static_cast<size_t>(std::get<1>(key)) * static_cast<size_t>(std::get<2>(key)));
    return ReadAt(fd, e.offset, out.data(), out.size() * 4) && CheckOf(out) == e.check;
}

SDL_Surface* SpriteCache::Take(const std::string& key, int width, int height, uint64_t stamp) {
    auto it = entries.find(Key{key, width, height});
    if (it == entries.end()) return nullptr;
    if (it->second.stamp != stamp) {
        entries.erase(it);  // the sprite changed since: its old picture goes at the next save
        changed = true;
        return nullptr;
    }
    std::vector<uint32_t> pixels;
    if (!ReadPixels(it->first, it->second, pixels)) {
        Log::Warning("sprite cache: the picture of '{}' in '{}' is damaged; it is made again", key, path);
        entries.erase(it);
        damaged = changed = true;
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, pixels.data() + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width) * 4);
    return s;
}

void SpriteCache::Put(const std::string& key, uint64_t stamp, SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || key.empty() || key.size() > MAX_KEY) return;
    if (s->w > MAX_SIDE || s->h > MAX_SIDE) return;
    Entry e;
    e.stamp = stamp;
    e.pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(e.pixels.data() + static_cast<size_t>(y) * s->w, static_cast<const char*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    e.check = CheckOf(e.pixels);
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
    // Gather every picture first: one that no longer reads is left out.
    struct Out {
        const Key* key;
        Entry* entry;
        std::vector<uint32_t> pixels;
    };
    std::vector<Out> out;
    for (auto& [key, e] : entries) {
        Out o{&key, &e, {}};
        if (ReadPixels(key, e, o.pixels) && CheckOf(o.pixels) == e.check) out.push_back(std::move(o));
    }
    std::string index;
    index.append(MAGIC, 8);
    Append(index, VERSION);
    Append(index, static_cast<uint32_t>(out.size()));
    uint64_t indexBytes = index.size();
    for (const Out& o : out)
        indexBytes += 4 + std::get<0>(*o.key).size() + 28;
    uint64_t offset = indexBytes;
    for (Out& o : out) {
        const std::string& key = std::get<0>(*o.key);
        Append(index, static_cast<uint32_t>(key.size()));
        index += key;
        Append(index, static_cast<int32_t>(std::get<1>(*o.key)));
        Append(index, static_cast<int32_t>(std::get<2>(*o.key)));
        Append(index, o.entry->stamp);
        Append(index, offset);
        Append(index, o.entry->check);
        o.entry->offset = offset;
        offset += o.pixels.size() * 4;
    }
    if (offset > MAX_FILE_BYTES) {
        Log::Warning("sprite cache: {} bytes would pass the cap; nothing written", offset);
        return false;
    }
    // Written aside and moved over the old file, so a stop half-way leaves the old one whole.
    const std::string temp = path + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(index.data(), 1, index.size(), f) == index.size();
    for (const Out& o : out)
        ok = ok && std::fwrite(o.pixels.data(), 4, o.pixels.size(), f) == o.pixels.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        Log::Warning("sprite cache: cannot write '{}'", path);
        return false;
    }
    // From now on pictures are read from the new file; those left out are gone.
    if (fd >= 0) ::close(fd);
    std::map<Key, Entry> kept;
    for (Out& o : out) {
        Entry e = std::move(*o.entry);
        e.pixels.clear();
        e.pixels.shrink_to_fit();
        kept[*o.key] = std::move(e);
    }
    entries = std::move(kept);
    std::string error;
    fd = OpenRegularFile(path, MAX_FILE_BYTES, fileSize, error);
    if (fd < 0) entries.clear();
    changed = false;
    return true;
}

}  // namespace engine::sdl
