/*
 * Helpers around a reward: its icons from the game configuration, its label text, its match with
 * boosters, and the rewards in a store pack. The booster mappings are fixed switches that must be
 * kept in step with each other and with the enums, while the icons depend on the loaded
 * configuration.
 */
#include "game/nGame/nConfig/RewardDefinitionExtension.h"

#include <algorithm>

#include "game/GameLog.h"
#include "game/etc/Utility.h"

namespace nGame::nConfig {

// A type without a record gives an empty key, except the four in-game boosters, for which
// GetReward can build one.
std::string RewardDefinitionExtension::GetIcon(const RewardDefinition& reward) {
    auto config = GameAllConfig::Instance().GetReward(reward.type);
    return config ? config->icon : std::string{};
}

std::string RewardDefinitionExtension::GetRewardIcon(const RewardDefinition& reward) {
    auto config = GameAllConfig::Instance().GetReward(reward.type);
    return config ? config->iconBig : std::string{};
}

void RewardDefinitionExtension::SetRewardText(TextLabel& label, const RewardDefinition& reward,
                                              bool isIgnoreAlignment) {
    SetRewardText(label, reward.type, reward.value, isIgnoreAlignment);
}

// The label starts right-aligned, then coins and unlimited hearts centre it; isIgnoreAlignment
// leaves alignment alone throughout. Three drills read "x3", fifty coins "50".
void RewardDefinitionExtension::SetRewardText(TextLabel& label, TypeReward type, int value, bool isIgnoreAlignment) {
    if (!isIgnoreAlignment) label.alignment = TextAlignment::Right;
    switch (type) {
        case TypeReward::drill:
        case TypeReward::hammer:
        case TypeReward::toolbox:
        case TypeReward::magnet:
        case TypeReward::card_pack_1:
        case TypeReward::card_pack_2:
        case TypeReward::card_pack_3:
        case TypeReward::card_pack_4:
        case TypeReward::card_pack_5:
            label.text = "x" + std::to_string(value);
            break;
        case TypeReward::coin:
            label.text = std::to_string(value);
            if (!isIgnoreAlignment) label.alignment = TextAlignment::Center;
            break;
        case TypeReward::heart_unlimited:
            label.text = etc::Utility::ConvertTimeRewardHeart(value);
            if (!isIgnoreAlignment) label.alignment = TextAlignment::Center;
            break;
        // The remaining types, such as no_ads and pre_magnet, keep whatever text the label had.
        default:
            break;
    }
}

// Covers the same six types that ToBooster maps, so a type added to one belongs in the other.
bool RewardDefinitionExtension::IsBooster(const RewardDefinition& reward) {
    switch (reward.type) {
        case TypeReward::drill:
        case TypeReward::hammer:
        case TypeReward::toolbox:
        case TypeReward::magnet:
        case TypeReward::pre_magnet:
        case TypeReward::pre_lightning:
            return true;
        default:
            return false;
    }
}

// Types that are not boosters also give Drill, so check IsBooster first; the result alone cannot
// tell coin from drill.
TypeBooster RewardDefinitionExtension::ToBooster(const RewardDefinition& reward) {
    switch (reward.type) {
        case TypeReward::hammer:
            return TypeBooster::Hammer;
        case TypeReward::toolbox:
            return TypeBooster::ExtraBox;
        case TypeReward::magnet:
            return TypeBooster::Magnet;
        case TypeReward::pre_magnet:
            return TypeBooster::PreMagnet;
        case TypeReward::pre_lightning:
            return TypeBooster::PreLightning;
        default:
            return TypeBooster::Drill;
    }
}

TypeReward RewardDefinitionExtension::ToReward(TypeBooster booster) {
    switch (booster) {
        case TypeBooster::Drill:
            return TypeReward::drill;
        case TypeBooster::Magnet:
            return TypeReward::magnet;
        case TypeBooster::Hammer:
            return TypeReward::hammer;
        case TypeBooster::ExtraBox:
            return TypeReward::toolbox;
        case TypeBooster::PreMagnet:
            return TypeReward::pre_magnet;
        case TypeBooster::PreLightning:
            return TypeReward::pre_lightning;
    }
    // Reached only by a number outside the enum, as each member returns above.
    return TypeReward::coin;
}

// Pairs content words with counts by position. Order is kept and repeated words stay separate
// rewards, not summed.
std::vector<RewardDefinition> RewardDefinitionExtension::StoreConfigToRewards(const nShop::StoreConfig& pack) {
    using nShop::StoreConfig;
    std::vector<RewardDefinition> out;
    if (pack.count.size() < pack.content.size())
        GameLog::LogError("Store pack '" + pack.store_id + "' has fewer counts than contents; the rest is skipped");
    // Three contents with two counts give two pairs. Surplus counts are ignored without a log
    // entry.
    size_t n = std::min(pack.content.size(), pack.count.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string& word = pack.content[i];
        int value = pack.count[i];
        // A word that matches none of these keys adds nothing and is not logged, so the result can
        // be shorter than n.
        if (word == StoreConfig::DRILL_KEY)
            out.emplace_back(TypeReward::drill, value);
        else if (word == StoreConfig::HAMMER_KEY)
            out.emplace_back(TypeReward::hammer, value);
        else if (word == StoreConfig::TOOLBOX_KEY)
            out.emplace_back(TypeReward::toolbox, value);
        else if (word == StoreConfig::MAGNET_KEY)
            out.emplace_back(TypeReward::magnet, value);
        else if (word == StoreConfig::COIN_KEY)
            out.emplace_back(TypeReward::coin, value);
        else if (word == StoreConfig::HEART_UNLIMITED_KEY)
            out.emplace_back(TypeReward::heart_unlimited, value);
    }
    return out;
}

}  // namespace nGame::nConfig
