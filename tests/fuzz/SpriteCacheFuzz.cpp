// libFuzzer target over sprite-cache.bin: the input is written as the file and
// opened as a start opens it, every picture it lists is taken, a new one is
// filed and the cache saved. Nothing may crash, and the file the save leaves
// must read whole next time: no damage, every listed picture taken back, the
// new one with its exact pixels.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFile.h"
#include "engine_sdl/SpriteCache.h"

namespace {

constexpr uint64_t PUT_STAMP = 7;
constexpr int PUT_W = 3, PUT_H = 2;

SDL_Surface* Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, PUT_W, PUT_H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) __builtin_trap();
    for (int y = 0; y < PUT_H; ++y)
        for (int x = 0; x < PUT_W; ++x)
            reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] =
                0xff000000u | static_cast<uint32_t>(y * 0x100 + x * 0x10101);
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::sdl::SpriteCache;
    const auto dir = fuzzsupport::WriteInput(SpriteCache::FILE_NAME, data, size);
    const std::string path = (dir / SpriteCache::FILE_NAME).string();
    SDL_Surface* put = Picture();
    {
        SpriteCache cache(path);
        for (const auto& e : cache.List())
            if (SDL_Surface* s = cache.Take(e.key, e.width, e.height, e.stamp)) {
                if (s->w != e.width || s->h != e.height) __builtin_trap();
                SDL_FreeSurface(s);
            }
        cache.Put("fuzz/put", PUT_STAMP, put);
        if (!cache.Save()) __builtin_trap();
    }
    SpriteCache again(path);
    if (again.WasDamaged()) __builtin_trap();
    bool putBack = false;
    for (const auto& e : again.List()) {
        SDL_Surface* s = again.Take(e.key, e.width, e.height, e.stamp);
        if (!s) __builtin_trap();
        if (e.key == "fuzz/put") {
            if (e.stamp != PUT_STAMP || !SamePixels(s, put)) __builtin_trap();
            putBack = true;
        }
        SDL_FreeSurface(s);
    }
    if (!putBack) __builtin_trap();
    SDL_FreeSurface(put);
    return 0;
}
