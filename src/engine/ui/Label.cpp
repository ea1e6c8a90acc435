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
    }
    return runs;
}

Vector2 Label::PreferredSize() const {
    return TextMetrics::Measure(font, Runs(), fontSize);
}

}  // namespace engine
