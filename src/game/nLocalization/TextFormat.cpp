/*
 * Fills placeholders in one left-to-right pass and picks plural forms by language. For a choice,
 * Format reads the count at the start of the value, asks PluralForm for an index and appends that
 * form. Inserted values are not scanned again, so braces inside a value come out as they are.
 */
#include "game/nLocalization/TextFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace nLocalization {

namespace {

enum class Rule { OneOther, ZeroOneOther, Slavic, PolishSlavic, None };

// Names are matched exactly, case included.
Rule RuleOf(const std::string& language) {
    if (language == "French") return Rule::ZeroOneOther;
    if (language == "Russian") return Rule::Slavic;
    if (language == "Polish") return Rule::PolishSlavic;
    if (language == "Japanese") return Rule::None;
    return Rule::OneOther;
}

// The count a value starts with ("5+" counts as 5); false when it has none.
bool CountOf(const std::string& value, long long& n) {
    size_t i = 0;
    bool negative = i < value.size() && value[i] == '-';
    if (negative) ++i;
    if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i]))) return false;
    n = 0;
    // Stops at the first non-digit, so "3.5" counts as 3; the cap at each step keeps long digit
    // runs from overflowing.
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        n = std::min(n * 10 + (value[i] - '0'), 1'000'000'000'000LL);
    if (negative) n = -n;
    return true;
}

}  // namespace

char TextFormat::DecimalMark(const std::string& language) {
    return language == "English" || language == "Japanese" ? '.' : ',';
}

std::string TextFormat::Number(double value, const std::string& language) {
    std::string text = fmt::format("{:g}", value);
    std::replace(text.begin(), text.end(), '.', DecimalMark(language));
    return text;
}

int TextFormat::PluralForms(const std::string& language) {
    switch (RuleOf(language)) {
        case Rule::Slavic:
        case Rule::PolishSlavic:
            return 3;
        case Rule::None:
            return 1;
        default:
            return 2;
    }
}

int TextFormat::PluralForm(const std::string& language, long long n) {
    if (n < 0) n = -n;
    const long long last = n % 10, lastTwo = n % 100;
    // The teens are left out: 22 is few, 12 is not.
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    switch (RuleOf(language)) {
        case Rule::ZeroOneOther:
            return n <= 1 ? 0 : 1;
        // In Russian 21 takes form 0, 3 takes form 1, and 5 or 11 take form 2. Polish keeps form 0
        // for 1 alone, so there 21 takes form 2.
        case Rule::Slavic:
            return last == 1 && lastTwo != 11 ? 0 : few ? 1 : 2;
        case Rule::PolishSlavic:
            return n == 1 ? 0 : few ? 1 : 2;
        case Rule::None:
            return 0;
        default:
            return n == 1 ? 0 : 1;
    }
}

std::string TextFormat::Format(const std::string& text, const std::vector<std::string>& values,
                               const std::string& language) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}".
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
            // {digits} or {digits:forms} only; anything else from this brace on is literal text.
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false, tooLong = false;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                // Six digits are the limit. On longer runs the unsigned index may wrap, but
                // tooLong already rules the placeholder out.
                if (j - i > 6) tooLong = true;
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            const bool known = digits && !tooLong && index < values.size();
            if (known && j < text.size() && text[j] == '}') {
                out += values[index];
                i = j + 1;
                continue;
            }
            // Zero stands for "not a choice"; a real match lies past j, so it cannot be zero.
            const size_t close = known && j < text.size() && text[j] == ':' ? text.find_first_of("{}", j + 1) : 0;
            if (close != 0 && close != std::string::npos && text[close] == '}') {
                std::vector<std::string> forms;
                // Even "{0:}" yields one empty form, so forms is never empty and size() - 1 below
                // cannot wrap.
                for (size_t from = j + 1;;) {
                    const size_t bar = text.find('|', from);
                    if (bar == std::string::npos || bar > close) {
                        forms.push_back(text.substr(from, close - from));
                        break;
                    }
                    forms.push_back(text.substr(from, bar - from));
                    from = bar + 1;
                }
                long long n = 0;
                const int form = CountOf(values[index], n) ? PluralForm(language, n) : PluralForms(language) - 1;
                // With Russian and the count 5, form 2 is asked for; a text with two forms gives
                // index 1.
                out += forms[std::min(static_cast<size_t>(form), forms.size() - 1)];
                i = close + 1;
                continue;
            }
        }
        // A rejected brace is copied alone and scanning resumes right after it, so a placeholder
        // further on still works.
        out += c;
        ++i;
    }
    return out;
}

}  // namespace nLocalization
