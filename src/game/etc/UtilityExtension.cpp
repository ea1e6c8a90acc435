/*
 * Reuses pooled objects, parses optional dates and writes Roman numerals. In the pool, being
 * inactive is the only mark of a free object: Free sets it and Obtain searches for it.
 */
#include "game/etc/UtilityExtension.h"

namespace etc {

engine::GameObject* UtilityExtension::Obtain(std::vector<engine::Ref<engine::GameObject>>& list,
                                             const std::string& templateName, engine::GameObject* parent) {
    for (auto& ref : list) {
        engine::GameObject* go = ref.Get();
        // Still inactive when returned, so a second Obtain before the caller activates it gives
        // the same object again.
        if (go && !go->ActiveSelf()) return go;
    }
    engine::GameObject* go = engine::Templates::Instantiate(templateName, parent);
    // A failed instantiation is returned as null and not added to the pool.
    if (go) list.emplace_back(go);
    return go;
}

void UtilityExtension::Free(std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& ref : list)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
}

std::optional<DateTime> UtilityExtension::DateFromString(const Text& text) {
    if (!text || text->empty()) return std::nullopt;
    return DateTimeText::Parse(*text);
}

std::string UtilityExtension::IntToRoman(int number) {
    static const char* const THOUSANDS[] = {"", "M", "MM", "MMM"};
    static const char* const HUNDREDS[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    static const char* const TENS[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* const UNITS[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // Outside 0 to 3999 there is no numeral; the empty text rather than a bad index.
    if (number <= 0 || number > 3999) return {};
    // Each digit picks one entry, with "" for a zero: 1994 gives M, CM, XC and IV, so "MCMXCIV".
    return std::string(THOUSANDS[number / 1000]) + HUNDREDS[(number % 1000) / 100] + TENS[(number % 100) / 10] +
           UNITS[number % 10];
}

}  // namespace etc
