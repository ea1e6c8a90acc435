#pragma once
// Base of everything that lives in the runtime's object table. Each object has
// a slot and a generation, so a Ref to it can tell when it has gone.
#include <cstdint>
#include <string>

namespace engine {

class Runtime;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint32_t SlotIndex() const { return slotIndex; }
    uint32_t SlotGeneration() const { return slotGeneration; }
    // Marked by Destroy; the object still answers until the end of the frame.
    bool IsDestroying() const { return destroying; }
    virtual std::string DebugName() const = 0;

private:
    friend class Runtime;
    uint32_t slotIndex = 0;
    uint32_t slotGeneration = 0;
    size_t orderIndex = 0;  // place in the runtime's creation-order list
    bool destroying = false;
};

namespace detail {
Object* LookUpObject(uint32_t index, uint32_t generation);
}

}  // namespace engine
