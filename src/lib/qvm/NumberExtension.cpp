/*
 * Formats numbers as short display text, padding integers with zeros to three digits and scaling
 * large doubles by powers of 1000 with a letter suffix.
 */
#include "lib/qvm/NumberExtension.h"

#include <fmt/format.h>

#include <cmath>

namespace lib::qvm {

const std::array<const char*, 8>& NumberExtension::prefixes() {
    static const std::array<const char*, 8> p{"k", "M", "B", "T", "P", "E", "Z", "Y"};
    return p;
}

std::string NumberExtension::ConvertTo000Number(int n) {
    if (n < 10) return "00" + std::to_string(n);
    if (n < 100) return "0" + std::to_string(n);
    return std::to_string(n);
}

std::string NumberExtension::ConvertToSIPrefixes(double value) {
    if (!(value > 0)) return "0";  // NaN reads as nothing too
    if (value <= 1) return "1";
    if (value < 1000) return fmt::format("{}", static_cast<long long>(std::nearbyint(value)));
    // Infinity has to leave before the logarithm, since casting an infinite result to int is
    // undefined.
    if (std::isinf(value)) return "0";
    // n counts the factors of 1000: 25000000 gives floor(2.46) = 2, so scaled is 25 and the text
    // "25.0M".
    int n = static_cast<int>(std::floor(std::log(value) / std::log(1000.0)));
    // log can land a hair below a whole power of 1000.
    if (value / std::pow(1000.0, n) >= 1000.0) ++n;
    double scaled = value / std::pow(1000.0, n);
    std::string number = scaled < 10    ? fmt::format("{:.2f}", scaled)
                         : scaled < 100 ? fmt::format("{:04.1f}", scaled)
                                        : fmt::format("{:03.0f}", scaled);
    const auto& p = prefixes();
    // Past 1000^8 a second prefix goes before the Y: n = 9 picks p[0] for "kY", and from n = 16 on
    // it stays "YY".
    if (n > 8) return number + p[std::min(n - 8, 8) - 1] + "Y";
    return number + p[n - 1];
}

}  // namespace lib::qvm
