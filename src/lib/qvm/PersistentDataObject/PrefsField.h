#pragma once
// One saved member of a record: its JSON name and the field it fills. A record
// saved through the preference store lists its members once, in saved order,
//
//     static constexpr auto PrefsFields() {
//         return std::tuple{PrefsField{"name", &Bot::name}, PrefsField{"maxPoint", &Bot::maxPoint}};
//     }
//
// and that one list drives both writing and reading (PrefsCodec.h). Member
// types: std::string, int, int64_t.
#include <string_view>

namespace lib::qvm::PersistentDataObject {

template <typename Owner, typename M>
struct PrefsField {
    std::string_view name;
    M Owner::*member;
};

// Spelled out because not every compiler deduces aggregate templates yet.
template <typename Owner, typename M>
PrefsField(std::string_view, M Owner::*) -> PrefsField<Owner, M>;

template <typename T>
concept PrefsRecord = requires {
    T::PrefsFields();
};

}  // namespace lib::qvm::PersistentDataObject
