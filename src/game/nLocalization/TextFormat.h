#pragma once
// Puts values into a translated text: {0} is the first value, {1} the second...
// and "{{" / "}}" stand for single braces, as the sheets are written. It never
// fails: a placeholder without a value and any stray or unmatched brace are
// shown as written, so a slip in a sheet shows up on screen, not as a crash.
#include <string>
#include <vector>

namespace nLocalization {

class TextFormat {
public:
    static std::string Format(const std::string& text, const std::vector<std::string>& values);
};

}  // namespace nLocalization
