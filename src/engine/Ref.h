#pragma once
// Weak, generation-checked handle. Reads as null once the object is destroyed,
// so it is safe to keep across frames where a raw pointer is not.
#include <cstddef>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            index = p->SlotIndex();
            generation = p->SlotGeneration();
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(detail::LookUpObject(index, generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { index = generation = 0; }

private:
    uint32_t index = 0;
    uint32_t generation = 0;
};

}  // namespace engine
