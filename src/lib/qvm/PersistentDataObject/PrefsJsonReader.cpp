/*
 * Parses JSON by moving one cursor, `pos`, through the caller's text towards `end`; the text is
 * not copied and must outlive the reader. The public calls skip white space and then hand over to
 * the Scan functions, which expect `pos` on the first character of the token. A Scan function
 * given nullptr checks the text just as strictly but stores nothing, which is how Skip walks past
 * values. A failed scan can leave `pos` in the middle of a token, so a failed read cannot be
 * retried as another type.
 */
#include "lib/qvm/PersistentDataObject/PrefsJsonReader.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lib::qvm::PersistentDataObject {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the shortest of the four UTF-8 lengths that holds `cp`: U+20AC falls in the three-byte
// branch and gives E2 82 AC. ScanString has already joined surrogate pairs and refused lone
// halves, so no surrogate arrives here and the largest value is U+10FFFF.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at `p` (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
    // The bounds test comes before the byte is read, so a sequence cut off by the end of the text
    // gives 0 instead of a read past it.
    auto in = [&](size_t k, unsigned char lo, unsigned char hi) { return p + k < end && p[k] >= lo && p[k] <= hi; };
    unsigned char c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    // The narrower second-byte ranges carry the rules: after E0 anything below A0 would be
    // overlong, after ED anything above 9F would be a surrogate, after F0 anything below 90 would
    // be overlong, and after F4 anything above 8F would pass U+10FFFF.
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C library's reading, as the document parser does it (with the locale's
// decimal point): from_chars reports underflow and overflow alike as out of
// range, but only overflow makes the text unreadable.
double StrtodLikeDocumentParser(const char* begin, const char* stop) {
    // strtod needs a terminated string, which a slice of the text is not, hence the copy. Overflow
    // comes back as infinity, which ScanNumber refuses; underflow comes back as zero or a tiny
    // value, which it accepts.
    std::string token(begin, stop);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : token)
        if (c == '.') c = point;
    return std::strtod(token.c_str(), nullptr);
}

}  // namespace

PrefsJsonReader::PrefsJsonReader(std::string_view text) : pos(text.data()), end(text.data() + text.size()) {
    // The mark is skipped only here; anywhere else Peek reports its bytes as Invalid.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos += 3;
}

// Judges by the first character alone: a text starting with `t` is reported as True even if it
// goes on as `tx`, and the read that follows finds the error.
PrefsJsonReader::Token PrefsJsonReader::Peek() {
    SkipSpace();
    if (pos == end) return Token::Invalid;
    switch (*pos) {
        case 'n':
            return Token::Null;
        case 't':
            return Token::True;
        case 'f':
            return Token::False;
        case '"':
            return Token::String;
        case '[':
            return Token::Array;
        case '{':
            return Token::Object;
        case '-':
            return Token::Number;
        default:
            return IsDigit(*pos) ? Token::Number : Token::Invalid;
    }
}

// On a mismatch `pos` has moved past white space only, which lets ReadBool try a second word. What
// follows the word is not checked here: in `[nullx]` the `x` fails when ReadArray looks for a
// comma or bracket.
bool PrefsJsonReader::Literal(std::string_view word) {
    SkipSpace();
    if (static_cast<size_t>(end - pos) < word.size() || std::memcmp(pos, word.data(), word.size()) != 0) return false;
    pos += word.size();
    return true;
}

bool PrefsJsonReader::ReadNull() {
    return Literal("null");
}

bool PrefsJsonReader::ReadBool(bool& out) {
    if (Literal("true")) {
        out = true;
        return true;
    }
    if (Literal("false")) {
        out = false;
        return true;
    }
    return false;
}

bool PrefsJsonReader::ReadNumber(PrefsNumber& out) {
    SkipSpace();
    return ScanNumber(&out);
}

bool PrefsJsonReader::ReadString(std::string& out) {
    // ScanString appends, so old content has to go first. After a failure `out` may hold the part
    // decoded so far.
    out.clear();
    SkipSpace();
    return ScanString(&out);
}

