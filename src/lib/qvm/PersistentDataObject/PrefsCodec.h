#pragma once
// How a persisted value is written as JSON and read back. The forms are fixed so
// that entries written by earlier versions of the game read back:
//   int: the decimal number; bool: true/false; text: a JSON string, or null for
//   an absent text; pair of ints: {"Key":k,"Value":v}; list: a JSON array;
//   enum: its number; record: an object with one member per field (the record's
//   own to_json/from_json, members in field order).
// Reading is strict: a value of another JSON type, or an int out of range, does
// not read (the caller then falls back to the default).
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lib::qvm::PersistentDataObject {

using Json = nlohmann::ordered_json;

// The name of a value type, for the warning of an unreadable entry. Records give
// their own through a static `TYPE_NAME`.
template <typename T>
struct PrefsTypeName {
    static std::string Get() {
        if constexpr (requires { T::TYPE_NAME; })
            return T::TYPE_NAME;
        else if constexpr (std::is_enum_v<T>)
            return "enum";
        else
            return "record";
    }
};
template <>
struct PrefsTypeName<int> {
    static std::string Get() { return "int"; }
};
template <>
struct PrefsTypeName<bool> {
    static std::string Get() { return "bool"; }
};
template <>
struct PrefsTypeName<std::string> {
    static std::string Get() { return "string"; }
};
template <typename T>
struct PrefsTypeName<std::optional<T>> {
    static std::string Get() { return PrefsTypeName<T>::Get(); }
};
template <typename T>
struct PrefsTypeName<std::vector<T>> {
    static std::string Get() { return "List<" + PrefsTypeName<T>::Get() + ">"; }
};
template <>
struct PrefsTypeName<std::pair<int, int>> {
    static std::string Get() { return "KeyValuePair<int, int>"; }
};

// Generic form: enums as their number, records through ADL to_json/from_json.
template <typename T>
struct PrefsCodec {
    static Json ToJson(const T& v) {
        if constexpr (std::is_enum_v<T>)
            return Json(static_cast<std::underlying_type_t<T>>(v));
        else
            return Json(v);
    }
    static bool FromJson(const Json& j, T& out) {
        if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if (!j.is_number_integer()) return false;
            int64_t n = j.get<int64_t>();
            if (n < std::numeric_limits<U>::min() || n > std::numeric_limits<U>::max()) return false;
            out = static_cast<T>(n);
            return true;
        } else {
            if (!j.is_object()) return false;
            try {
                out = j.get<T>();
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        }
    }
};

template <>
struct PrefsCodec<int> {
    static Json ToJson(int v) { return Json(v); }
    static bool FromJson(const Json& j, int& out) {
        if (!j.is_number_integer()) return false;
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        int64_t n = j.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
};

template <>
struct PrefsCodec<bool> {
    static Json ToJson(bool v) { return Json(v); }
    static bool FromJson(const Json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};

template <>
struct PrefsCodec<std::string> {
    static Json ToJson(const std::string& v) { return Json(v); }
    static bool FromJson(const Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};

// Texts, lists and records that may be absent: JSON null.
template <typename T>
struct PrefsCodec<std::optional<T>> {
    static Json ToJson(const std::optional<T>& v) { return v ? PrefsCodec<T>::ToJson(*v) : Json(nullptr); }
    static bool FromJson(const Json& j, std::optional<T>& out) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T v{};
        if (!PrefsCodec<T>::FromJson(j, v)) return false;
        out = std::move(v);
        return true;
    }
};

// A list that cannot be absent reads JSON null as an empty list, so no caller has
// to guard against a missing list.
template <typename T>
struct PrefsCodec<std::vector<T>> {
    static Json ToJson(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(PrefsCodec<T>::ToJson(e));
        return a;
    }
    static bool FromJson(const Json& j, std::vector<T>& out) {
        out.clear();
        if (j.is_null()) return true;
        if (!j.is_array()) return false;
        out.reserve(j.size());
        for (const auto& e : j) {
            T v{};
            if (!PrefsCodec<T>::FromJson(e, v)) return false;
            out.push_back(std::move(v));
        }
        return true;
    }
};

template <>
struct PrefsCodec<std::pair<int, int>> {
    static Json ToJson(const std::pair<int, int>& v) {
        Json j = Json::object();
        j["Key"] = v.first;
        j["Value"] = v.second;
        return j;
    }
    static bool FromJson(const Json& j, std::pair<int, int>& out) {
        if (!j.is_object()) return false;
        auto k = j.find("Key");
        auto v = j.find("Value");
        int key = 0, value = 0;
        if (k != j.end() && !PrefsCodec<int>::FromJson(*k, key)) return false;
        if (v != j.end() && !PrefsCodec<int>::FromJson(*v, value)) return false;
        out = {key, value};
        return true;
    }
};

}  // namespace lib::qvm::PersistentDataObject
