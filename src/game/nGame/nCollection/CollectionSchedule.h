#pragma once
// A card-collection window: the collection id (-1: no collection while it covers
// now; 0: the built-in routine window) and its start and end in whole seconds
// since 1970-01-01 UTC.
#include <cstdint>
#include <tuple>

#include "lib/qvm/PersistentDataObject/PrefsField.h"

namespace KRV::Collection {

struct CollectionSchedule {
    static constexpr const char* TYPE_NAME = "CollectionSchedule";
    int id = 0;
    int64_t start = 0;
    int64_t end = 0;
    bool operator==(const CollectionSchedule&) const = default;

    // The saved members, in saved order.
    static constexpr auto PrefsFields() {
        using lib::qvm::PersistentDataObject::PrefsField;
        return std::tuple{PrefsField{"id", &CollectionSchedule::id}, PrefsField{"start", &CollectionSchedule::start},
                          PrefsField{"end", &CollectionSchedule::end}};
    }
};

}  // namespace KRV::Collection
