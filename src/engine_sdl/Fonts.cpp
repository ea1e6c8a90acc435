/*
 * Turns UTF-8 lines into measured sizes or ARGB surfaces, using a chain of font files that
 * fontconfig picks when the object is built. A line is decoded to code points, cut into runs by
 * the first chain font that has each character, and each run is sized or rendered and set beside
 * the one before. Opened fonts are kept by chain index, pixel size and weight until the destructor
 * closes them. An empty chain does not fail: measuring returns zero width and rendering returns
 * null.
 */
#include "engine_sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/Log.h"

namespace engine::sdl {

namespace {
// Latin and Cyrillic first, then Japanese.
const char* kFamilies[] = {"DejaVu Sans", "Noto Sans", "Noto Sans CJK JP", "Droid Sans Fallback"};

// Writes file and index only when it returns true, so a caller's defaults survive a miss.
bool Match(const char* family, bool bold, std::string& file, int& index) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed with
    // the configuration's rules and the default values.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    bool ok = false;
    if (m) {
        FcChar8* fam = nullptr;
        FcChar8* path = nullptr;
        int idx = 0;
        // fontconfig always answers something; keep it only if it is the family we asked for.
        if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch &&
            FcPatternGetString(m, FC_FILE, 0, &path) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(fam)).rfind(family, 0) == 0) {
            FcPatternGetInteger(m, FC_INDEX, 0, &idx);
            // The path belongs to the matched pattern, so it is copied into the string before that
            // pattern is destroyed below.
            file = reinterpret_cast<char*>(path);
            index = idx;
            ok = true;
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return ok;
}
}  // namespace

Fonts::Fonts() {
    // SDL_ttf is started, and later stopped, here only if nobody started it before. When starting
    // fails, the chain stays empty.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error("text: cannot start SDL_ttf: {}", TTF_GetError());
            return;
        }
        ownsTtf = true;
    }
    FcInit();
    for (const char* fam : kFamilies) {
        std::string file;
        int index = 0;
        if (Match(fam, false, file, index)) {
            chain.push_back({file, index});
            std::string bf;
            int bi = 0;
            // Both chains grow together, so one index names the same family in either. A family
            // without a bold match repeats its regular face.
            boldChain.push_back(Match(fam, true, bf, bi) ? Face{bf, bi} : Face{file, index});
        }
    }
    if (chain.empty()) Log::Error("text: fontconfig found none of the game's fonts; labels will be empty");
}

Fonts::~Fonts() {
    // Fonts have to be closed while SDL_ttf still runs, so this comes before TTF_Quit. Null
    // entries are remembered failures.
    for (auto& [k, f] : open)
        if (f) TTF_CloseFont(f);
    open.clear();
    if (ownsTtf) TTF_Quit();
}

std::vector<std::string> Fonts::ChainFiles() const {
    std::vector<std::string> out;
    for (auto& f : chain)
        out.push_back(f.file);
    return out;
}

// Precondition: i is below the chain's size. The returned font stays owned by the cache, so
// callers don't close it.
TTF_Font* Fonts::Open(size_t i, int size, bool bold) {
    auto key = std::make_tuple(i, size, bold);
    if (auto it = open.find(key); it != open.end()) return it->second;
    const Face& face = bold ? boldChain[i] : chain[i];
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!f) Log::Error("text: cannot open '{}': {}", face.file, TTF_GetError());
    // A failed open is stored as null too, so the same font and size is neither retried nor logged
    // again.
    open[key] = f;
    return f;
}

size_t Fonts::FontFor(uint32_t cp, int size, bool bold) {
    for (size_t i = 0; i < chain.size(); ++i)
        if (TTF_Font* f = Open(i, size, bold); f && TTF_GlyphIsProvided32(f, cp)) return i;
    // Spaces and control characters are not reported, and the flag limits the warning to the first
    // missing character for this object's lifetime.
    if (!reportedMissing && cp > 32) {
        reportedMissing = true;
        Log::Warning("text: no font has the character U+{:04X}; it shows as a box", cp);
    }
    return 0;
}

std::vector<uint32_t> Fonts::DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 0xD0 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x96 fits no case and gives 0.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            out.push_back(0xFFFD);  // bad byte: replacement character, then resynchronise
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: 0xD0 0x96 gives 0x10, then 0x10 << 6 | 0x16 =
        // U+0416.
        uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        bool bad = false;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so a good byte after it still counts: 0xD0 0x41 yields
        // U+FFFD and then "A".
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// Encodes the half-open range from..to; an end past the last code point is cut to the size.
std::string Fonts::EncodeUtf8(const std::vector<uint32_t>& cps, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < cps.size(); ++i) {
        uint32_t c = cps[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three-byte example: U+3042 becomes E3 81 82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The first font alone sets the height; without a usable one the pixel size stands in.
int Fonts::LineHeight(int size, bool bold) {
    if (chain.empty()) return size;
    TTF_Font* f = Open(0, size, bold);
    return f ? TTF_FontHeight(f) : size;
}

// Joined in order, the runs give back the decoded line. Characters that no font has join runs of
// font 0, which draws its missing box.
std::vector<Fonts::Run> Fonts::SplitRuns(const std::string& utf8, int size, bool bold) {
    std::vector<Run> runs;
    auto cps = DecodeUtf8(utf8);
    size_t start = 0;
    while (start < cps.size()) {
        size_t font = FontFor(cps[start], size, bold);
        size_t end = start + 1;
        while (end < cps.size() && FontFor(cps[end], size, bold) == font)
            ++end;
        runs.push_back({font, EncodeUtf8(cps, start, end)});
        start = end;
    }
    return runs;
}

std::pair<int, int> Fonts::MeasureLine(const std::string& utf8, int size, bool bold) {
    // An empty line still has a height, so blank lines keep their space.
    if (chain.empty() || utf8.empty()) return {0, LineHeight(size, bold)};
    int w = 0, h = LineHeight(size, bold);
    for (const Run& run : SplitRuns(utf8, size, bold)) {
        int rw = 0, rh = 0;
        if (TTF_Font* f = Open(run.font, size, bold)) TTF_SizeUTF8(f, run.text.c_str(), &rw, &rh);
        w += rw;
        // A fallback font taller than the first one raises the line.
        h = std::max(h, rh);
    }
    return {w, h};
}

SDL_Surface* Fonts::RenderLine(const std::string& utf8, int size, bool bold, TextColor color) {
    if (chain.empty() || utf8.empty()) return nullptr;
    std::vector<SDL_Surface*> runs;
    // The surface's size is known only once the runs are rendered, so they are collected first and
    // joined afterwards.
    int w = 0, h = 0;
    for (const Run& run : SplitRuns(utf8, size, bold)) {
        TTF_Font* f = Open(run.font, size, bold);
        if (!f) continue;
        SDL_Color c{color.r, color.g, color.b, color.a};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), c)) {
            runs.push_back(s);
            w += s->w;
            h = std::max(h, s->h);
        }
    }
    if (runs.empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (SDL_Surface* s : runs) {
        if (out) {
            // Without blending, the run's pixels are copied with their alpha instead of being
            // mixed into the empty target.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, (h - s->h) / 2, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
        x += s->w;
        // Runs are freed even when the target could not be created; the result is then null.
        SDL_FreeSurface(s);
    }
    return out;
}

}  // namespace engine::sdl
