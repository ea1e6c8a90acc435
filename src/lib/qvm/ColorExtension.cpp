/*
 * Turns a text into a colour in steps: a text without '#' is looked up by name and replaced by its
 * hex form, a short hex form is widened, and the result goes to the engine's parser. An unknown
 * name or a text the parser rejects gives Color::Clear().
 */
#include "lib/qvm/ColorExtension.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace lib::qvm {

namespace {
const std::map<std::string, std::string>& Names() {
    static const std::map<std::string, std::string> names{
        {"red", "#FF0000"},       {"cyan", "#00FFFF"},   {"blue", "#0000FF"},    {"darkblue", "#0000A0"},
        {"lightblue", "#ADD8E6"}, {"purple", "#800080"}, {"yellow", "#FFFF00"},  {"lime", "#00FF00"},
        {"fuchsia", "#FF00FF"},   {"white", "#FFFFFF"},  {"silver", "#C0C0C0"},  {"grey", "#808080"},
        {"gray", "#808080"},      {"black", "#000000"},  {"orange", "#FFA500"},  {"brown", "#A52A2A"},
        {"maroon", "#800000"},    {"green", "#008000"},  {"olive", "#808000"},   {"navy", "#000080"},
        {"teal", "#008080"},      {"aqua", "#00FFFF"},   {"magenta", "#FF00FF"},
    };
    return names;
}
}  // namespace

engine::Color ColorExtension::GetColorFromHex(const std::string& code) {
    std::string text = code;
    // Hex digits without '#' are taken for a name as well, so "FF0000" is not found and comes out
    // clear.
    if (!text.empty() && text[0] != '#') {
        std::string lower = text;
        // The table's keys are lower case, so "Teal" and "TEAL" both match. The unsigned char
        // parameter matters because tolower is undefined for negative values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        auto it = Names().find(lower);
        if (it == Names().end()) return engine::Color::Clear();
        text = it->second;
    }
    // The short forms double each digit.
    if (text.size() == 4 || text.size() == 5) {
        // "#1af" becomes "#11aaff", and "#1af8" becomes "#11aaff88".
        std::string longForm = "#";
        for (size_t i = 1; i < text.size(); ++i)
            longForm += std::string(2, text[i]);
        text = longForm;
    }
    engine::Color out;
    if (!engine::Color::TryParseHtml(text.c_str(), out)) return engine::Color::Clear();
    return out;
}

}  // namespace lib::qvm
