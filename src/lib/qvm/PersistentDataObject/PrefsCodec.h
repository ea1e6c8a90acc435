#pragma once
// How a persisted value is written as JSON and read back. The forms are fixed so
// that entries written by earlier versions of the game read back:
//   int: the decimal number; bool: true/false; text: a JSON string, or null for
//   an absent text; pair of ints: {"Key":k,"Value":v}; list: a JSON array;
//   enum: its number; record: an object with one member per field, in the
//   order of the record's PrefsFields() (PrefsField.h).
// Reading is strict: a value of another JSON type, or an int out of range, does
// not read (the caller then falls back to the default). Record members read as
// leniently as they always have (see PrefsMember).
//
// Each codec reads two ways with the same result: Read, straight from the text
// (what a saved value's read uses, PrefsJsonReader.h), and FromJson, from a
// parsed document.
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/qvm/PersistentDataObject/PrefsField.h"
#include "lib/qvm/PersistentDataObject/PrefsJsonReader.h"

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

using PrefsToken = PrefsJsonReader::Token;

// An integer number that fits I exactly; fractions, and integers out of range, do not.
template <typename I>
bool PrefsIntegerInRange(const PrefsNumber& n, I& out) {
    if (n.type == PrefsNumber::Type::Unsigned && std::in_range<I>(n.u)) {
        out = static_cast<I>(n.u);
        return true;
    }
    if (n.type == PrefsNumber::Type::Integer && std::in_range<I>(n.i)) {
        out = static_cast<I>(n.i);
        return true;
    }
    return false;
}
template <typename I>
bool PrefsIntegerInRange(const Json& j, I& out) {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (!std::in_range<I>(u)) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    int64_t n = j.get<int64_t>();
    if (!std::in_range<I>(n)) return false;
    out = static_cast<I>(n);
    return true;
}

// A fraction towards zero; beyond I's range (where a plain cast is undefined)
// the smallest I.
template <typename I>
I PrefsTruncate(double d) {
    constexpr double LOWEST = static_cast<double>(std::numeric_limits<I>::min());  // -2^31 or -2^63, exact
    if (d >= LOWEST && d < -LOWEST) return static_cast<I>(d);
    return std::numeric_limits<I>::min();
}

// How a record member reads: as the document's typed getter has always read
// saved records, which is laxer than a saved value of its own. A text member
// must be a string. An int member takes any number (a fraction truncated, an
// integer out of range wrapped, a float out of range the smallest int) or a
// bool; an int64_t member any number but no bool, since int64_t is the
// document's own integer type, whose getter refuses bools.
template <typename M>
struct PrefsMember;

template <>
struct PrefsMember<std::string> {
    static Json ToJson(const std::string& v) { return Json(v); }
    static bool FromJson(const Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    }
    // False for malformed text; `typed` false when the value is of another type
    // (it is then skipped).
    static bool Read(PrefsJsonReader& r, std::string& out, bool& typed) {
        typed = r.Peek() == PrefsToken::String;
        return typed ? r.ReadString(out) : r.Skip();
    }
};

