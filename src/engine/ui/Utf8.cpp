/*
 * Walks UTF-8 text one code point at a time. Counting, offsets, cleaning and decoding all ask
 * ValidAt for the sequence length at a byte and step over that many bytes, or over a single byte
 * when it answers 0, so they agree on where a character starts and every loop moves forward.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

namespace {
size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 0;
}
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
// Length of a valid sequence at pos, or 0.
size_t ValidAt(std::string_view s, size_t pos) {
    size_t n = SequenceLength(static_cast<unsigned char>(s[pos]));
    // A sequence cut off by the end of the string counts as invalid, which also keeps s[pos + i]
    // below in range.
    if (n == 0 || pos + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[pos + i]))) return 0;
    return n;
}
}  // namespace

size_t Length(std::string_view s) {
    size_t count = 0;
    for (size_t pos = 0; pos < s.size(); ++count) {
        size_t n = ValidAt(s, pos);
        pos += n ? n : 1;
    }
    return count;
}

size_t ByteOffset(std::string_view s, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < s.size(); ++i) {
        size_t n = ValidAt(s, pos);
        pos += n ? n : 1;
    }
    return pos;
}

std::string Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        size_t n = ValidAt(s, pos);
        if (n) out.append(s.substr(pos, n));
        pos += n ? n : 1;
    }
    return out;
}

char32_t Next(std::string_view s, size_t& pos) {
    size_t n = ValidAt(s, pos);
    if (n == 0) {
        ++pos;
        return U'\uFFFD';
    }
    auto c = static_cast<unsigned char>(s[pos]);
    // The lead byte keeps 7, 5, 4 or 3 payload bits and each continuation byte adds 6: E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t cp = n == 1 ? c : (n == 2 ? c & 0x1F : (n == 3 ? c & 0x0F : c & 0x07));
    for (size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    pos += n;
    return cp;
}

}  // namespace engine::utf8
