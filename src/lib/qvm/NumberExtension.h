#pragma once
// Number texts: three-digit padding ("007") and compact SI forms ("1.50k").
#include <array>
#include <string>

namespace lib::qvm {

class NumberExtension {
public:
    static const std::array<const char*, 8>& prefixes();
    // n < 10: "00" + n; n < 100: "0" + n; otherwise n.
    static std::string ConvertTo000Number(int n);
    // 0 or less: "0"; up to 1: "1"; below 1000: rounded; then "0.00", "00.0" or "000" and a prefix.
    static std::string ConvertToSIPrefixes(double value);
};

class IntExtension {
public:
    static std::string To000Number(int n) { return NumberExtension::ConvertTo000Number(n); }
};

}  // namespace lib::qvm
