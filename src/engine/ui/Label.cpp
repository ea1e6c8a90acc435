/*
 * Turns text into styled runs and runs into laid-out lines, caching both steps. Style fields are
 * public and change without notice, so the caches compare saved copies on each read instead of
 * relying on setters. Layout depends on Runs, and rebuilding the runs marks the layout stale.
 */
#include "engine/ui/Label.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Label::SetText(std::string value) {
    value = utf8::Sanitize(value);
    if (value == text) return;
    text = std::move(value);
    cacheValid = false;
}

const std::vector<TextRun>& Label::Runs() const {
    if (!cacheValid || cachedColor != color || cachedSize != fontSize || cachedBold != bold || cachedRich != richText) {
        runs = richText ? RichText::Parse(text, color, fontSize, bold) : RichText::Plain(text, color, fontSize, bold);
        cachedColor = color;
        cachedSize = fontSize;
        cachedBold = bold;
        cachedRich = richText;
        cacheValid = true;
        layoutValid = false;
    }
    return runs;
}

Vector2 Label::PreferredSize() const {
    return TextMetrics::Measure(font, Runs(), fontSize);
}

}  // namespace engine

namespace engine {

const TextLayoutResult& Label::Layout(Vector2 rectSize) const {
    // Has to run before layoutValid is tested, since Runs() clears that flag when text or style
    // changed.
    const std::vector<TextRun>& r = Runs();
    const bool sameFit =
        layoutFit.wrap == fit.wrap && layoutFit.minFontSize == fit.minFontSize && layoutFit.ellipsis == fit.ellipsis;
    if (!layoutValid || layoutRect != rectSize || !sameFit || layoutFont != font ||
        layoutMeasurer != TextMetrics::Generation()) {
        layout = TextLayout::Layout(font, r, fontSize, rectSize, fit);
        layoutRect = rectSize;
        layoutFit = fit;
        layoutFont = font;
        layoutMeasurer = TextMetrics::Generation();
        layoutValid = true;
    }
    return layout;
}

void Label::FitOneLine(float minSize) {
    fit = TextFit{false, minSize, true};
}

void Label::FitWrapped(float minSize) {
    fit = TextFit{true, minSize, true};
}

void Label::FitBox(Vector2 box, float minScale) {
    // Taken from fontSize at the time of the call; a later size change does not update it. Size 36
    // at scale 0.6 gives 21.6.
    const float minSize = fontSize * minScale;
    if (box.y >= 2 * fontSize * TextMetrics::LINE_SPACING)
        FitWrapped(minSize);
    else
        FitOneLine(minSize);
}

}  // namespace engine
