#pragma once
// The endless sale's weekly chain (assets/data/EndlessSaleConfig.json): the
// level it opens at, the weekdays it runs from and through (Sunday 0 to
// Saturday 6), and its packs in order. A pack with storeId 0 is free.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/nGame/nConfig/RewardDefinition.h"

namespace KRV::Sale {

struct EndlessSalePack {
    std::vector<nGame::nConfig::RewardDefinition> rewards;
    int storeId = 0;
};

struct EndlessSaleConfig {
    static constexpr const char* ASSET_KEY = "data/EndlessSaleConfig.json";

    int levelUnlock = 20;
    int startDay = 0;
    int endDay = 0;
    std::vector<EndlessSalePack> packs;

    // Reads and checks a chain against the catalogue's ids. A weekday outside
    // 0-6, a paid pack whose id the catalogue lacks, a pack without rewards or
    // a text that is no chain rejects the whole chain (nothing, one logged line).
    static std::optional<EndlessSaleConfig> FromJsonText(std::string_view text, std::string_view source,
                                                         const std::set<int>& catalogueIds, std::string* error);
    // The shipped chain checked against the shipped catalogue; an empty chain
    // (the sale never opens) when it is rejected.
    static EndlessSaleConfig Load();
};

}  // namespace KRV::Sale
