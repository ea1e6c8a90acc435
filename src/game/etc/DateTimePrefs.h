/*
 * Teaches the preferences store to save and load an instant as text, with DateTimeText doing the
 * conversion on both the parsed-JSON and the streaming path. These specialisations must be seen
 * before any code uses the templates with DateTime.
 */
#pragma once
// A persisted instant: a JSON string of its invariant ISO-8601 UTC text.
#include "game/etc/DateTime.h"
#include "lib/qvm/PersistentDataObject/PrefsCodec.h"

namespace lib::qvm::PersistentDataObject {

template <>
struct PrefsTypeName<etc::DateTime> {
    static std::string Get() { return "DateTime"; }
};

template <>
struct PrefsCodec<etc::DateTime> {
    static Json ToJson(const etc::DateTime& v) { return Json(etc::DateTimeText::Format(v)); }
    static bool FromJson(const Json& j, etc::DateTime& out) {
        // Text that is not a string or does not parse returns false with `out` unchanged.
        if (!j.is_string()) return false;
        auto t = etc::DateTimeText::Parse(j.get_ref<const std::string&>());
        if (!t) return false;
        out = *t;
        return true;
    }
    static bool Read(PrefsJsonReader& r, etc::DateTime& out) {
        std::string text;
        // Peeking first keeps a token of another kind from being read as a string.
        if (r.Peek() != PrefsToken::String || !r.ReadString(text)) return false;
        auto t = etc::DateTimeText::Parse(text);
        if (!t) return false;
        out = *t;
        return true;
    }
};

}  // namespace lib::qvm::PersistentDataObject