// The name is a view either into the text or into `nameBuffer`. A later name that needs decoding
// overwrites that buffer, even one inside a nested or skipped object, so a member callback must
// finish with its name before it reads the value.
bool PrefsJsonReader::ReadName(std::string_view& name) {
    SkipSpace();
    if (pos == end || *pos != '"') return false;
    // Names are plain ASCII almost always: take them from the text as they are.
    const char* start = pos + 1;
    const char* p = start;
    while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
           static_cast<unsigned char>(*p) < 0x80)
        ++p;
    if (p < end && *p == '"') {
        name = std::string_view(start, static_cast<size_t>(p - start));
        pos = p + 1;
    } else {
        // Reached for escapes, non-ASCII bytes and malformed names. `pos` is still on the opening
        // quote because the fast path advanced only `p`, so the scan starts over from there.
        nameBuffer.clear();
        if (!ScanString(&nameBuffer)) return false;
        name = nameBuffer;
    }
    return Consume(':');
}

bool PrefsJsonReader::ScanString(std::string* out) {
    if (pos == end || *pos != '"') return false;
    ++pos;
    for (;;) {
        const char* run = pos;
        // Plain ASCII is passed over as a run and appended in one piece; the loop stops at
        // whatever needs a decision: a quote, a backslash, a control character, a byte of 0x80 or
        // above, or the end.
        while (pos < end && *pos != '"' && *pos != '\\' && static_cast<unsigned char>(*pos) >= 0x20 &&
               static_cast<unsigned char>(*pos) < 0x80)
            ++pos;
        if (out && pos > run) out->append(run, static_cast<size_t>(pos - run));
        if (pos == end) return false;
        const auto c = static_cast<unsigned char>(*pos);
        if (c == '"') {
            ++pos;
            return true;
        }
        // Control characters must be written as escapes; a raw line break inside a string is
        // malformed.
        if (c < 0x20) return false;
        if (c >= 0x80) {
            size_t n =
                Utf8Length(reinterpret_cast<const unsigned char*>(pos), reinterpret_cast<const unsigned char*>(end));
            if (n == 0) return false;
            if (out) out->append(pos, n);
            pos += n;
            continue;
        }
        // An escape.
        if (++pos == end) return false;
        char e = *pos++;
        char plain = 0;
        switch (e) {
            case '"':
            case '\\':
            case '/':
                plain = e;
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u':
                break;
            default:
                return false;
        }
        if (e != 'u') {
            if (out) out->push_back(plain);
            continue;
        }
        auto hex4 = [&](uint32_t& cp) {
            if (end - pos < 4) return false;
            cp = 0;
            for (int k = 0; k < 4; ++k) {
                int d = HexDigit(pos[k]);
                if (d < 0) return false;
                cp = cp * 16 + static_cast<uint32_t>(d);
            }
            pos += 4;
            return true;
        };
        uint32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate without its high one
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (end - pos < 2 || pos[0] != '\\' || pos[1] != 'u') return false;
            pos += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out) AppendUtf8(*out, cp);
    }
}

