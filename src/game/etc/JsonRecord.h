#pragma once
// Reading the game's JSON records: every member is optional and keeps the
// record's own default when it is missing, a member of the wrong type makes the
// whole text unreadable, and a text that does not read leaves the caller's
// value untouched.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/SafeJson.h"

namespace etc {

using RecordJson = nlohmann::ordered_json;

// Sets `field` from member `name` when present; throws on a member of the wrong
// type, and on a whole number that does not fit the field (it would wrap).
template <typename F>
void ReadMember(const RecordJson& j, const char* name, F& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
        // A number past 64 bits reads as a double; turning one outside F into F is undefined.
        auto floatFits = [](double d) {
            return std::isfinite(d) && d > static_cast<double>(std::numeric_limits<F>::min()) - 1.0 &&
                   d < static_cast<double>(std::numeric_limits<F>::max()) + 1.0;
        };
        bool fits = it->is_number_unsigned()  ? std::in_range<F>(it->template get<uint64_t>())
                    : it->is_number_integer() ? std::in_range<F>(it->template get<int64_t>())
                    : it->is_number_float()   ? floatFits(it->template get<double>())
                                              : true;  // get<F> below refuses what is not a number
        if (!fits) throw std::out_of_range(std::string("member '") + name + "' is out of range");
    }
    field = it->template get<F>();
}

// The same, then clamped to [lo, hi]: remote numbers that index tables or
// enter the game's sums stay where the game can use them.
template <typename F>
void ReadMember(const RecordJson& j, const char* name, F& field, F lo, F hi) {
    ReadMember(j, name, field);
    field = std::clamp(field, lo, hi);
}

// Record texts come from the remote values and the saved store; nothing the
// game writes nests this deep.
inline constexpr int MAX_RECORD_NESTING = 64;

// A fresh record read from `text`; false (out untouched, `error` says why) when it does not read.
template <typename T>
bool ParseRecord(const std::string& text, T& out, std::string& error) {
    if (!engine::JsonNestingWithin(text, MAX_RECORD_NESTING)) {
        error = "nested too deep";
        return false;
    }
    RecordJson j = RecordJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    try {
        T fresh{};
        from_json(j, fresh);
        out = std::move(fresh);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// A list of records from a JSON array of objects; an empty text is an empty list.
template <typename T>
bool ParseRecordList(const std::string& text, std::vector<T>& out, std::string& error) {
    if (text.empty()) {
        out.clear();
        return true;
    }
    if (!engine::JsonNestingWithin(text, MAX_RECORD_NESTING)) {
        error = "nested too deep";
        return false;
    }
    RecordJson j = RecordJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        error = "not a JSON array";
        return false;
    }
    std::vector<T> list;
    try {
        for (const auto& item : j) {
            if (!item.is_object()) {
                error = "an entry is not a JSON object";
                return false;
            }
            T fresh{};
            from_json(item, fresh);
            list.push_back(std::move(fresh));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    out = std::move(list);
    return true;
}

template <typename T>
std::string RecordText(const T& record) {
    RecordJson j;
    to_json(j, record);
    return j.dump();
}

}  // namespace etc
