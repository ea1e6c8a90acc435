/*
 * Splits marked-up text into runs of uniform style. Parse scans left to right and collects literal
 * characters in a pending buffer; a recognised tag first flushes that buffer under the style in
 * force so far, then changes the style. Colour, size and boldness are tracked separately, so their
 * tags may close in a different order than they opened.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace engine {

namespace {

// Matches the exact lower-case name; on a miss `out` is left untouched.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named table[] = {
        {"white", Color::White()},   {"black", Color::Black()},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    for (const auto& n : table)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// The number must use up the whole string, so "12" parses and "12px" does not.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    Color color;
    float size;
    bool bold;
};

}  // namespace

std::vector<TextRun> RichText::Plain(std::string_view text, Color baseColor, float baseSize, bool baseBold) {
    if (text.empty()) return {};
    return {TextRun{std::string(text), baseColor, baseSize, baseBold}};
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    // The base entries here and in `sizes` stay at the bottom, because an end tag pops a stack
    // just when it holds more than one; back() is therefore valid throughout.
    std::vector<Style> colors{{baseColor, baseSize, baseBold}};
    std::vector<float> sizes{baseSize};
    int boldDepth = baseBold ? 1 : 0;
    std::string pending;

    auto current = [&] { return TextRun{{}, colors.back().color, sizes.back(), boldDepth > 0}; };
    // Has to run before a stack or the bold depth changes, since current() reads their present
    // state. Joining a run to an equal-styled predecessor keeps an empty pair like <b></b> from
    // splitting the text.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r = current();
        r.text = std::move(pending);
        pending.clear();
        if (!runs.empty() && runs.back().color == r.color && runs.back().size == r.size && runs.back().bold == r.bold)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        std::string_view name = tag, value;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = Unquote(tag.substr(eq + 1));
        }
        bool handled = false;
        if (name == "b" && value.empty()) {
            flush();
            ++boldDepth;
            handled = true;
        } else if (name == "/b" && boldDepth > (baseBold ? 1 : 0)) {
            flush();
            --boldDepth;
            handled = true;
        } else if (name == "color") {
            Color c;
            std::string v(value);
            if ((!v.empty() && v[0] == '#' && Color::TryParseHtml(v.c_str(), c)) || NamedColor(value, c)) {
                flush();
                colors.push_back({c, 0, false});
                handled = true;
            }
        } else if (name == "/color" && colors.size() > 1) {
            flush();
            colors.pop_back();
            handled = true;
        } else if (name == "size") {
            float v = 0;
            bool percent = !value.empty() && value.back() == '%';
            if (ParseFloat(percent ? value.substr(0, value.size() - 1) : value, v) && v > 0) {
                flush();
                // A percentage is relative to the enclosing size: with a base of 40, <size=50%>
                // gives 20 and another one nested in it gives 10.
                sizes.push_back(percent ? sizes.back() * v / 100.0f : v);
                handled = true;
            }
        } else if (name == "/size" && sizes.size() > 1) {
            flush();
            sizes.pop_back();
            handled = true;
        }
        // An unknown, malformed or unmatched tag is kept with its brackets, in the current style.
        if (!handled) pending.append(text.substr(i, close - i + 1));
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace engine
