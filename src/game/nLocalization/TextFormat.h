#pragma once
// Puts values into a translated text: {0} is the first value, {1} the second...
// and "{{" / "}}" stand for single braces, as the sheets are written. It never
// fails: a placeholder without a value and any stray or unmatched brace are
// shown as written, so a slip in a sheet shows up on screen, not as a crash.
//
// {0:level|levels} is the word that goes with the count in value 0, chosen by
// the language's plural rule: two forms (one, other) in most languages, three
// in Russian and Polish (one, few, many), one in Japanese. A value that does not
// start with a whole number takes the last form; a text short of forms takes its
// last one.
#include <string>
#include <vector>

namespace nLocalization {

class TextFormat {
public:
    static std::string Format(const std::string& text, const std::vector<std::string>& values,
                              const std::string& language = "English");

    // How many forms a choice has in the language (an unknown language counts as English).
    static int PluralForms(const std::string& language);
    // Which of them goes with the count n.
    static int PluralForm(const std::string& language, long long n);

    // A number as the language writes it: up to six significant digits, with its decimal mark
    // ("0.5" in English and Japanese, "0,5" in the others).
    static std::string Number(double value, const std::string& language);
    static char DecimalMark(const std::string& language);
};

}  // namespace nLocalization
