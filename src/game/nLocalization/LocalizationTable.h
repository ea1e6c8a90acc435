#pragma once
// The translation lookup the game's texts go through: the text of a key in the
// current language. The language controller loads the sheets into it; until it
// has, or for a key the sheets lack, a key reads as itself.
#include <string>
#include <unordered_map>

namespace nLocalization {

class LocalizationTable {
public:
    static std::string GetText(const std::string& key);
    // Replaces the texts of the current language.
    static void SetTexts(std::unordered_map<std::string, std::string> texts);
    static void Clear();
};

}  // namespace nLocalization
