#include "game/nLocalization/TextFormat.h"

#include <cctype>

namespace nLocalization {

std::string TextFormat::Format(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            // {digits} only; anything else from this brace on is literal text.
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false, tooLong = false;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                if (j - i > 6) tooLong = true;
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && !tooLong && j < text.size() && text[j] == '}' && index < values.size()) {
                out += values[index];
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace nLocalization
