#pragma once
// The shop catalogue as shipped (assets/data/StoreConfigDatabase.json): the
// normal list and the sale list, with the same catalogue ids and other store
// products and prices. The remote "price_sale" picks the active one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/nGame/nShop/StoreConfig.h"

namespace nGame::nShop {

struct StoreConfigDatabase {
    static constexpr const char* ASSET_KEY = "data/StoreConfigDatabase.json";

    std::vector<StoreConfig> totalConfig;
    std::vector<StoreConfig> saleConfig;

    // The sale list when "price_sale" is 1, else the normal one; read each time.
    const std::vector<StoreConfig>& Config() const;

    // Reads and checks a catalogue. Bad rows are skipped with one logged line
    // each: a duplicate id or store id (the first is kept), a `count` shorter
    // than `content`, a coin pack whose first content is not "coin". Nothing
    // when the text is no catalogue at all.
    static std::optional<StoreConfigDatabase> FromJsonText(std::string_view text, std::string_view source);
    // The shipped catalogue; empty (and logged) when it cannot be read.
    static StoreConfigDatabase Load();
};

}  // namespace nGame::nShop
