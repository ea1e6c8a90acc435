/*
 * Converts names by testing for ASCII letters alone, so the result does not depend on the locale
 * and other bytes pass through unchanged.
 */
#include "vexa/core/StringExtension.h"

namespace Vexa {

namespace {
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
char Lower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string StringExtension::PascalCaseToSnakeCase(std::string_view input) {
    std::string spaced;
    for (size_t i = 0; i < input.size(); ++i) {
        // Every capital after the first character gets its own underscore, so a run of them is
        // split: "SDKName" ends up as "s_d_k_name".
        if (i > 0 && IsUpper(input[i])) spaced += '_';
        spaced += input[i];
    }
    for (char& c : spaced)
        c = Lower(c);
    return spaced;
}

std::string StringExtension::PascalCaseToSnakeCaseOptimized(std::string_view input) {
    std::string out;
    // Room for one underscore per two characters; a name with more capitals still works, the
    // string just grows.
    out.reserve(input.size() + input.size() / 2);
    for (size_t i = 0; i < input.size(); ++i) {
        if (i > 0 && IsUpper(input[i])) out += '_';
        out += Lower(input[i]);
    }
    return out;
}

std::string StringExtension::CamelCaseToWords(std::string_view input) {
    std::string out;
    for (size_t i = 0; i < input.size(); ++i) {
        if (i > 0 && IsUpper(input[i])) out += ' ';
        out += input[i];
    }
    // The check keeps an empty input from being indexed.
    if (!out.empty()) out[0] = Upper(out[0]);
    return out;
}

}  // namespace Vexa
