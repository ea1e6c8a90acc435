#pragma once
// `level-studio charset FILE [--out FILE]`: the characters a font atlas needs
// for a text: the digits, the comma and the full stop first, then every other
// character of the text once, in order of first appearance, line breaks left out.
#include <optional>
#include <string>
#include <vector>

namespace studio {

// The character set of a UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<std::string> ToCharacterMap(const std::string& text);

int RunCharset(const std::vector<std::string>& args);

}  // namespace studio
