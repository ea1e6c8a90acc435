/*
 * Maps a component to the bit set of UI roles it plays. KindsOf looks the concrete type up in a
 * static hash table; on a miss it runs the chain of dynamic_casts in Classify and stores the
 * answer, zero included.
 */
#include "engine/ui/UiKinds.h"

#include <typeinfo>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SafeArea.h"

namespace engine::detail {

namespace {
// Bits add up along the inheritance chain: an Image is also a Graphic, so it gets 4 | 8 = 12.
uint32_t Classify(const Component* c) {
    uint32_t k = 0;
    if (dynamic_cast<const Canvas*>(c)) k |= KIND_CANVAS;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= KIND_CANVAS_GROUP;
    if (dynamic_cast<const Graphic*>(c)) k |= KIND_GRAPHIC;
    if (dynamic_cast<const Image*>(c)) k |= KIND_IMAGE;
    if (dynamic_cast<const Label*>(c)) k |= KIND_LABEL;
    if (dynamic_cast<const Mask*>(c)) k |= KIND_MASK;
    if (dynamic_cast<const InputField*>(c)) k |= KIND_INPUT_FIELD;
    if (dynamic_cast<const LayoutGroup*>(c)) k |= KIND_LAYOUT_GROUP;
    if (dynamic_cast<const ContentSizeFitter*>(c)) k |= KIND_SIZE_FITTER;
    if (dynamic_cast<const LayoutElement*>(c)) k |= KIND_LAYOUT_ELEMENT;
    if (dynamic_cast<const SafeArea*>(c)) k |= KIND_SAFE_AREA;
    return k;
}
}  // namespace

uint32_t KindsOf(const Component* c) {
    // An open-addressed table keyed by the concrete type's identity; it only ever grows by a few dozen types.
    struct Slot {
        const std::type_info* type = nullptr;
        uint32_t kinds = 0;
    };
    static std::vector<Slot> table(256);
    static size_t used = 0;
    // c must not be null: typeid reads the dynamic type through the pointer.
    const std::type_info* t = &typeid(*c);
    size_t mask = table.size() - 1;
    // The mask acts as a modulo only for a power-of-two size, which starting at 256 and doubling
    // preserves.
    size_t i = (reinterpret_cast<uintptr_t>(t) >> 4) & mask;
    while (table[i].type) {
        if (table[i].type == t) return table[i].kinds;
        i = (i + 1) & mask;
    }
    uint32_t kinds = Classify(c);
    // At most half the slots fill, so a probe meets an empty one and ends. With 256 slots, the
    // 129th type doubles the table to 512.
    if ((used + 1) * 2 > table.size()) {
        std::vector<Slot> old(table.size() * 2);
        old.swap(table);
        mask = table.size() - 1;
        for (const Slot& s : old) {
            if (!s.type) continue;
            size_t j = (reinterpret_cast<uintptr_t>(s.type) >> 4) & mask;
            while (table[j].type)
                j = (j + 1) & mask;
            table[j] = s;
        }
        // The slot found earlier was for the old table size, so probe again.
        i = (reinterpret_cast<uintptr_t>(t) >> 4) & mask;
        while (table[i].type)
            i = (i + 1) & mask;
    }
    table[i] = {t, kinds};
    ++used;
    return kinds;
}

}  // namespace engine::detail
