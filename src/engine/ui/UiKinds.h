#pragma once
// What UI roles a component plays, found without a dynamic_cast per question:
// the answer is worked out once per concrete type and kept. The walks that
// run every frame (layout, drawing, raycasts) ask this for every component.
#include <cstdint>

#include "engine/GameObject.h"

namespace engine::detail {

enum UiKind : uint32_t {
    KIND_CANVAS = 1u << 0,
    KIND_CANVAS_GROUP = 1u << 1,
    KIND_GRAPHIC = 1u << 2,
    KIND_IMAGE = 1u << 3,
    KIND_LABEL = 1u << 4,
    KIND_MASK = 1u << 5,
    KIND_INPUT_FIELD = 1u << 6,
    KIND_LAYOUT_GROUP = 1u << 7,
    KIND_SIZE_FITTER = 1u << 8,
    KIND_LAYOUT_ELEMENT = 1u << 9,
    KIND_SAFE_AREA = 1u << 10,
};

uint32_t KindsOf(const Component* c);

// The first component of `go` with the kind, as T (T must be that kind's class or a base of it).
template <typename T>
T* FindKind(const GameObject* go, uint32_t kind) {
    for (auto& c : go->Components())
        if (KindsOf(c.get()) & kind) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine::detail
