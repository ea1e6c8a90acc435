#pragma once
// Our own table of type names for log lines and settings paths; C++ has no
// reflection to give them. A type enters the table with VEXA_TYPE_NAME, at
// global scope, right after its declaration:
//
//   VEXA_TYPE_NAME(Vexa::IAntiCheat, "Vexa", "IAntiCheat")
//
// Using a type that has not been entered is a compile error, so a missing name
// can never show up as an empty string in a log line.
#include <string>
#include <string_view>

namespace Vexa {

template <typename T>
struct TypeNameOf;  // specialised by VEXA_TYPE_NAME

// The bare name ("IAntiCheat").
template <typename T>
std::string ShortName() {
    return std::string(TypeNameOf<T>::shortName);
}

// The namespace-qualified name ("Vexa.IAntiCheat").
template <typename T>
std::string FullName() {
    std::string out(TypeNameOf<T>::nameSpace);
    if (!out.empty()) out += '.';
    out += TypeNameOf<T>::shortName;
    return out;
}

}  // namespace Vexa

#define VEXA_TYPE_NAME(Type, Namespace, Short)                   \
    template <>                                                  \
    struct Vexa::TypeNameOf<Type> {                              \
        static constexpr std::string_view nameSpace = Namespace; \
        static constexpr std::string_view shortName = Short;     \
    };
