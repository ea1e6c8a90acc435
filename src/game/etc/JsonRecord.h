#pragma once
// Reading the game's JSON records: every member is optional and keeps the
// record's own default when it is missing, a member of the wrong type makes the
// whole text unreadable, and a text that does not read leaves the caller's
// value untouched.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace etc {

using RecordJson = nlohmann::ordered_json;

// Sets `field` from member `name` when present; throws on a member of the wrong type.
template <typename F>
void ReadMember(const RecordJson& j, const char* name, F& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    field = it->template get<F>();
}

// A fresh record read from `text`; false (out untouched, `error` says why) when it does not read.
template <typename T>
bool ParseRecord(const std::string& text, T& out, std::string& error) {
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
