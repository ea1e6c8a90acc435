#pragma once
// The short name of a type ("RemoteConfigControl" for lib::qvm::RemoteConfigControl),
// which names the data asset of a single-asset type.
#include <string>
#include <typeinfo>

namespace lib::qvm {

std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace lib::qvm