template <typename I>
requires(std::is_same_v<I, int> || std::is_same_v<I, int64_t>) struct PrefsMember<I> {
    static constexpr bool TAKES_BOOL = std::is_same_v<I, int>;
    static Json ToJson(I v) { return Json(v); }
    static bool FromJson(const Json& j, I& out) {
        if (j.is_number_float()) {
            out = PrefsTruncate<I>(j.get<double>());
            return true;
        }
        try {
            out = j.get<I>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    static bool Read(PrefsJsonReader& r, I& out, bool& typed) {
        PrefsToken t = r.Peek();
        if (t == PrefsToken::Number) {
            PrefsNumber n;
            if (!r.ReadNumber(n)) return false;
            typed = true;
            if (n.type == PrefsNumber::Type::Unsigned)
                out = static_cast<I>(n.u);
            else if (n.type == PrefsNumber::Type::Integer)
                out = static_cast<I>(n.i);
            else
                out = PrefsTruncate<I>(n.f);
            return true;
        }
        if (TAKES_BOOL && (t == PrefsToken::True || t == PrefsToken::False)) {
            bool b = false;
            if (!r.ReadBool(b)) return false;
            typed = true;
            out = b;
            return true;
        }
        typed = false;
        return r.Skip();
    }
};

// Enums as their number. Any other value type needs a codec of its own.
template <typename T>
struct PrefsCodec {
    static_assert(std::is_enum_v<T>, "a saved record lists its members in PrefsFields() (PrefsField.h)");
    using U = std::underlying_type_t<T>;
    static Json ToJson(const T& v) { return Json(static_cast<U>(v)); }
    static bool FromJson(const Json& j, T& out) {
        U n{};
        if (!PrefsIntegerInRange(j, n)) return false;
        out = static_cast<T>(n);
        return true;
    }
    static bool Read(PrefsJsonReader& r, T& out) {
        PrefsNumber n;
        U v{};
        if (r.Peek() != PrefsToken::Number || !r.ReadNumber(n) || !PrefsIntegerInRange(n, v)) return false;
        out = static_cast<T>(v);
        return true;
    }
};

// Records, from their one list of members. A member missing from the text
// keeps the record's default; a member named twice takes the later value; an
// unknown member is skipped.
template <PrefsRecord T>
struct PrefsCodec<T> {
    static constexpr auto FIELDS = T::PrefsFields();
    static constexpr size_t FIELD_COUNT = std::tuple_size_v<decltype(FIELDS)>;

    static Json ToJson(const T& v) {
        Json j = Json::object();
        std::apply(
            [&]<typename... M>(const PrefsField<T, M>&... f) {
                ((j[std::string(f.name)] = PrefsMember<M>::ToJson(v.*f.member)), ...);
            },
            FIELDS);
        return j;
    }

    static bool FromJson(const Json& j, T& out) {
        if (!j.is_object()) return false;
        out = T{};
        return std::apply(
            [&]<typename... M>(const PrefsField<T, M>&... f) {
                auto one = [&]<typename N>(const PrefsField<T, N>& field) {
                    auto it = j.find(std::string(field.name));
                    return it == j.end() || PrefsMember<N>::FromJson(*it, out.*field.member);
                };
                return (one(f) && ...);
            },
            FIELDS);
    }

    static bool Read(PrefsJsonReader& r, T& out) {
        if (r.Peek() != PrefsToken::Object) return false;
        out = T{};
        std::array<bool, FIELD_COUNT> wrongType{};
        size_t expected = 0;  // members come in saved order: try the next one first
        bool ok = r.ReadObject([&](std::string_view name) {
            size_t k = expected < FIELD_COUNT && NAMES[expected] == name ? expected : FindName(name);
            if (k == FIELD_COUNT) return r.Skip();
            expected = k + 1;
            bool typed = false;
            bool read = ReadField(r, k, out, typed, std::make_index_sequence<FIELD_COUNT>{});
            wrongType[k] = !typed;
            return read;
        });
        if (!ok) return false;
        for (bool wrong : wrongType)
            if (wrong) return false;
        return true;
    }

private:
    static constexpr auto NAMES =
        std::apply([](const auto&... f) { return std::array<std::string_view, FIELD_COUNT>{f.name...}; }, FIELDS);

    static size_t FindName(std::string_view name) {
        for (size_t k = 0; k < FIELD_COUNT; ++k)
            if (NAMES[k] == name) return k;
        return FIELD_COUNT;
    }

    // Reads member `k` of the list.
    template <size_t... I>
    static bool ReadField(PrefsJsonReader& r, size_t k, T& out, bool& typed, std::index_sequence<I...>) {
        bool ok = false;
        auto one = [&]<size_t K>(std::integral_constant<size_t, K>) {
            if (k != K) return false;
            auto& member = out.*std::get<K>(FIELDS).member;
            ok = PrefsMember<std::remove_cvref_t<decltype(member)>>::Read(r, member, typed);
            return true;
        };
        (one(std::integral_constant<size_t, I>{}) || ...);
        return ok;
    }
};

template <>
struct PrefsCodec<int> {
    static Json ToJson(int v) { return Json(v); }
    static bool FromJson(const Json& j, int& out) { return PrefsIntegerInRange(j, out); }
    static bool Read(PrefsJsonReader& r, int& out) {
        PrefsNumber n;
        return r.Peek() == PrefsToken::Number && r.ReadNumber(n) && PrefsIntegerInRange(n, out);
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
    static bool Read(PrefsJsonReader& r, bool& out) { return r.ReadBool(out); }
};

template <>
struct PrefsCodec<std::string> {
    static Json ToJson(const std::string& v) { return Json(v); }
    static bool FromJson(const Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    static bool Read(PrefsJsonReader& r, std::string& out) {
        return r.Peek() == PrefsToken::String && r.ReadString(out);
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
    static bool Read(PrefsJsonReader& r, std::optional<T>& out) {
        if (r.Peek() == PrefsToken::Null) {
            out.reset();
            return r.ReadNull();
        }
        T v{};
        if (!PrefsCodec<T>::Read(r, v)) return false;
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
        a.get_ref<Json::array_t&>().reserve(v.size());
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
    static bool Read(PrefsJsonReader& r, std::vector<T>& out) {
        out.clear();
        switch (r.Peek()) {
            case PrefsToken::Null:
                return r.ReadNull();
            case PrefsToken::Array:
                return r.ReadArray([&] {
                    T v{};
                    if (!PrefsCodec<T>::Read(r, v)) return false;
                    out.push_back(std::move(v));
                    return true;
                });
            default:
                return false;
        }
    }
};

// Missing members read as 0; a member named twice takes the later value.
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
    static bool Read(PrefsJsonReader& r, std::pair<int, int>& out) {
        if (r.Peek() != PrefsToken::Object) return false;
        int key = 0, value = 0;
        bool keyOk = true, valueOk = true;
        auto member = [&](int& target, bool& typed) {
            PrefsToken t = r.Peek();
            PrefsNumber n;
            if (t != PrefsToken::Number) {
                typed = false;
                return r.Skip();
            }
            if (!r.ReadNumber(n)) return false;
            typed = PrefsIntegerInRange(n, target);
            return true;
        };
        bool ok = r.ReadObject([&](std::string_view name) {
            if (name == "Key") return member(key, keyOk);
            if (name == "Value") return member(value, valueOk);
            return r.Skip();
        });
        if (!ok || !keyOk || !valueOk) return false;
        out = {key, value};
        return true;
    }
};

}  // namespace lib::qvm::PersistentDataObject
