#pragma once
// Text on a canvas. With richText on, the small tag subset of RichText styles
// parts of it; with it off (player-entered names, typed text) every character
// shows literally, so a typed "<color>" stays as typed.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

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
    // How text that does not fit its rect is made to fit (by default it runs over).
    TextFit fit;

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    // The styled runs to draw, in order.
    const std::vector<TextRun>& Runs() const;
    // Unwrapped size of the text, for layout and content-size fitting.
    Vector2 PreferredSize() const;
    // The lines as drawn in a rect of this size, after fitting.
    const TextLayoutResult& Layout(Vector2 rectSize) const;

    // The usual fitting modes: one line that shrinks to `minSize`, or text that
    // wraps inside the rect and shrinks when even that is too tall; both end in
    // an ellipsis when nothing else helps.
    void FitOneLine(float minSize);
    void FitWrapped(float minSize);
    // One of the two by the box: wrapped when it has room for two lines at the
    // label's size, one line otherwise; shrinking to `minScale` of the size.
    void FitBox(Vector2 box, float minScale = 0.6f);

private:
    std::string text;
    mutable std::vector<TextRun> runs;
    mutable bool cacheValid = false;
    // What the cached runs were built from.
    mutable Color cachedColor;
    mutable float cachedSize = 0;
    mutable bool cachedBold = false, cachedRich = true;
    mutable TextLayoutResult layout;
    mutable bool layoutValid = false;
    mutable Vector2 layoutRect;
    mutable TextFit layoutFit;
    mutable std::string layoutFont;
    mutable unsigned layoutMeasurer = 0;
};

}  // namespace engine
