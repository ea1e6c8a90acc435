#pragma once
// How wide text is. Headless runs use a fixed-advance estimate (half the font
// size per character, a full size for CJK); the SDL text back end installs
// the real font metrics so layout matches what is drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Width of one line of text (no '\n') in canvas units.
    virtual float LineWidth(const std::string& font, const std::string& text, float size, bool bold) const = 0;
};

class TextMetrics {
public:
    // nullptr restores the estimate.
    static void SetMeasurer(std::shared_ptr<ITextMeasurer> measurer);
    static const ITextMeasurer& Measurer();
    // Changes with every SetMeasurer, so cached layouts know to measure again.
    static unsigned Generation();
    static constexpr float LINE_SPACING = 1.2f;

    // Width of the widest line and the total height of the runs.
    static Vector2 Measure(const std::string& font, const std::vector<TextRun>& runs, float emptyLineSize);
};

}  // namespace engine
