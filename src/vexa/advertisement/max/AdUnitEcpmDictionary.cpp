/*
 * Turns a text table of ad unit ids and floors into a map and answers price lookups from it. A
 * constructor hands the text to Parse, which cuts it into lines and gives the part after the comma
 * to ParseFloor; only a line whose two halves both read reaches the map. The map is filled during
 * construction and only read afterwards, so an existing object does not follow later changes of
 * the remote value.
 */
#include "vexa/advertisement/max/AdUnitEcpmDictionary.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "vexa/advertisement/max/AdEnums.h"
#include "vexa/core/HookInterfaces.h"

namespace Vexa::Advertisement::Max {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The currency signs a floor may carry: the generic one and the dollar.
bool StripCurrency(std::string_view& s) {
    // The generic sign takes two bytes in UTF-8, hence the cut by sign.size(). One call removes
    // one sign at most.
    for (std::string_view sign : {std::string_view("\xC2\xA4"), std::string_view("$")}) {
        if (s.starts_with(sign)) {
            s.remove_prefix(sign.size());
            return true;
        }
        if (s.ends_with(sign)) {
            s.remove_suffix(sign.size());
            return true;
        }
    }
    return false;
}
}  // namespace

AdUnitEcpmDictionary::AdUnitEcpmDictionary() {
    if (auto* remote = IRemoteConfig::Global())
        Parse(remote->GetRemoteConfigData(AdConst::AD_UNIT_BIDFLOOR_DICTIONARY_KEY, ""));
}

double AdUnitEcpmDictionary::GetEcpm(const std::string& adUnitId) {
    auto it = _adUnitFloorDictionary.find(adUnitId);
    return it == _adUnitFloorDictionary.end() ? 0.0 : it->second;
}

// Peels parentheses, currency and sign off in turn, then checks the rest by hand before converting
// it: "($1.50)" gives -1.5.
std::optional<double> AdUnitEcpmDictionary::ParseFloor(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = Trim(s.substr(1, s.size() - 2));
    }
    bool currency = StripCurrency(s);
    s = Trim(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        // A minus toggles the flag instead of setting it, so "(-2)" reads as 2.
        if (s.front() == '-') negative = !negative;
        s = Trim(s.substr(1));
    } else if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        if (s.back() == '-') negative = !negative;
        s = Trim(s.substr(0, s.size() - 1));
    }
    // In "-$5" the currency sign only reaches an end once the minus is gone, hence the second try.
    // The flag limits a text to one currency sign, so "$-$5" does not read.
    if (!currency) currency = StripCurrency(s);
    s = Trim(s);
    // Only digits, one point and one exponent: no hex, no infinity, no NaN.
    if (s.empty()) return std::nullopt;
    size_t i = 0;
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, digits = true;
    }
    // "5." and ".5" pass, a lone "." does not.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, expDigits = true;
        if (!expDigits) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const std::string number(s);
    // strtod needs a terminated string, which a string_view does not promise, so it gets the copy.
    double value = std::strtod(number.c_str(), nullptr);
    return negative ? -value : value;
}

void AdUnitEcpmDictionary::Parse(const std::string& table) {
    size_t start = 0;
    // With start equal to the size, the last round sees an empty line and skips it; end + 1 then
    // ends the loop.
    while (start <= table.size()) {
        size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        std::string_view line = Trim(std::string_view(table).substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        const size_t comma = line.find(',');
        // Exactly one comma is accepted, so a floor written with a comma inside drops its whole
        // line.
        if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) continue;
        const std::string_view id = Trim(line.substr(0, comma));
        if (id.empty()) continue;
        if (auto floor = ParseFloor(line.substr(comma + 1))) _adUnitFloorDictionary[std::string(id)] = *floor;
    }
}

}  // namespace Vexa::Advertisement::Max
