/*
 * Turns a type's runtime name into its bare class name, falling back to the raw type.name() when
 * demangling fails.
 */
#include "lib/qvm/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lib::qvm {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer comes from malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then the namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
    // Template arguments must be gone by now: in a::Box<b::Item> the last "::" would otherwise lie
    // inside them.
    if (auto sep = full.rfind("::"); sep != std::string::npos) full.erase(0, sep + 2);
    return full;
}

}  // namespace lib::qvm
