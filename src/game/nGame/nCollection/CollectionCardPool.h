#pragma once
// The weighted draw pool of one collection cycle: per tier, the cards that may
// still be drawn, each weighted by the copies left before its tier's cap.
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "game/nGame/nCollection/CollectionCardLog.h"

namespace KRV::Collection {

struct CollectionConfig;

class CollectionCardPool {
public:
    std::vector<CollectionCardLog> star1, star2, star3, star4, star5, goldStar;

    // Copies of a tier a player can draw from the pool; a tier outside 0..5 has no cap (0).
    static int Cap(int tier);
    // The pool of `config` for a player owning `collected` (pooling = copies owned).
    static CollectionCardPool Generate(const CollectionConfig& config, const std::vector<CollectionCardLog>& collected);

    // The list of a tier: 0 gold, 1..5 stars; any other number gives the 1-star list.
    std::vector<CollectionCardLog>& Tier(int tier);
    const std::vector<CollectionCardLog>& Tier(int tier) const;
    // A weighted pick from the tier's list ({set, card, 1}), nothing when it is empty.
    std::optional<CollectionCardLog> GetRandomCard(int tier, engine::RandomStream& random) const;
    // Lowers the card's weight by one, dropping it at 0; logs "No card in pool" when it is not there.
    void RemoveFromPool(const CollectionCardLog& card, int tier);
};

}  // namespace KRV::Collection
