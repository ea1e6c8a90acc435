#pragma once
// Text on a canvas. With richText on, the small tag subset of RichText styles
// parts of it; with it off (player-entered names, typed text) every character
// shows literally, so a typed "<color>" stays as typed.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Label : public Graphic {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    std::string font = "default";  // font key
    float fontSize = 36;
    bool bold = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // 0: no outline
    HorizontalAlign alignH = HorizontalAlign::Left;
    VerticalAlign alignV = VerticalAlign::Top;
    bool richText = true;

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    // The styled runs to draw, in order.
    const std::vector<TextRun>& Runs() const;
    // Unwrapped size of the text, for layout and content-size fitting.
    Vector2 PreferredSize() const;

private:
    std::string text;
    mutable std::vector<TextRun> runs;
    mutable bool cacheValid = false;
    // What the cached runs were built from.
    mutable Color cachedColor;
    mutable float cachedSize = 0;
    mutable bool cachedBold = false, cachedRich = true;
};

}  // namespace engine
