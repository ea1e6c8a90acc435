#pragma once
// One product of the shop catalogue: its catalogue id, the store's product id,
// what it contains (content words with the amount at the same position), its
// fallback price text and its kind.
#include <string>
#include <vector>

namespace nGame::nShop {

struct StoreConfig {
    // The words allowed in `content`. "removeAds" and "none" grant nothing as rewards.
    static constexpr const char* REMOVE_AD_KEY = "removeAds";
    static constexpr const char* DRILL_KEY = "drill";
    static constexpr const char* HAMMER_KEY = "hammer";
    static constexpr const char* TOOLBOX_KEY = "toolbox";
    static constexpr const char* MAGNET_KEY = "magnet";
    static constexpr const char* COIN_KEY = "coin";
    static constexpr const char* HEART_UNLIMITED_KEY = "heart_unlimited";
    static constexpr const char* NONE = "none";

    std::string name;
    int id = 0;
    std::string store_id;
    std::vector<std::string> content;
    std::vector<int> count;
    std::string price;
    std::string ProductType;  // "Consumable", "NonConsumable" or "Subscription"
};

}  // namespace nGame::nShop