// Walks the grammar first to find where the number stops, then converts exactly that span.
// Characters after it are left for the caller.
bool PrefsJsonReader::ScanNumber(PrefsNumber* out) {
    const char* start = pos;
    bool negative = pos < end && *pos == '-';
    if (negative) ++pos;
    // A leading zero ends the integer part: `012` reads as 0 and leaves `12`, which then fails
    // where a separator is expected.
    if (pos < end && *pos == '0') {
        ++pos;
    } else if (pos < end && *pos >= '1' && *pos <= '9') {
        while (pos < end && IsDigit(*pos))
            ++pos;
    } else {
        return false;
    }
    bool integer = true;
    if (pos < end && *pos == '.') {
        ++pos;
        if (pos == end || !IsDigit(*pos)) return false;
        while (pos < end && IsDigit(*pos))
            ++pos;
        integer = false;
    }
    if (pos < end && (*pos == 'e' || *pos == 'E')) {
        ++pos;
        if (pos < end && (*pos == '+' || *pos == '-')) ++pos;
        if (pos == end || !IsDigit(*pos)) return false;
        while (pos < end && IsDigit(*pos))
            ++pos;
        integer = false;
    }
    PrefsNumber n;
    const size_t digits = static_cast<size_t>(pos - start) - (negative ? 1 : 0);
    // Eighteen digits reach at most 10^18 - 1, below the int64_t limit of about 9.22 * 10^18, so
    // both the sum and its negation fit.
    if (integer && digits <= 18) {
        // The common case, which cannot overflow.
        uint64_t v = 0;
        for (const char* p = start + (negative ? 1 : 0); p < pos; ++p)
            v = v * 10 + static_cast<uint64_t>(*p - '0');
        // `-0` lands here and becomes Integer 0 without its sign; `-0.0` goes the float way.
        if (negative) {
            n.type = PrefsNumber::Type::Integer;
            n.i = -static_cast<int64_t>(v);
        } else {
            n.u = v;
        }
        if (out) *out = n;
        return true;
    }
    // Longer integers may still fit: 18446744073709551615 stays Unsigned, while one more fails the
    // conversion and falls through to the float code below.
    if (integer) {
        // An integer out of 64-bit range is kept as a float, as the document parser does.
        if (negative) {
            auto r = std::from_chars(start, pos, n.i);
            if (r.ec == std::errc{}) {
                n.type = PrefsNumber::Type::Integer;
                if (out) *out = n;
                return true;
            }
        } else {
            auto r = std::from_chars(start, pos, n.u);
            if (r.ec == std::errc{}) {
                n.type = PrefsNumber::Type::Unsigned;
                if (out) *out = n;
                return true;
            }
        }
    }
    n.type = PrefsNumber::Type::Float;
    auto r = std::from_chars(start, pos, n.f);
    if (r.ec != std::errc{}) n.f = StrtodLikeDocumentParser(start, pos);
    // `1e400` ends as infinity and is refused, also when the value is only being skipped; `1e-400`
    // passes.
    if (!std::isfinite(n.f)) return false;
    if (out) *out = n;
    return true;
}

// Peek has already moved past white space, so the Scan functions can start directly at `pos`.
bool PrefsJsonReader::SkipScalar() {
    switch (Peek()) {
        case Token::Null:
            return Literal("null");
        case Token::True:
            return Literal("true");
        case Token::False:
            return Literal("false");
        case Token::Number:
            return ScanNumber(nullptr);
        case Token::String:
            return ScanString(nullptr);
        default:
            return false;
    }
}

// `open` takes the place of a call stack by holding the closing bracket each container still
// needs. For `{"a":[1,2]}` it grows to `}]` before the 1 is read, the comma leads on to the 2, and
// the two brackets then empty it, which ends the walk.
bool PrefsJsonReader::Skip() {
    std::string open;  // the containers we are inside, innermost last
    for (;;) {
        // A value.
        Token t = Peek();
        if (t == Token::Array || t == Token::Object) {
            char close = t == Token::Array ? ']' : '}';
            ++pos;
            SkipSpace();
            if (TryConsume(close)) {
                // empty: the value is complete
            } else {
                open.push_back(close);
                // The top of the loop expects a value, so an object's name and colon are consumed
                // here, and again after each comma.
                if (t == Token::Object) {
                    std::string_view name;
                    if (!ReadName(name)) return false;
                }
                continue;
            }
        } else if (!SkipScalar()) {
            return false;
        }
        // After a value: close what ends here, or go on to the next element.
        for (;;) {
            // Tested before the comma, so a separator behind the outermost value stays for the
            // enclosing ReadArray or ReadObject.
            if (open.empty()) return true;
            SkipSpace();
            if (TryConsume(',')) {
                if (open.back() == '}') {
                    std::string_view name;
                    if (!ReadName(name)) return false;
                }
                // A value must now follow: in `[1,]` Peek meets the bracket, reports Invalid and
                // the skip fails.
                break;
            }
            if (!TryConsume(open.back())) return false;
            open.pop_back();
        }
    }
}

bool PrefsJsonReader::AtEnd() {
    SkipSpace();
    // The document parser takes a NUL byte for the end of the text.
    return pos == end || *pos == '\0';
}

}  // namespace lib::qvm::PersistentDataObject
