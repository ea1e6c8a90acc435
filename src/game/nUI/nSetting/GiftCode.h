#pragma once
// Promo code matching and the list of used codes. A code matches a record when
// both are equal once upper-cased (ASCII letters only), exactly as typed:
// a trailing space is part of the code. The saved list "GiftCodeUsed" is a
// comma before every used code, upper-cased. Spaces, commas and percent signs
// inside a code are written as %20, %2C and %25, so that reading the list back
// gives every code exactly as it was used and no code can be redeemed twice.
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nRemoteConfig/RemoteRecords.h"

namespace nUI::nSetting {

class GiftCode {
public:
    static std::string ToUpperAscii(const std::string& text);
    // The position of the first record whose code matches, or none.
    static std::optional<size_t> Find(const std::vector<nGame::nRemoteConfig::GiftcodeData>& records,
                                      const std::string& input);
    // The saved text as a list: spaces dropped (older saves), split at every comma
    // (empty pieces kept), each piece decoded.
    static std::vector<std::string> ParseUsed(const std::string& saved);
    // The saved text with one more used code appended.
    static std::string AppendUsed(const std::string& saved, const std::string& upperCode);
    static bool IsUsed(const std::string& saved, const std::string& upperCode);
    // The record's rewards, in grant order, the amounts above 0 only.
    static std::vector<nGame::nConfig::RewardDefinition> Rewards(const nGame::nRemoteConfig::GiftcodeData& record);

    static std::string Encode(const std::string& code);
    static std::string Decode(const std::string& piece);
};

}  // namespace nUI::nSetting
