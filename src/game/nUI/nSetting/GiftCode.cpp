/*
 * Matches typed promo codes against the remote records, keeps the text list of used codes, and
 * turns a record into rewards. Codes are compared upper-cased; AppendUsed escapes a code through
 * Encode, and ParseUsed splits the text and undoes the escaping through Decode, which IsUsed
 * relies on. Nothing is stored here: callers pass the saved text in and write the result back.
 */
#include "game/nUI/nSetting/GiftCode.h"

#include <algorithm>

namespace nUI::nSetting {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;

// Bytes outside a to z pass through unchanged, so accented letters stay case-sensitive.
std::string GiftCode::ToUpperAscii(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::optional<size_t> GiftCode::Find(const std::vector<nGame::nRemoteConfig::GiftcodeData>& records,
                                     const std::string& input) {
    const std::string wanted = ToUpperAscii(input);
    for (size_t i = 0; i < records.size(); ++i)
        if (ToUpperAscii(records[i].giftcode) == wanted) return i;
    return std::nullopt;
}

std::string GiftCode::Encode(const std::string& code) {
    std::string out;
    for (char c : code) {
        // The percent sign has to be escaped too, or a code that really contains "%2C" would come
        // back with a comma. "A,B%" becomes "A%2CB%25".
        if (c == '%')
            out += "%25";
        else if (c == ',')
            out += "%2C";
        else if (c == ' ')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string GiftCode::Decode(const std::string& piece) {
    std::string out;
    for (size_t i = 0; i < piece.size(); ++i) {
        // One pass, never decoding its own output: "%252C" gives "%2C", not a comma. A percent
        // sign not followed by one of the three known pairs is kept, so "50%OFF" survives.
        if (piece[i] == '%' && i + 2 < piece.size()) {
            std::string hex = ToUpperAscii(piece.substr(i + 1, 2));
            if (hex == "25" || hex == "2C" || hex == "20") {
                out += hex == "25" ? '%' : hex == "2C" ? ',' : ' ';
                i += 2;
                continue;
            }
        }
        out += piece[i];
    }
    return out;
}

std::vector<std::string> GiftCode::ParseUsed(const std::string& saved) {
    std::vector<std::string> list;
    if (saved.empty()) return list;
    std::string text = saved;
    // Spaces go before decoding, so those stored as %20 are kept.
    std::erase(text, ' ');
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // The saved text starts with a comma, so ",A,B" gives an empty piece, then "A" and "B".
        list.push_back(Decode(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

std::string GiftCode::AppendUsed(const std::string& saved, const std::string& upperCode) {
    return saved + "," + Encode(upperCode);
}

// Compares whole decoded pieces, so "ABC" in the list does not mark "AB" as used. The comparison
// is case-sensitive; pass the code already upper-cased.
bool GiftCode::IsUsed(const std::string& saved, const std::string& upperCode) {
    auto list = ParseUsed(saved);
    return std::find(list.begin(), list.end(), upperCode) != list.end();
}

std::vector<RewardDefinition> GiftCode::Rewards(const nGame::nRemoteConfig::GiftcodeData& record) {
    std::vector<RewardDefinition> rewards;
    auto add = [&rewards](TypeReward type, int amount) {
        if (amount > 0) rewards.emplace_back(type, amount);
    };
    add(TypeReward::coin, record.coin);
    add(TypeReward::heart_unlimited, record.heart_time);
    add(TypeReward::drill, record.drill);
    add(TypeReward::hammer, record.hammer);
    add(TypeReward::magnet, record.magnet);
    add(TypeReward::toolbox, record.extrabox);
    return rewards;
}

}  // namespace nUI::nSetting
