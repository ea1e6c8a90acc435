#pragma once
// Lets a destroyed object count as absent.
#include "engine/Ref.h"

namespace Vexa {

template <typename T>
T* OrNull(const engine::Ref<T>& object) {
    return object.Get();
}

}  // namespace Vexa
