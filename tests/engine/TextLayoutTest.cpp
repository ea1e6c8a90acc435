/*
 * Checks how text is wrapped, shrunk and cut with an ellipsis to fit a box, first through the
 * static layout call and then through a Label that lays out again as its text or box changes. The
 * expected numbers rest on estimated glyph widths, so at size 10 a Latin character is 5 wide and a
 * CJK one 10. Each result reports its lines and scale, and whether text was cut or still runs
 * over.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMetrics.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The headless estimate: half the size per Latin character, a full size per CJK one.
std::vector<TextRun> Plain(const std::string& text, float size = 10) {
    return RichText::Plain(text, Color::White(), size, false);
}

// Joins the segments of each line, so a test can compare plain text however the line is split into
// styled runs.
std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        std::string t;
        for (const TextRun& s : l.segments)
            t += s.text;
        out.push_back(t);
    }
    return out;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    // At 5 per character, "aaaa bbbb" is 45 wide and fits 50, while all three words need 70. A
    // width of 30 holds six Latin letters or three Japanese characters; "あいう" would fit, but "、"
    // would then start the next line, so "う" moves down with it.
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaaa bbbb cccc", 50, {"aaaa bbbb", "cccc"}},
        {"aaaa bbbb cccc", 200, {"aaaa bbbb cccc"}},
        {"one\ntwo three", 40, {"one", "two", "three"}},
        // Japanese breaks between any two characters, but "、" and "。" never start a line.
        {"あいう、えお。", 30, {"あい", "う、え", "お。"}},
        {"abcdefghijkl", 30, {"abcdef", "ghijkl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A height of 0 leaves the box unbounded downwards, so only the width decides the breaks.
        TextLayoutResult r = TextLayout::Layout("default", Plain(c.text), 10, {c.width, 0}, TextFit{true, 0, false});
        EXPECT_EQ(LineTexts(r), c.lines);
        EXPECT_FALSE(r.overflows);
        EXPECT_FALSE(r.cut);
        for (const TextLine& l : r.lines)
            EXPECT_LE(l.width, c.width + 0.5f);
    }
}

TEST(TextLayout, WithoutFittingTextRunsOverAndSaysSo) {
    // 18 characters at 5 each are 90 wide against a box of 40. The default fit neither wraps,
    // shrinks nor cuts, so the text stays whole and only the flag tells.
    TextLayoutResult r = TextLayout::Layout("default", Plain("a rather long line"), 10, {40, 12}, TextFit{});
    EXPECT_EQ(LineTexts(r), std::vector<std::string>{"a rather long line"});
    EXPECT_TRUE(r.overflows);
    EXPECT_FLOAT_EQ(r.scale, 1);
}

TEST(TextLayout, ShrinksToFitAndStopsAtTheMinimumSize) {
    // 10 characters at 20: 100 wide.
    TextLayoutResult fits =
        TextLayout::Layout("default", Plain("abcdefghij", 20), 20, {60, 30}, TextFit{false, 10, true});
    EXPECT_FALSE(fits.overflows);
    EXPECT_FALSE(fits.cut);
    EXPECT_LE(fits.size.x, 60.5f);
    // A width of 100 needs a scale of 60 / 100 = 0.6 or less, and the minimum size of 10 out of 20
    // sets the floor at 0.5. Any scale in between is accepted.
    EXPECT_LE(fits.scale, 0.6f);
    EXPECT_GE(fits.scale, 0.5f);
    EXPECT_EQ(LineTexts(fits), std::vector<std::string>{"abcdefghij"});

    // At the minimum it is still too wide: the ellipsis cuts it.
    TextLayoutResult cut =
        TextLayout::Layout("default", Plain("abcdefghij", 20), 20, {40, 30}, TextFit{false, 10, true});
    // At the floor of 0.5 the text is still 50 wide in a box of 40, so shrinking alone cannot fit
    // it. Once cut it does fit, which is why overflows stays false.
    EXPECT_FLOAT_EQ(cut.scale, 0.5f);
    EXPECT_TRUE(cut.cut);
    EXPECT_FALSE(cut.overflows);
    ASSERT_EQ(cut.lines.size(), 1u);
    const std::string text = LineTexts(cut)[0];
    // This compares the last three bytes, so it relies on ELLIPSIS being three bytes long.
    EXPECT_EQ(text.substr(text.size() - 3), TextLayout::ELLIPSIS);
    EXPECT_LE(cut.size.x, 40.5f);
}

TEST(TextLayout, WrappedTextTooTallDropsLinesAndEndsTheLastKeptOneWithAnEllipsis) {
    // Lines of 12 tall at size 10: a rect 30 tall holds two.
    TextLayoutResult r =
        TextLayout::Layout("default", Plain("aaaa bbbb cccc dddd"), 10, {25, 30}, TextFit{true, 0, true});
    EXPECT_TRUE(r.cut);
    EXPECT_FALSE(r.overflows);
    // Two words and a space need 45 of the 25 available, so each word takes its own line. Four
    // lines would be 48 tall; two take 24 of the 30.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineTexts(r)[0], "aaaa");
    EXPECT_EQ(LineTexts(r)[1], std::string("bbbb") + TextLayout::ELLIPSIS);
    EXPECT_LE(r.size.y, 30.5f);
}

TEST(TextLayout, WrappingKeepsEachRunsStyleAndAZeroRectIsUnbounded) {
    auto runs = RichText::Parse("red <color=#00FF00>green words</color> end", Color::White(), 10, false);
    TextLayoutResult r = TextLayout::Layout("default", runs, 10, {40, 0}, TextFit{true, 0, false});
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"red", "green", "words", "end"}));
    // "green words" is 55 wide in a box of 40, so the coloured run is split over two lines, and
    // its pieces must carry the colour along.
    EXPECT_EQ(r.lines[1].segments[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.lines[0].segments[0].color, Color::White());

    TextLayoutResult free =
        TextLayout::Layout("default", Plain("as long as it likes"), 10, {0, 0}, TextFit{true, 5, true});
    // Shrinking and the ellipsis are both switched on here, but with no bounds there is nothing to
    // fit, so neither may act.
    EXPECT_EQ(free.lines.size(), 1u);
    EXPECT_FALSE(free.overflows);
    EXPECT_FLOAT_EQ(free.scale, 1);
}

class LabelFitTest : public testsupport::EngineFixture {};

TEST_F(LabelFitTest, LabelLaysOutAgainWhenItsTextOrRectChanges) {
    Label& label = *GameObject::CreateUI("Text")->AddComponent<Label>();
    label.fontSize = 10;
    label.FitBox({50, 40});  // room for two lines: wraps
    EXPECT_TRUE(label.fit.wrap);
    label.SetText("aaaa bbbb cccc");
    // The text is 70 wide: two lines in a box of 50, one in 200. First the box changes under the
    // same text, then the text under the same box, so a layout kept from either earlier call would
    // show.
    EXPECT_EQ(label.Layout({50, 40}).lines.size(), 2u);
    EXPECT_EQ(label.Layout({200, 40}).lines.size(), 1u);
    label.SetText("aaaa");
    EXPECT_EQ(LineTexts(label.Layout({200, 40})), std::vector<std::string>{"aaaa"});

    Label& oneLine = *GameObject::CreateUI("Line")->AddComponent<Label>();
    oneLine.fontSize = 10;
    // A height of 15 holds one 12-tall line but not two, so FitBox turns wrapping off and allows
    // shrinking, down to 6 for a font size of 10.
    oneLine.FitBox({50, 15});
    EXPECT_FALSE(oneLine.fit.wrap);
    EXPECT_FLOAT_EQ(oneLine.fit.minFontSize, 6);
}
