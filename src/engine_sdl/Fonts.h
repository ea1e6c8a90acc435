#pragma once
// Text through SDL2_ttf with fonts found by fontconfig. Each glyph is taken
// from the first font of the chain that has it, so Latin, Cyrillic and
// Japanese all render in one line; a glyph no font has becomes the first
// font's "missing" box, logged once.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct TextColor {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool Ok() const { return !chain.empty(); }
    // The files found for the chain, in order (for logs and tests).
    std::vector<std::string> ChainFiles() const;

    // Renders one line of UTF-8 text; nullptr for empty text. The caller frees the surface.
    SDL_Surface* RenderLine(const std::string& utf8, int pixelSize, bool bold, TextColor color);
    // Width and height of one line without rendering it.
    std::pair<int, int> MeasureLine(const std::string& utf8, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);

    static std::vector<uint32_t> DecodeUtf8(const std::string& s);
    static std::string EncodeUtf8(const std::vector<uint32_t>& cps, size_t from, size_t to);

private:
    struct Face {
        std::string file;
        int index = 0;
    };
    struct Run {
        size_t font;
        std::string text;
    };
    // Splits a line into runs that one font of the chain can draw.
    std::vector<Run> SplitRuns(const std::string& utf8, int pixelSize, bool bold);
    TTF_Font* Open(size_t chainIndex, int pixelSize, bool bold);
    size_t FontFor(uint32_t codepoint, int pixelSize, bool bold);

    std::vector<Face> chain, boldChain;
    std::map<std::tuple<size_t, int, bool>, TTF_Font*> open;
    bool reportedMissing = false;
    bool ownsTtf = false;
};

}  // namespace engine::sdl
