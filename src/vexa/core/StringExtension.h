#pragma once
// Name conversions for user properties and debugger titles.
#include <string>
#include <string_view>

namespace Vexa {

class StringExtension {
public:
    // "MaxBidfloorSuper" -> "max_bidfloor_super": an underscore before every
    // A-Z that is not the first character, then all lower case.
    static std::string PascalCaseToSnakeCase(std::string_view input);
    // The same result, built character by character.
    static std::string PascalCaseToSnakeCaseOptimized(std::string_view input);
    // "AdMaxDebugger" -> "Ad Max Debugger"; the first character upper-cased.
    static std::string CamelCaseToWords(std::string_view input);

    // Of an enum value's name; the enum needs a ToString(value) beside it.
    template <typename E>
    static std::string EnumToSnakeCase(E value) {
        return PascalCaseToSnakeCase(ToString(value));
    }
};

}  // namespace Vexa
