#pragma once
// A strict pull reader for the JSON text of one saved value. Reading a saved
// list through a full document (every element an allocated node, every member
// name a string) cost more than the rest of a read put together, so the codecs
// read straight from the text into their values.
//
// It accepts exactly what nlohmann-json's strict parser accepts, with the same
// number types, so entries read the same as when they were parsed into a
// document: an optional UTF-8 byte order mark at the very start, white space of
// space/tab/CR/LF, strings checked for escapes, surrogate pairs and UTF-8,
// numbers by the JSON grammar (an integer too large for 64 bits reads as a
// float, a float too large for a double does not read), and nothing but white
// space after the value (up to a NUL byte, which ends the text). Nesting is
// not limited; skipped values are walked without recursion.
//
// Every call returns false on malformed text; after that the reader is done
// and the value is unreadable.
#include <cstdint>
#include <string>
#include <string_view>

namespace lib::qvm::PersistentDataObject {

// A JSON number as the document parser would keep it.
struct PrefsNumber {
    enum class Type { Unsigned, Integer, Float };  // Integer only for negative integers
    Type type = Type::Unsigned;
    uint64_t u = 0;
    int64_t i = 0;
    double f = 0.0;
};

class PrefsJsonReader {
public:
    explicit PrefsJsonReader(std::string_view text);

    enum class Token { Null, True, False, Number, String, Array, Object, Invalid };
    // The kind of the next value, after white space; consumes nothing.
    Token Peek();

    bool ReadNull();
    bool ReadBool(bool& out);
    bool ReadNumber(PrefsNumber& out);
    bool ReadString(std::string& out);
    // Any one value, checked as strictly as the others.
    bool Skip();

    // Calls `element()` once per element; it must read exactly one value and
    // return whether it could.
    template <typename F>
    bool ReadArray(F&& element) {
        if (!Consume('[')) return false;
        SkipSpace();
        if (TryConsume(']')) return true;
        for (;;) {
            if (!element()) return false;
            SkipSpace();
            if (TryConsume(',')) continue;
            return Consume(']');
        }
    }

    // Calls `member(name)` once per member, in text order (repeated names too);
    // it must read exactly one value. `name` is valid until the next call.
    template <typename F>
    bool ReadObject(F&& member) {
        if (!Consume('{')) return false;
        SkipSpace();
        if (TryConsume('}')) return true;
        for (;;) {
            std::string_view name;
            if (!ReadName(name)) return false;
            if (!member(name)) return false;
            SkipSpace();
            if (TryConsume(',')) continue;
            return Consume('}');
        }
    }

    // True when only white space is left (before a NUL byte, if any).
    bool AtEnd();

private:
    void SkipSpace() {
        while (pos < end && (*pos == ' ' || *pos == '\t' || *pos == '\n' || *pos == '\r'))
            ++pos;
    }
    bool TryConsume(char c) {
        if (pos < end && *pos == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool Consume(char c) {
        SkipSpace();
        return TryConsume(c);
    }
    bool Literal(std::string_view word);
    // A member name and its colon.
    bool ReadName(std::string_view& name);
    // The string at `pos` (on its opening quote); decoded into `out` when given.
    bool ScanString(std::string* out);
    bool ScanNumber(PrefsNumber* out);
    bool SkipScalar();

    const char* pos;
    const char* end;
    std::string nameBuffer;  // member names that hold escapes
};

}  // namespace lib::qvm::PersistentDataObject
