#pragma once
// A card-collection window: the collection id (-1: no collection while it covers
// now; 0: the built-in routine window) and its start and end in whole seconds
// since 1970-01-01 UTC.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace KRV::Collection {

struct CollectionSchedule {
    static constexpr const char* TYPE_NAME = "CollectionSchedule";
    int id = 0;
    int64_t start = 0;
    int64_t end = 0;
    bool operator==(const CollectionSchedule&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const CollectionSchedule& s) {
    j = nlohmann::ordered_json{{"id", s.id}, {"start", s.start}, {"end", s.end}};
}
inline void from_json(const nlohmann::ordered_json& j, CollectionSchedule& s) {
    s.id = j.value("id", 0);
    s.start = j.value("start", int64_t{0});
    s.end = j.value("end", int64_t{0});
}

}  // namespace KRV::Collection
