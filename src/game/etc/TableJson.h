#pragma once
// Typed reads for the live events' authored tables (assets/data/*.json): a member
// that is absent keeps its default, one of the wrong type fails with a reason that
// names where it stands, so a bad table is turned off with one clear line.
#include <string>
#include <vector>

#include "engine/Json.h"

namespace etc::TableJson {

// The member as T; false (and `error` set) when present with another type.
template <typename T>
bool Member(const engine::Json& j, const char* name, T& out, std::string* error, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    auto v = engine::JsonAs<T>(*it);
    if (!v) {
        if (error) *error = where + " has a bad " + name;
        return false;
    }
    out = *v;
    return true;
}

// Each row of list `name` through `read(row, out, where)`; false on a missing or empty list or a bad row.
template <typename Row, typename Read>
bool ReadRows(const engine::Json& j, const char* name, std::vector<Row>& out, std::string* error, Read read) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array()) {
        if (error) *error = std::string("no list ") + name;
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const engine::Json& row = (*it)[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        if (!row.is_object()) {
            if (error) *error = where + " is not an object";
            return false;
        }
        Row r;
        if (!read(row, r, where)) return false;
        out.push_back(std::move(r));
    }
    if (out.empty()) {
        if (error) *error = std::string("empty list ") + name;
        return false;
    }
    return true;
}

// A list of distinct weekdays 0..6 as a set; false (and `error` set) otherwise. An absent list is empty.
bool Weekdays(const engine::Json& j, const char* name, uint8_t& out, std::string* error);

}  // namespace etc::TableJson
