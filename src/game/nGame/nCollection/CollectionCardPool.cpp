/*
 * Builds and draws from the weighted lists of cards a player may still get. Generate turns the
 * config and the owned counts into one list per tier. GetRandomCard only reads the weights, so the
 * drawn card has to go through RemoveFromPool with the same tier before the next draw sees a lower
 * weight.
 */
#include "game/nGame/nCollection/CollectionCardPool.h"

#include <algorithm>

#include "game/GameLog.h"
#include "game/nGame/nCollection/CollectionConfig.h"

namespace KRV::Collection {

int CollectionCardPool::Cap(int tier) {
    static constexpr int CAPS[] = {2, 7, 6, 5, 4, 3};
    return tier >= 0 && tier <= 5 ? CAPS[tier] : 0;
}

CollectionCardPool CollectionCardPool::Generate(const CollectionConfig& config,
                                                const std::vector<CollectionCardLog>& collected) {
    CollectionCardPool pool;
    for (size_t s = 0; s < config.sets.size(); ++s) {
        const auto& cards = config.sets[s].cards;
        for (size_t c = 0; c < cards.size(); ++c) {
            const int tier = cards[c].tier;
            const int cap = Cap(tier);
            auto it = std::find_if(collected.begin(), collected.end(), [&](const CollectionCardLog& log) {
                return log.setIdx == static_cast<int>(s) && log.cardIdx == static_cast<int>(c);
            });
            const int owned = it == collected.end() ? 0 : it->pooling;
            // Without the cap test a card of an unknown tier would land in the 1-star list, which
            // is what Tier gives for such numbers.
            if (cap == 0 || owned >= cap) continue;
            // A tier 3 card owned twice enters with weight 5 - 2 = 3.
            pool.Tier(tier).push_back({static_cast<int>(s), static_cast<int>(c), cap - owned});
        }
    }
    return pool;
}

std::vector<CollectionCardLog>& CollectionCardPool::Tier(int tier) {
    switch (tier) {
        case 0:
            return goldStar;
        case 2:
            return star2;
        case 3:
            return star3;
        case 4:
            return star4;
        case 5:
            return star5;
        default:
            return star1;
    }
}

const std::vector<CollectionCardLog>& CollectionCardPool::Tier(int tier) const {
    return const_cast<CollectionCardPool*>(this)->Tier(tier);
}

std::optional<CollectionCardLog> CollectionCardPool::GetRandomCard(int tier, engine::RandomStream& random) const {
    const auto& list = Tier(tier);
    int total = 0;
    for (const CollectionCardLog& e : list)
        total += e.pooling;
    if (list.empty() || total <= 0) return std::nullopt;
    int k = random.Range(0, total);
    for (const CollectionCardLog& e : list) {
        // With weights 3 and 2, k runs from 0 to 4: k = 3 misses the first entry, becomes 0 and
        // picks the second.
        if (k < e.pooling) return CollectionCardLog{e.setIdx, e.cardIdx, 1};
        k -= e.pooling;
    }
    return std::nullopt;
}

void CollectionCardPool::RemoveFromPool(const CollectionCardLog& card, int tier) {
    auto& list = Tier(tier);
    auto it = std::find_if(list.begin(), list.end(), [&](const CollectionCardLog& e) {
        return e.setIdx == card.setIdx && e.cardIdx == card.cardIdx;
    });
    if (it == list.end()) {
        GameLog::LogError("No card in pool");
        return;
    }
    // Once dropped, the card cannot be drawn from this pool again; a pool generated anew counts
    // from the owned copies.
    if (--it->pooling <= 0) list.erase(it);
}

}  // namespace KRV::Collection
