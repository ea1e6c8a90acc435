#pragma once
// The cast behind the component lookups. A dynamic_cast that fails walks the
// class's bases comparing type names, and lookups mostly try components that
// are not of the type wanted (a screw's Awake asks every object up to its
// level for a GameLayer). Each type looked for remembers the concrete classes
// that failed, so a repeated miss costs a few pointer compares.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine::detail {

// Concrete classes known not to convert to one type: a small open table of
// their type_info addresses; once it is three quarters full, the rest are
// simply asked of dynamic_cast each time.
class CastMisses {
public:
    bool Has(const std::type_info* type) const {
        for (size_t i = Home(type);; i = (i + 1) & (SLOTS - 1)) {
            if (slots[i] == type) return true;
            if (!slots[i]) return false;
        }
    }
    void Add(const std::type_info* type) {
        if (count >= SLOTS * 3 / 4) return;
        size_t i = Home(type);
        while (slots[i] && slots[i] != type)
            i = (i + 1) & (SLOTS - 1);
        if (!slots[i]) ++count;
        slots[i] = type;
    }

private:
    static constexpr size_t SLOTS = 64;
    static size_t Home(const std::type_info* type) {
        auto v = reinterpret_cast<uintptr_t>(type);
        return static_cast<size_t>((v >> 4) ^ (v >> 11)) & (SLOTS - 1);
    }
    const std::type_info* slots[SLOTS] = {};
    size_t count = 0;
};

// dynamic_cast<T*>(object); whether it succeeds depends only on the object's
// concrete class.
template <typename T, typename From>
T* ComponentCast(From* object) {
    if (!object) return nullptr;
    thread_local CastMisses misses;
    const std::type_info* type = &typeid(*object);
    if (misses.Has(type)) return nullptr;
    T* t = dynamic_cast<T*>(object);
    if (!t) misses.Add(type);
    return t;
}

}  // namespace engine::detail
