#pragma once
// The address of one card (set and card index) with a count whose meaning
// depends on the list holding it: copies owned, new/seen (1/2) in the view list,
// the remaining draw weight in the pool. JSON members are the field names.
#include <nlohmann/json.hpp>

namespace KRV::Collection {

struct CollectionCardLog {
    static constexpr const char* TYPE_NAME = "CollectionCardLog";
    int setIdx = 0;
    int cardIdx = 0;
    int pooling = 0;
    bool operator==(const CollectionCardLog&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const CollectionCardLog& c) {
    j = nlohmann::ordered_json{{"setIdx", c.setIdx}, {"cardIdx", c.cardIdx}, {"pooling", c.pooling}};
}
inline void from_json(const nlohmann::ordered_json& j, CollectionCardLog& c) {
    c.setIdx = j.value("setIdx", 0);
    c.cardIdx = j.value("cardIdx", 0);
    c.pooling = j.value("pooling", 0);
}

}  // namespace KRV::Collection
