#pragma once
// A programming error in how an SDK call was made: the message says what was
// wrong and ParamName names the argument at fault (empty when none is).
#include <stdexcept>
#include <string>

namespace Vexa {

class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

}  // namespace Vexa
