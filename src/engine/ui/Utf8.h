#pragma once
// UTF-8 helpers for text entry: carets and limits count code points, not bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points; a stray continuation byte counts as one.
size_t Length(std::string_view s);
// Byte offset of code point `index` (clamped to the end).
size_t ByteOffset(std::string_view s, size_t index);
// Drops invalid sequences so that what we store is always valid UTF-8.
std::string Sanitize(std::string_view s);
// Decodes the code point at byte `pos` and advances `pos`; U+FFFD on bad input.
char32_t Next(std::string_view s, size_t& pos);

}  // namespace engine::utf8
