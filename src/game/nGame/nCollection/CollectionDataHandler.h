#pragma once
// The card collection's rules and state: whether it is unlocked and running,
// the schedule window and its time left, the reset on a new window, the card
// draw of each pack type, the booking of drawn cards, set and grand-prize
// claims, stars, the queue of packs waiting to open and the marks of new
// cards. Every draw comes from the collection's own rule stream, so one seed
// deals the same packs. State is written when it changes, each change in one
// write batch, so a kill between two steps neither loses nor doubles a card.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/nGame/nCollection/CollectionCardLog.h"
#include "game/nGame/nCollection/CollectionCardPool.h"
#include "game/nGame/nCollection/CollectionConfig.h"
#include "game/nGame/nCollection/CollectionSchedule.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nData/DataHandler.h"

namespace KRV::Collection {

using nGame::nConfig::TypeReward;

// What booking one drawn card did: a first copy, or a duplicate paying `stars`.
struct CardBooking {
    bool isNew = false;
    int stars = 0;
};

class CollectionDataHandler : public nGame::nData::DataHandler {
public:
    static constexpr const char* RULE_STREAM = "collection";
    static constexpr int MAX_QUEUE = 100;
    static constexpr int MAX_PACKS_PER_GRANT = 10;

    // The switch every feature reads to pick its Collection reward tables: the running game's handler, false
    // before the game's data has loaded.
    static bool IsActive();
    static bool IsCardPack(TypeReward type) {
        return type >= TypeReward::card_pack_1 && type <= TypeReward::card_pack_5;
    }

    void OnLoad() override;
    void OnQuit() override { SaveData(); }
    void OnPause() override { SaveData(); }
    void OnResume() override { LoadData(); }

    // The collections whose tables passed the load checks (read from the shipped index at load).
    void SetCollections(std::vector<CollectionReference> refs) { collections = std::move(refs); }
    const CollectionReference* FindCollection(int id) const;

    bool IsUnlock() const;
    // Unlocked, a window with a collection covers now, and that collection's table is good.
    bool IsCollectionActive();
    // The id of the window covering now; remembered in cacheSchedule.
    int CurrentCollection();
    const CollectionSchedule& CacheSchedule() const { return cacheSchedule; }
    const CollectionConfig* LoadedCollection() const { return cacheCollection.get(); }
    // Seconds to the window's end; 0 without a collection.
    int64_t TimeLeft();
    int GetCurrentSetCollectionIdx() const;

    void TryResetEvent();
    // The window covering now is not the one the saved cards belong to: the next home
    // opening resets them, so nothing is drawn or paid into them before that.
    bool IsResetDue();
    void SetCacheCollection(std::shared_ptr<const CollectionConfig> config);

    int TotalSet() const;
    const CollectionSetConfig* GetSetConfig(int id) const;
    const nGame::nConfig::RewardDefinition* GetSetReward(int id) const;
    const std::vector<nGame::nConfig::RewardDefinition>* GetGrandReward() const;
    const CollectionCardConfig* GetCardConfig(const CollectionCardLog& address) const;
    std::vector<int> GetSetProgress(int id) const;
    int GetNewCardInSet(int id) const;
    bool IsCardNew(const CollectionCardLog& address) const;
    int GetCardProgress(const CollectionCardLog& address);
    void ViewCard(int setId);
    int CountAllCollectedCard() const { return static_cast<int>(collectedCards.size()); }

    int FindSetCollectable() const;
    // Grants the set's reward and books the claim in one batch; a claimed set does nothing.
    void CollectSet(int setId);
    // Only the claim's record, for a caller whose reward popup grants inside its own batch.
    void BookSet(int setId);
    bool IsCollectGrandPrizeAvailable() const;
    // Books a taken grand prize (the caller grants it in the same batch).
    void CollectGrandReward();

    // Queues `value` packs (1..10) of a card pack type; anything else, or a full queue, is refused and logged.
    void AddPackToQueue(TypeReward reward, int value);
    std::optional<TypeReward> FindPackCollectable() const;
    const std::vector<TypeReward>& PackQueue() const { return collectedPackOpened; }

    // The cards of one pack, in the order they are revealed.
    std::vector<CollectionCardLog> GetRewardCard(TypeReward rewardType);
    // Books drawn cards and takes one queued pack of that type, in one batch.
    std::vector<CardBooking> CollectCard(const std::vector<CollectionCardLog>& cards, TypeReward cardType);

    int CurrentStar() const;
    // False (nothing spent) when the stars do not suffice.
    bool UseStar(int amount, const std::string& placement);

    const std::vector<CollectionCardLog>& CollectedCards() const { return collectedCards; }
    const std::vector<int>& CollectedSets() const { return collectedSet; }
    const CollectionCardPool* Pool() const { return cardsPool ? &*cardsPool : nullptr; }

    // The rolls, public for their tables of cases: the tier a roll in [0, 100] (or [0, 39.43]) falls on.
    static int TierOfRoll(float r);
    static int TierOfRollMoreThen3Star(float r);
    int GetRandomCardTier();
    int GetRandomCarTierMoreThen3Star();
    std::optional<CollectionCardLog> GetRandomCard(bool isMoreThen3Star);
    std::optional<CollectionCardLog> GetMissingCard(bool IsGoldPriority);
    bool IsCardPack4HaveMissingCard();
    // The routine window covering an instant (whole seconds since 1970, UTC).
    static CollectionSchedule GetRoutineSchedule(int64_t now);

private:
    engine::RandomStream& Random() const;
    void LoadData();
    void SaveData() const;
    void GenerateCardsPool();
    // Drops what the loaded table does not know; merges what was saved twice.
    void FitToConfig();
    const CollectionCardLog* FindCollected(const CollectionCardLog& address) const;

    CollectionSchedule cacheSchedule;
    std::shared_ptr<const CollectionConfig> cacheCollection;
    std::vector<CollectionCardLog> collectedCards;
    std::vector<CollectionCardLog> collectedCardViews;
    std::vector<int> collectedSet;
    std::vector<TypeReward> collectedPackOpened;
    std::optional<CollectionCardPool> cardsPool;
    std::vector<CollectionReference> collections;
};

}  // namespace KRV::Collection
