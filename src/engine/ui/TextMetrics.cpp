/*
 * Answers text size queries through one shared measurer that SetMeasurer can swap at run time.
 * Measure cuts the runs at each '\n', asks the measurer for the width of the non-empty pieces and
 * adds up line heights. The estimate is created on first use, so measuring works without setup.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
class EstimateMeasurer final : public ITextMeasurer {
public:
    float LineWidth(const std::string&, const std::string& text, float size, bool bold) const override {
        float w = 0;
        for (size_t pos = 0; pos < text.size();) {
            // Next moves pos past one whole code point, so a multi-byte character counts once. Two
            // Latin letters at size 20 give 20, or 21 in bold.
            char32_t cp = utf8::Next(text, pos);
            w += (cp >= 0x2E80 ? 1.0f : 0.5f) * size;
        }
        return bold ? w * 1.05f : w;
    }
};

std::shared_ptr<ITextMeasurer>& Current() {
    static std::shared_ptr<ITextMeasurer> m = std::make_shared<EstimateMeasurer>();
    return m;
}
unsigned generation = 0;
}  // namespace

void TextMetrics::SetMeasurer(std::shared_ptr<ITextMeasurer> measurer) {
    Current() = measurer ? std::move(measurer) : std::make_shared<EstimateMeasurer>();
    ++generation;
}

unsigned TextMetrics::Generation() {
    return generation;
}

const ITextMeasurer& TextMetrics::Measurer() {
    return *Current();
}

Vector2 TextMetrics::Measure(const std::string& font, const std::vector<TextRun>& runs, float emptyLineSize) {
    if (runs.empty()) return {0, 0};
    const ITextMeasurer& m = Measurer();
    float widest = 0, height = 0, lineWidth = 0, lineSize = 0;
    auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        height += (lineSize > 0 ? lineSize : emptyLineSize) * LINE_SPACING;
        lineWidth = 0;
        lineSize = 0;
    };
    // The end of a run does not end the line: neighbouring runs share it until a '\n'.
    for (const TextRun& r : runs) {
        size_t start = 0;
        while (true) {
            size_t nl = r.text.find('\n', start);
            std::string part = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                lineWidth += m.LineWidth(font, part, r.size, r.bold);
                lineSize = std::max(lineSize, r.size);
            }
            if (nl == std::string::npos) break;
            endLine();
            start = nl + 1;
        }
    }
    // The last line has no '\n' to close it. Text ending in '\n' therefore gains an empty line:
    // "a\n" at size 10 with emptyLineSize 10 is 24 high.
    endLine();
    return {widest, height};
}

}  // namespace engine
