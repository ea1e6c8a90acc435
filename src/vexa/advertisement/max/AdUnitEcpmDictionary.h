#pragma once
// The floor of every floor-priced ad unit, from the remote text
// "ad_unit_bidfloor_dictionary": one "ad unit id, floor" per line. Lines that
// do not read are skipped; a later line for an id replaces the earlier one.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vexa/advertisement/max/AdProviderHooks.h"

namespace Vexa::Advertisement::Max {

class AdUnitEcpmDictionary : public IAdEcpmProvider {
public:
    // Reads the table through the registered remote configuration now.
    AdUnitEcpmDictionary();
    explicit AdUnitEcpmDictionary(const std::string& table) { Parse(table); }

    // 0 for an id the table does not hold.
    double GetEcpm(const std::string& adUnitId) override;
    const std::map<std::string, double>& Floors() const { return _adUnitFloorDictionary; }

    // A number as the table writes it: surrounding white space, a sign (leading
    // or trailing), parentheses for a negative, a currency sign, a decimal
    // point and an exponent are allowed; anything else does not read.
    static std::optional<double> ParseFloor(std::string_view text);

private:
    void Parse(const std::string& table);
    std::map<std::string, double> _adUnitFloorDictionary;
};

}  // namespace Vexa::Advertisement::Max
