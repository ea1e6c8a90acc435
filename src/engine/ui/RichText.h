#pragma once
// The small rich-text subset labels understand: <color=#RRGGBB[AA]> or a few
// colour names, <size=N> or <size=N%>, <b>, each closed by its end tag.
// Anything else, including a tag that does not parse, stays literal text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // may hold '\n'
    Color color;
    float size = 0;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold);
    // One run of the literal text: what a label shows of player-entered text.
    static std::vector<TextRun> Plain(std::string_view text, Color baseColor, float baseSize, bool baseBold);
};

}  // namespace engine
