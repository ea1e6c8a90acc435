#pragma once
// The address of one card (set and card index) with a count whose meaning
// depends on the list holding it: copies owned, new/seen (1/2) in the view list,
// the remaining draw weight in the pool. JSON members are the field names.
#include <tuple>

#include "lib/qvm/PersistentDataObject/PrefsField.h"

namespace KRV::Collection {

struct CollectionCardLog {
    static constexpr const char* TYPE_NAME = "CollectionCardLog";
    int setIdx = 0;
    int cardIdx = 0;
    int pooling = 0;
    bool operator==(const CollectionCardLog&) const = default;

    // The saved members, in saved order.
    static constexpr auto PrefsFields() {
        using lib::qvm::PersistentDataObject::PrefsField;
        return std::tuple{PrefsField{"setIdx", &CollectionCardLog::setIdx},
                          PrefsField{"cardIdx", &CollectionCardLog::cardIdx},
                          PrefsField{"pooling", &CollectionCardLog::pooling}};
    }
};

}  // namespace KRV::Collection
