#pragma once
// JSON on nlohmann-json without exceptions reaching the caller: a parse
// failure is logged and yields nullopt; typed reads fall back to a default on
// a missing member or a value of another type.
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

using Json = nlohmann::json;

// Parses `text`; on failure logs "JSON: cannot parse <source>: <reason with
// line and column>", stores the reason in `error` when given, and yields nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string_view source = "text", std::string* error = nullptr);

// Loads the asset at `path` (Resources::LoadText) and parses it. A missing
// asset or malformed text is logged and yields nullopt.
std::optional<Json> LoadJson(const std::string& path, std::string* error = nullptr);

// Compact (or indented) text; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const Json& value, int indent = -1);

// The value as T, or nullopt when it holds another type (or does not fit T).
// Integers are not read as bool, nor fractions as integers; records go through
// their from_json, whose failures count as a mismatch.
template <typename T>
std::optional<T> JsonAs(const Json& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            auto v = value.get<uint64_t>();
            if (!std::in_range<T>(v)) return std::nullopt;
            return static_cast<T>(v);
        }
        if (!value.is_number_integer()) return std::nullopt;
        auto v = value.get<int64_t>();
        if (!std::in_range<T>(v)) return std::nullopt;
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return std::nullopt;
        auto v = value.get<double>();
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return std::nullopt;
        return value.get<std::string>();
    } else {
        try {
            return value.get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
}

// The member `key` of an object as T; `defaultValue` when `object` is not an
// object, has no such member, or the member holds another type.
template <typename T>
T JsonGet(const Json& object, const std::string& key, T defaultValue) {
    if (!object.is_object()) return defaultValue;
    auto it = object.find(key);
    if (it == object.end()) return defaultValue;
    auto v = JsonAs<T>(*it);
    return v ? std::move(*v) : std::move(defaultValue);
}

inline std::string JsonGet(const Json& object, const std::string& key, const char* defaultValue) {
    return JsonGet<std::string>(object, key, std::string(defaultValue));
}

}  // namespace engine
