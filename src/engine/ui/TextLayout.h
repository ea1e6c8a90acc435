#pragma once
// Lays a label's styled runs out in its rect: explicit line breaks, then the
// label's fitting rules (wrap at spaces and between CJK characters, shrink
// down to a minimum size, an ellipsis as the last resort). Both the drawer and
// the layout audit read the result, so what is checked is what is drawn.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

struct TextFit {
    bool wrap = false;      // break lines to the rect's width
    float minFontSize = 0;  // > 0: shrink the text down to this size until it fits
    bool ellipsis = false;  // cut what still does not fit, ending in "…"
};

struct TextLine {
    std::vector<TextRun> segments;  // no '\n' inside, sizes already scaled
    float width = 0;
    float size = 0;  // tallest segment (or the label's size on an empty line)
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float scale = 1;         // applied size / asked size
    Vector2 size;            // widest line, total height
    bool overflows = false;  // still wider or taller than the rect
    bool cut = false;        // the ellipsis dropped some of the text
};

class TextLayout {
public:
    // A rect side of 0 or less is unbounded on that side (labels sized by their content).
    static TextLayoutResult Layout(const std::string& font, const std::vector<TextRun>& runs, float fontSize,
                                   Vector2 rect, const TextFit& fit);
    static constexpr const char* ELLIPSIS = "\xE2\x80\xA6";
};

}  // namespace engine
