/*
 * Breaks styled runs into measured lines for a rectangle, shrinking the text and finally cutting
 * it when it does not fit. Layout calls LayAt at falling scales until the result fits or the
 * smallest scale is reached. LayAt splits the text at newlines and passes the parts to Builder,
 * which fills lines piece by piece. Ellipsize shortens what is still too big. A rect side of zero
 * or less counts as unlimited.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr float EPS = 0.5f;           // canvas units of slack, for rounding in the measurer
constexpr float SHRINK_STEP = 0.94f;  // each try is this much smaller than the last

// Japanese and Chinese break between any two characters.
bool IsCjk(char32_t cp) {
    // A coarse cut: Hangul syllables, full-width forms and emoji lie above it too and break the
    // same way.
    return cp >= 0x2E80;
}

// Marks that must not start a line (they stay with the character before them).
bool NoLineStart(char32_t cp) {
    switch (cp) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'）':
        case U'」':
        case U'』':
        case U'ー':
        case U'ッ':
        case U'っ':
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'…':
        case U'：':
            return true;
        default:
            return false;
    }
}

float Width(const std::string& font, const TextRun& r) {
    return r.text.empty() ? 0.0f : TextMetrics::Measurer().LineWidth(font, r.text, r.size, r.bold);
}

bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold;
}

// Joining equal styles turns the pieces of a run back into one segment, which Measure then
// measures as a whole.
void Append(TextLine& line, const TextRun& style, const std::string& text) {
    if (!line.segments.empty() && SameStyle(line.segments.back(), style)) {
        line.segments.back().text += text;
    } else {
        TextRun r = style;
        r.text = text;
        line.segments.push_back(std::move(r));
    }
}

void Measure(const std::string& font, TextLine& line, float emptySize) {
    line.width = 0;
    line.size = 0;
    for (const TextRun& s : line.segments) {
        line.width += Width(font, s);
        line.size = std::max(line.size, s.size);
    }
    // A blank line has no segment to take its height from, so it gets the default size.
    if (line.size <= 0) line.size = emptySize;
}

void TrimTrailingSpaces(TextLine& line) {
    // Goes on into earlier segments, since trailing spaces may be spread over several styles.
    while (!line.segments.empty()) {
        std::string& t = line.segments.back().text;
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        if (!t.empty()) break;
        line.segments.pop_back();
    }
}

// A word with the spaces after it, or one CJK character: where a line may break.
std::vector<std::string> Pieces(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    bool lastCjk = false;
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        const char32_t cp = utf8::Next(s, pos);
        const std::string ch = s.substr(start, pos - start);
        // Spaces stay with the piece before them, so "ab cd" becomes "ab " and "cd".
        if (cp == U' ') {
            cur += ch;
            continue;
        }
        const bool cjk = IsCjk(cp);
        // A new piece starts after a space, or next to a CJK character unless this one may not
        // start a line: "日本。" gives "日" and "本。".
        if (!cur.empty() && (cur.back() == ' ' || ((cjk || lastCjk) && !NoLineStart(cp)))) {
            out.push_back(std::move(cur));
            cur.clear();
        }
        cur += ch;
        lastCjk = cjk;
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        utf8::Next(s, pos);
        out.push_back(s.substr(start, pos - start));
    }
    return out;
}

// The runs, scaled and split at '\n' into the lines the text asks for.
std::vector<std::vector<TextRun>> HardLines(const std::vector<TextRun>& runs, float scale) {
    // Starts with one open line that carries over from run to run, so a line can mix styles. "a\n"
    // gives two lines, the second empty, and a closing newline thus keeps its height.
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& run : runs) {
        TextRun style = run;
        style.size = run.size * scale;
        size_t start = 0;
        while (true) {
            const size_t nl = run.text.find('\n', start);
            style.text = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!style.text.empty()) lines.back().push_back(style);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

class Builder {
public:
    Builder(const std::string& font, float maxWidth, float emptySize)
        : font(font), maxWidth(maxWidth), emptySize(emptySize) {}

    std::vector<TextLine> Wrap(const std::vector<TextRun>& hard) {
        std::vector<TextLine> out(1);
        float width = 0;
        for (const TextRun& run : hard) {
            for (const std::string& piece : Pieces(run.text)) {
                TextRun p = run;
                p.text = piece;
                std::string trimmed = piece;
                while (!trimmed.empty() && trimmed.back() == ' ')
                    trimmed.pop_back();
                TextRun t = run;
                t.text = trimmed;
                // Tested without the trailing spaces, which may hang over the edge. With a limit
                // of 100 and 60 used, a word of 38 plus a space of 5 still fits; the width becomes
                // 103 and the next word wraps. The check for width > 0 avoids an empty line before
                // the first piece.
                if (width > 0 && width + Width(font, t) > maxWidth + EPS) {
                    Close(out.back());
                    out.emplace_back();
                    width = 0;
                }
                if (width == 0 && Width(font, t) > maxWidth + EPS) {
                    // A word longer than the line: break it between characters.
                    for (const std::string& cp : CodePoints(piece)) {
                        TextRun c = run;
                        c.text = cp;
                        const float w = Width(font, c);
                        // A space does not open a new line here; it hangs over the edge and Close
                        // trims it.
                        if (width > 0 && width + w > maxWidth + EPS && cp != " ") {
                            Close(out.back());
                            out.emplace_back();
                            width = 0;
                        }
                        Append(out.back(), run, cp);
                        width += w;
                    }
                    // The width of the word's tail is kept, so the next piece can continue on the
                    // same line.
                    continue;
                }
                Append(out.back(), run, piece);
                width += Width(font, p);
            }
        }
        Close(out.back());
        return out;
    }

    void Close(TextLine& line) const {
        // Trimming comes before measuring so that the line's width leaves out the hanging spaces.
        TrimTrailingSpaces(line);
        Measure(font, line, emptySize);
    }

private:
    // Held by reference, so the font name must outlive the builder.
    const std::string& font;
    float maxWidth, emptySize;
};

struct Attempt {
    std::vector<TextLine> lines;
    Vector2 size;
};

Attempt LayAt(const std::string& font, const std::vector<TextRun>& runs, float fontSize, float scale, Vector2 rect,
              bool wrap) {
    Attempt a;
    Builder builder(font, rect.x, fontSize * scale);
    for (const std::vector<TextRun>& hard : HardLines(runs, scale)) {
        // Without wrapping, or without a width to wrap to, a hard line stays one line and keeps
        // its trailing spaces.
        if (wrap && rect.x > 0) {
            for (TextLine& l : builder.Wrap(hard))
                a.lines.push_back(std::move(l));
        } else {
            TextLine l;
            for (const TextRun& r : hard)
                Append(l, r, r.text);
            Measure(font, l, fontSize * scale);
            a.lines.push_back(std::move(l));
        }
    }
    for (const TextLine& l : a.lines) {
        a.size.x = std::max(a.size.x, l.width);
        a.size.y += l.size * TextMetrics::LINE_SPACING;
    }
    return a;
}

bool Fits(Vector2 size, Vector2 rect) {
    return (rect.x <= 0 || size.x <= rect.x + EPS) && (rect.y <= 0 || size.y <= rect.y + EPS);
}

// Drops code points from the end of the line until it and the ellipsis fit the width.
void Ellipsize(const std::string& font, TextLine& line, float maxWidth, float emptySize) {
    // The style is taken now because the loop may remove every segment.
    TextRun dots = line.segments.empty() ? TextRun{} : line.segments.back();
    if (line.segments.empty()) dots.size = emptySize;
    dots.text = TextLayout::ELLIPSIS;
    const float dotsWidth = Width(font, dots);
    while (!line.segments.empty()) {
        Measure(font, line, emptySize);
        // With unlimited width nothing is dropped and the ellipsis is simply added.
        if (maxWidth <= 0 || line.width + dotsWidth <= maxWidth + EPS) break;
        std::string& t = line.segments.back().text;
        std::vector<std::string> cps = CodePoints(t);
        // Removes a whole code point, so no UTF-8 sequence is split. The list is not empty here,
        // because segments are built from non-empty text and removed once emptied.
        cps.pop_back();
        t.clear();
        for (const std::string& c : cps)
            t += c;
        if (t.empty()) line.segments.pop_back();
    }
    TrimTrailingSpaces(line);
    // Takes the style of the text that is left, so Append joins the ellipsis to that segment.
    if (!line.segments.empty())
        dots = TextRun{TextLayout::ELLIPSIS, line.segments.back().color, line.segments.back().size,
                       line.segments.back().bold};
    Append(line, dots, TextLayout::ELLIPSIS);
    Measure(font, line, emptySize);
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::string& font, const std::vector<TextRun>& runs, float fontSize,
                                    Vector2 rect, const TextFit& fit) {
    TextLayoutResult result;
    if (runs.empty()) return result;
    // A font of 40 with a minimum of 20 gives 0.5. A minimum of zero gives 1, which turns
    // shrinking off, and one above the font size is capped at 1 so text is not enlarged.
    const float minScale =
        fit.minFontSize > 0 && fontSize > 0 ? std::clamp(fit.minFontSize / fontSize, 0.01f, 1.0f) : 1.0f;
    float scale = 1;
    Attempt a = LayAt(font, runs, fontSize, scale, rect, fit.wrap);
    // Every try lays out from scratch, because a smaller size also changes where lines break. With
    // a minimum of 0.5, eleven steps lead to about 0.506 and the twelfth is raised to exactly 0.5.
    while (!Fits(a.size, rect) && scale > minScale) {
        scale = std::max(minScale, scale * SHRINK_STEP);
        a = LayAt(font, runs, fontSize, scale, rect, fit.wrap);
    }
    result.scale = scale;
    if (!Fits(a.size, rect) && fit.ellipsis) {
        const float emptySize = fontSize * scale;
        // Keep the lines that fit the height (at least one); the last one kept ends in the ellipsis.
        size_t keep = a.lines.size();
        if (rect.y > 0) {
            float height = 0;
            keep = 0;
            for (const TextLine& l : a.lines) {
                height += l.size * TextMetrics::LINE_SPACING;
                if (height > rect.y + EPS && keep > 0) break;
                ++keep;
            }
        }
        const bool dropped = keep < a.lines.size();
        a.lines.resize(keep);
        for (size_t i = 0; i < a.lines.size(); ++i) {
            TextLine& l = a.lines[i];
            // A line is cut either for its own width or, as the last one kept, to show that more
            // text followed.
            if ((rect.x > 0 && l.width > rect.x + EPS) || (dropped && i + 1 == a.lines.size()))
                Ellipsize(font, l, rect.x, emptySize);
        }
        result.cut = true;
        // Cutting changed the widths and the number of lines, so the size is summed again.
        a.size = {};
        for (const TextLine& l : a.lines) {
            a.size.x = std::max(a.size.x, l.width);
            a.size.y += l.size * TextMetrics::LINE_SPACING;
        }
    }
    // Can hold even after a cut, for instance when the one line that must be kept is taller than
    // the rect.
    result.overflows = !Fits(a.size, rect);
    result.lines = std::move(a.lines);
    result.size = a.size;
    return result;
}

}  // namespace engine
