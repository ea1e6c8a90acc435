/*
 * Keeps the player's progress in the running card collection and decides what its packs draw.
 * Cards, views, finished sets and queued packs live in lists that SaveData writes together; stars,
 * finished cycles and the pack 4 counter go straight to PersistentData. LoadData fills the lists
 * and SetCacheCollection brings the config they are fitted to; draws give nothing without one. A
 * pack passes through AddPackToQueue, FindPackCollectable, GetRewardCard and CollectCard, which
 * books the cards and takes the pack off the queue. A new window or a finished cycle clears the
 * cards and raises the reset event.
 */
#include "game/nGame/nCollection/CollectionDataHandler.h"

#include <algorithm>
#include <chrono>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/RuleRandom.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::Collection {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {

constexpr int ROUTINE_DAYS = 60;
constexpr int LAST_ROUTINE_END = 360;

bool SameCard(const CollectionCardLog& a, const CollectionCardLog& b) {
    return a.setIdx == b.setIdx && a.cardIdx == b.cardIdx;
}

// One record per card: later copies of a card are merged into the first (their counts added when `add`).
std::vector<CollectionCardLog> Merged(const std::vector<CollectionCardLog>& list, bool add, const char* what) {
    std::vector<CollectionCardLog> out;
    for (const CollectionCardLog& log : list) {
        auto it = std::find_if(out.begin(), out.end(), [&](const CollectionCardLog& o) { return SameCard(o, log); });
        if (it == out.end()) {
            out.push_back(log);
            continue;
        }
        GameLog::LogWarning(std::string("Collection: a card saved twice in ") + what + ", merged");
        // Records of 3 and 2 copies become one of 5, and a negative count adds nothing. Views are
        // merged without adding, because their number is a mark (1 new, 2 seen) and not a count.
        if (add) it->pooling += std::max(0, log.pooling);
    }
    return out;
}

}  // namespace

// --- activity and windows ---------------------------------------------------------------------

bool CollectionDataHandler::IsActive() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data && data->Collection().IsCollectionActive();
}

const CollectionReference* CollectionDataHandler::FindCollection(int id) const {
    for (const CollectionReference& ref : collections)
        if (ref.id == id) return &ref;
    return nullptr;
}

bool CollectionDataHandler::IsUnlock() const {
    const int levelUnlock = RemoteConfigControl::collection.levelUnlock;
    // A levelUnlock of -1 keeps the collection locked at any level.
    return levelUnlock != -1 && PersistentData::PlayingLevel().Value() >= levelUnlock;
}

bool CollectionDataHandler::IsCollectionActive() {
    if (!IsUnlock()) return false;
    const int id = CurrentCollection();
    // A running window is not enough: its id must also have an entry in the index whose table
    // passed the checks.
    return id != -1 && FindCollection(id) != nullptr;
}

CollectionSchedule CollectionDataHandler::GetRoutineSchedule(int64_t now) {
    using namespace std::chrono;
    // Days are counted in UTC, so windows change at the same moment for all players.
    const sys_days today = floor<days>(sys_seconds{seconds{now}});
    const year_month_day ymd{today};
    const sys_days jan1{ymd.year() / January / 1};
    const int day = static_cast<int>((today - jan1).count()) + 1;
    // (day - 1): the window of days 1..60 still holds on day 60, so a countdown never resets a day early.
    const int index = (day - 1) / ROUTINE_DAYS;
    int endDays = index * ROUTINE_DAYS + ROUTINE_DAYS;
    // From day 361 the index is 6 and endDays would be 420. The cut ends this last window at the
    // next January 1, so it lasts 5 days, or 6 in a leap year.
    if (endDays > LAST_ROUTINE_END) endDays = ymd.year().is_leap() ? 366 : 365;
    CollectionSchedule s;
    // Every routine window has id 0, so the index needs an entry with that id for the collection
    // to run between remote windows.
    s.id = 0;
    s.start = engine::Clock::UnixSeconds(jan1 + days{index * ROUTINE_DAYS});
    s.end = engine::Clock::UnixSeconds(jan1 + days{endDays});
    return s;
}

int CollectionDataHandler::CurrentCollection() {
    // Evaluated afresh on every read: a remembered routine window would hide a remote one that opens later.
    const int64_t now = engine::Clock::UnixSeconds(engine::Clock::UtcNow());
    // The first matching schedule wins when windows overlap, and both of its end seconds belong to
    // it.
    for (const CollectionSchedule& s : RemoteConfigControl::collection.schedules)
        if (s.start <= now && now <= s.end) {
            // TimeLeft, IsResetDue and TryResetEvent read cacheSchedule after this call, so each
            // path that finds a window must fill it.
            cacheSchedule = s;
            return s.id;
        }
    cacheSchedule = GetRoutineSchedule(now);
    return cacheSchedule.id;
}

int64_t CollectionDataHandler::TimeLeft() {
    // The call also refreshes cacheSchedule, which the subtraction below depends on.
    if (CurrentCollection() == -1) return 0;
    return cacheSchedule.end - engine::Clock::UnixSeconds(engine::Clock::UtcNow());
}

int CollectionDataHandler::GetCurrentSetCollectionIdx() const {
    const int rows = cacheCollection ? static_cast<int>(cacheCollection->rewards.size()) : 0;
    // After the last cycle the completed count equals the number of rows; the clamp keeps the last
    // row in use. With 3 rows, a count of 3 gives index 2. Without a config the result is 0.
    return std::clamp(PersistentData::CollectionCompleted().Value(), 0, std::max(0, rows - 1));
}

bool CollectionDataHandler::IsResetDue() {
    const auto saved = PersistentData::CollectionLastSchedule().Value();
    // Called for its effect on cacheSchedule; the returned id is not needed.
    CurrentCollection();
    // A player with no saved schedule is due as well, so the first run stores the current window.
    return !saved || !(*saved == cacheSchedule);
}

void CollectionDataHandler::TryResetEvent() {
    if (!IsResetDue()) return;
    {
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::CollectionPlayedIntro().SetValue(false);
        PersistentData::CollectionCompleted().SetValue(0);
        PersistentData::CollectionLastSchedule().SetValue(cacheSchedule);
        PersistentData::CollectionPack4Count().SetValue(0);
        PersistentData::CollectionStarCollected().SetValue(0);
        collectedCards.clear();
        collectedCardViews.clear();
        collectedSet.clear();
        // The queue of unopened packs stays: they were paid for in the old window.
        SaveData();
        batch.Commit();
    }
    // The pool was built from the cards just cleared, and the new window may use another table.
    // Draws return nothing until SetCacheCollection is called again.
    cardsPool.reset();
    cacheCollection.reset();
    // Raised last, so listeners find the lists, the pool and the saved values already reset.
    Raise(nGame::nGameEvent::EventColectionReset{});
}

void CollectionDataHandler::SetCacheCollection(std::shared_ptr<const CollectionConfig> config) {
    cacheCollection = std::move(config);
    if (!cacheCollection) return;
    // Must come before the pool is generated, as the pool is weighted by the owned cards that
    // remain after the fit.
    FitToConfig();
    // An existing pool is kept along with the weights its draws have lowered. LoadData and
    // TryResetEvent drop it first where it has to be rebuilt.
    if (!cardsPool) GenerateCardsPool();
}

// --- saved lists ----------------------------------------------------------------------------------

void CollectionDataHandler::OnLoad() {
    // Reads the index only when no collections have been set before loading.
    if (collections.empty()) SetCollections(LoadCollectionIndex());
    LoadData();
}

void CollectionDataHandler::LoadData() {
    // A set's progress is the number of its records, so a card saved twice would make a set look
    // complete too early.
    collectedCards = Merged(PersistentData::CollectionCardCollected().Value(), true, "the collected cards");
    collectedCardViews = Merged(PersistentData::CollectionCardCollectedView().Value(), false, "the card views");
    collectedSet.clear();
    // Drops negative and repeated ids. The upper bound is left to FitToConfig, since the number of
    // sets is unknown without a config.
    for (int s : PersistentData::CollectionSetCollected().Value())
        if (s >= 0 && std::find(collectedSet.begin(), collectedSet.end(), s) == collectedSet.end())
            collectedSet.push_back(s);
    collectedPackOpened.clear();
    for (TypeReward t : PersistentData::CollectionPackOpen().Value()) {
        // The size limit applies to saved data too: entries past MAX_QUEUE are dropped and the
        // oldest ones stay.
        if (!IsCardPack(t) || static_cast<int>(collectedPackOpened.size()) >= MAX_QUEUE) {
            GameLog::LogWarning("Collection: a saved queue entry that is not a card pack was dropped");
            continue;
        }
        collectedPackOpened.push_back(t);
    }
    if (PersistentData::CollectionStarCollected().Value() < 0) {
        GameLog::LogWarning("Collection: negative stars read as 0");
        PersistentData::CollectionStarCollected().SetValue(0);
    }
    cardsPool.reset();
    // Setting the same config again fits the fresh lists to it and builds a new pool from them.
    if (cacheCollection) SetCacheCollection(cacheCollection);
}

// Writes all four lists whichever one changed. Stars, cycle count and the pack 4 counter are not
// part of it and must be set on their own.
void CollectionDataHandler::SaveData() const {
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::CollectionCardCollected().SetValue(collectedCards);
    PersistentData::CollectionCardCollectedView().SetValue(collectedCardViews);
    PersistentData::CollectionSetCollected().SetValue(collectedSet);
    PersistentData::CollectionPackOpen().SetValue(collectedPackOpened);
    batch.Commit();
}

void CollectionDataHandler::FitToConfig() {
    // Needs cacheCollection to be set: without it GetCardConfig returns null for any address and
    // every saved card would be erased.
    const auto known = [&](const CollectionCardLog& log) { return GetCardConfig(log) != nullptr; };
    const size_t cards = collectedCards.size(), views = collectedCardViews.size(), sets = collectedSet.size();
    std::erase_if(collectedCards, [&](const CollectionCardLog& log) { return !known(log); });
    std::erase_if(collectedCardViews, [&](const CollectionCardLog& log) { return !known(log); });
    std::erase_if(collectedSet, [&](int s) { return s >= TotalSet(); });
    // Nothing is written when the sizes are unchanged, which is the usual case on load.
    if (cards != collectedCards.size() || views != collectedCardViews.size() || sets != collectedSet.size()) {
        GameLog::LogWarning("Collection: saved cards outside the collection were dropped");
        SaveData();
    }
}

// --- sets, cards and views --------------------------------------------------------------------------

int CollectionDataHandler::TotalSet() const {
    return cacheCollection ? static_cast<int>(cacheCollection->sets.size()) : 0;
}

const CollectionSetConfig* CollectionDataHandler::GetSetConfig(int id) const {
    if (!cacheCollection || id < 0 || id >= TotalSet()) return nullptr;
    return &cacheCollection->sets[id];
}

const nGame::nConfig::RewardDefinition* CollectionDataHandler::GetSetReward(int id) const {
    if (!cacheCollection || id < 0) return nullptr;
    // The row follows the current cycle, so the same set can pay a different reward after each
    // grand prize.
    const auto& row = cacheCollection->rewards[GetCurrentSetCollectionIdx()].setsReward;
    return id < static_cast<int>(row.size()) ? &row[id] : nullptr;
}

const std::vector<nGame::nConfig::RewardDefinition>* CollectionDataHandler::GetGrandReward() const {
    if (!cacheCollection) return nullptr;
    return &cacheCollection->rewards[GetCurrentSetCollectionIdx()].grandReward;
}

const CollectionCardConfig* CollectionDataHandler::GetCardConfig(const CollectionCardLog& address) const {
    const CollectionSetConfig* set = GetSetConfig(address.setIdx);
    if (!set || address.cardIdx < 0 || address.cardIdx >= static_cast<int>(set->cards.size())) return nullptr;
    return &set->cards[address.cardIdx];
}

const CollectionCardLog* CollectionDataHandler::FindCollected(const CollectionCardLog& address) const {
    // Only the set and card index are compared; the pooling value of `address` plays no part.
    auto it = std::find_if(collectedCards.begin(), collectedCards.end(),
                           [&](const CollectionCardLog& log) { return SameCard(log, address); });
    // The pointer leads into collectedCards and must not be kept across a call that adds or clears
    // cards.
    return it == collectedCards.end() ? nullptr : &*it;
}

std::vector<int> CollectionDataHandler::GetSetProgress(int id) const {
    std::vector<int> out;
    // Card indices come out in the order the cards were first collected, not sorted.
    for (const CollectionCardLog& log : collectedCards)
        if (log.setIdx == id) out.push_back(log.cardIdx);
    return out;
}

int CollectionDataHandler::GetNewCardInSet(int id) const {
    int n = 0;
    for (const CollectionCardLog& log : collectedCardViews)
        if (log.setIdx == id && IsCardNew(log)) ++n;
    return n;
}

bool CollectionDataHandler::IsCardNew(const CollectionCardLog& address) const {
    auto view = std::find_if(collectedCardViews.begin(), collectedCardViews.end(),
                             [&](const CollectionCardLog& log) { return SameCard(log, address); });
    const CollectionCardLog* owned = FindCollected(address);
    // Both lists must agree: the card has not been viewed and exactly one copy is owned. A second
    // copy ends the new state even if the set was never opened.
    return view != collectedCardViews.end() && view->pooling == 1 && owned && owned->pooling == 1;
}

int CollectionDataHandler::GetCardProgress(const CollectionCardLog& address) {
    auto it = std::find_if(collectedCards.begin(), collectedCards.end(),
                           [&](const CollectionCardLog& log) { return SameCard(log, address); });
    if (it == collectedCards.end()) return 0;
    // A record means the card is owned, so a count of 0 or less is repaired to 1 and saved instead
    // of being reported as missing.
    if (it->pooling <= 0) {
        GameLog::LogWarning("collected card count zero");
        it->pooling = 1;
        SaveData();
    }
    return it->pooling;
}

void CollectionDataHandler::ViewCard(int setId) {
    bool changed = false;
    for (CollectionCardLog& log : collectedCardViews)
        if (log.setIdx == setId && log.pooling != 2) {
            log.pooling = 2;
            changed = true;
        }
    if (changed) SaveData();
}

int CollectionDataHandler::FindSetCollectable() const {
    for (int s = 0; s < TotalSet(); ++s) {
        if (std::find(collectedSet.begin(), collectedSet.end(), s) != collectedSet.end()) continue;
        const int cards = static_cast<int>(cacheCollection->sets[s].cards.size());
        // Works because collectedCards holds one record per card. The lowest complete set not yet
        // booked is returned first, so calling again after each booking walks through all of them.
        if (static_cast<int>(GetSetProgress(s).size()) >= cards) return s;
    }
    return -1;
}

// Marks the set as finished without paying anything; CollectSet adds the reward.
void CollectionDataHandler::BookSet(int setId) {
    if (std::find(collectedSet.begin(), collectedSet.end(), setId) != collectedSet.end()) return;
    collectedSet.push_back(setId);
    SaveData();
}

void CollectionDataHandler::CollectSet(int setId) {
    // Leaving here is what stops a second call from paying the set's reward again in the same
    // cycle.
    if (std::find(collectedSet.begin(), collectedSet.end(), setId) != collectedSet.end()) return;
    const nGame::nConfig::RewardDefinition* reward = GetSetReward(setId);
    engine::PlayerPrefs::WriteBatch batch;
    // The set is booked even when it has no reward, otherwise FindSetCollectable would keep
    // offering it. Booking and reward share the outer batch.
    BookSet(setId);
    if (reward)
        PersistentData::CollectRewards(std::vector{*reward}, "complete_collection_set_" + std::to_string(setId));
    batch.Commit();
}

bool CollectionDataHandler::IsCollectGrandPrizeAvailable() const {
    // With two reward rows the prize is open at a completed count of 0 and 1, and closed at 2 even
    // though all cards are still held.
    return cacheCollection && CountAllCollectedCard() >= cacheCollection->CardCount &&
           PersistentData::CollectionCompleted().Value() < static_cast<int>(cacheCollection->rewards.size());
}

void CollectionDataHandler::CollectGrandReward() {
    if (!cacheCollection) return;
    // Sent first: the event carries the cycle that was paid, not the next one.
    Analytics::AppEventTracker::CollectionGrandPrize();
    engine::PlayerPrefs::WriteBatch batch;
    const int completed = PersistentData::CollectionCompleted().Value() + 1;
    PersistentData::CollectionCompleted().SetValue(completed);
    // With 3 rows, going from 0 to 1 starts a new cycle. Going from 2 to 3 does not, so the
    // finished cards stay on show.
    const bool newCycle = completed < static_cast<int>(cacheCollection->rewards.size());
    if (newCycle) {
        PersistentData::CollectionPlayedIntro().SetValue(false);
        // Only cards, sets and views start over. Stars, the pack 4 counter and the queued packs
        // carry into the next cycle.
        collectedCards.clear();
        collectedSet.clear();
        collectedCardViews.clear();
        SaveData();
    }
    batch.Commit();
    if (!newCycle) return;
    // The config stays, so the next draw builds a full pool from the emptied card list.
    cardsPool.reset();
    Raise(nGame::nGameEvent::EventColectionReset{});
}

// --- the pack queue --------------------------------------------------------------------------------

void CollectionDataHandler::AddPackToQueue(TypeReward reward, int value) {
    if (!IsCardPack(reward)) {
        GameLog::LogError("Collection: " + nGame::nConfig::ToString(reward) + " is not a card pack, not queued");
        return;
    }
    const int wanted = value;
    // A value of 0 or less still queues one pack.
    value = std::clamp(value, 1, MAX_PACKS_PER_GRANT);
    if (value != wanted)
        GameLog::LogWarning("Collection: a grant of " + std::to_string(wanted) + " packs queued as " +
                            std::to_string(value));
    for (int i = 0; i < value; ++i) {
        // Packs that fit are kept and the rest of the grant is refused, so a grant can be queued
        // in part.
        if (static_cast<int>(collectedPackOpened.size()) >= MAX_QUEUE) {
            GameLog::LogWarning("Collection: the pack queue is full, a pack was refused");
            break;
        }
        collectedPackOpened.push_back(reward);
    }
    SaveData();
}

std::optional<TypeReward> CollectionDataHandler::FindPackCollectable() const {
    if (collectedPackOpened.empty()) return std::nullopt;
    // New packs are added at the back, so the oldest one is offered first.
    return collectedPackOpened.front();
}

// --- draws -------------------------------------------------------------------------------------------

engine::RandomStream& CollectionDataHandler::Random() const {
    // All rolls of this class come from this one stream, so adding, removing or reordering a roll
    // changes the results of those after it.
    return etc::RuleRandom::For(RULE_STREAM);
}

void CollectionDataHandler::GenerateCardsPool() {
    if (!cacheCollection) return;
    cardsPool = CollectionCardPool::Generate(*cacheCollection, collectedCards);
}

int CollectionDataHandler::TierOfRoll(float r) {
    // The limits are running sums of the percentages: 34.35, 26.23, 17.56, 10.62 and 6.24 for one
    // to five stars, with the last 5 for gold. A roll of 80 passes 78.14 but not 88.76 and gives 4
    // stars.
    if (r < 34.35f) return 1;
    if (r < 60.58f) return 2;
    if (r < 78.14f) return 3;
    if (r < 88.76f) return 4;
    if (r < 95.0f) return 5;
    return 0;
}

int CollectionDataHandler::TierOfRollMoreThen3Star(float r) {
    // Three stars are included. The slices have nearly the same widths as in TierOfRoll with the
    // two lowest tiers cut off, so they are running sums up to 39.43 and not percentages.
    if (r < 17.56f) return 3;
    if (r < 28.18f) return 4;
    if (r < 34.43f) return 5;
    return 0;
}

int CollectionDataHandler::GetRandomCardTier() {
    return TierOfRoll(Random().Range(0.0f, 100.0f));
}

int CollectionDataHandler::GetRandomCarTierMoreThen3Star() {
    // The upper bound belongs to the limits in TierOfRollMoreThen3Star: it leaves a slice of 5 for
    // gold, about 12.7% of the rolls. Change both together.
    return TierOfRollMoreThen3Star(Random().Range(0.0f, 39.43f));
}

std::optional<CollectionCardLog> CollectionDataHandler::GetRandomCard(bool isMoreThen3Star) {
    if (!cacheCollection) return std::nullopt;
    const int tier = isMoreThen3Star ? GetRandomCarTierMoreThen3Star() : GetRandomCardTier();
    if (!cardsPool) GenerateCardsPool();
    if (auto card = cardsPool->GetRandomCard(tier, Random())) {
        // The weight drops at the draw and not at the booking, so the next card of the same pack
        // already sees it.
        cardsPool->RemoveFromPool(*card, tier);
        return card;
    }
    // The tier is drawn to its caps: any card of that tier, then any card at all.
    const int sets = TotalSet();
    // A randomly chosen set may have no card of this tier, which gives -1 and costs one attempt.
    // The card found here ignores the caps, so it can be one the player already has in full.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int s = Random().Range(0, sets);
        const int c = cacheCollection->sets[s].GetRandomCardByTier(tier, Random());
        if (c != -1) return CollectionCardLog{s, c, 1};
    }
    // The rolled tier is given up here. Picking the set first means a card in a small set is
    // likelier than one in a large set.
    const int s = Random().Range(0, sets);
    const int c = Random().Range(0, static_cast<int>(cacheCollection->sets[s].cards.size()));
    return CollectionCardLog{s, c, 1};
}

std::optional<CollectionCardLog> CollectionDataHandler::GetMissingCard(bool IsGoldPriority) {
    if (!cacheCollection) return std::nullopt;
    std::vector<CollectionCardLog> missing, gold;
    for (int s = 0; s < TotalSet(); ++s) {
        const auto& cards = cacheCollection->sets[s].cards;
        for (int c = 0; c < static_cast<int>(cards.size()); ++c) {
            if (FindCollected({s, c, 0})) continue;
            missing.push_back({s, c, 1});
            if (IsGoldPriority && cards[c].tier == 0) gold.push_back({s, c, 1});
        }
    }
    if (IsGoldPriority) {
        // Any missing gold card ends the search here, so the steps below run only when no gold is
        // missing or gold is not asked for.
        if (!gold.empty()) return etc::UtilityExtension::GetRandomInList(gold, Random());
        // Four times in five the draw tries to finish a set. The first set lacking exactly one
        // card gives that card, for example a set of 9 with 8 collected; if there is none, the
        // general pick below is used.
        if (Random().Range(0.0f, 100.0f) <= 80.0f)
            for (int s = 0; s < TotalSet(); ++s) {
                const int cards = static_cast<int>(cacheCollection->sets[s].cards.size());
                if (static_cast<int>(GetSetProgress(s).size()) != cards - 1) continue;
                for (const CollectionCardLog& m : missing)
                    if (m.setIdx == s) return m;
            }
    }
    if (!missing.empty()) return etc::UtilityExtension::GetRandomInList(missing, Random());
    // With nothing missing the result is an ordinary draw of 3 stars or more, so it will be a
    // duplicate.
    return GetRandomCard(true);
}

bool CollectionDataHandler::IsCardPack4HaveMissingCard() {
    const int c = PersistentData::CollectionPack4Count().Value();
    if (c < 3) return false;
    if (c == 3) return Random().Range(0.0f, 100.0f) <= 33.0f;
    if (c == 5) return Random().Range(0.0f, 100.0f) <= 66.0f;
    return true;
}

// Draws the cards without booking them: only the pool changes here. The result must go to
// CollectCard to be saved and to take the pack off the queue.
std::vector<CollectionCardLog> CollectionDataHandler::GetRewardCard(TypeReward rewardType) {
    std::vector<CollectionCardLog> cards;
    if (!cacheCollection) return cards;
    auto randoms = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (auto card = GetRandomCard(false)) cards.push_back(*card);
    };
    switch (rewardType) {
        case TypeReward::card_pack_1:
            randoms(2);
            break;
        case TypeReward::card_pack_2:
            randoms(3);
            break;
        case TypeReward::card_pack_3:
            randoms(4);
            break;
        case TypeReward::card_pack_4:
        case TypeReward::card_pack_5: {
            const bool pack5 = rewardType == TypeReward::card_pack_5;
            std::optional<CollectionCardLog> first;
            if (pack5)
                first = GetMissingCard(true);
            else
                first = IsCardPack4HaveMissingCard() ? GetMissingCard(false) : GetRandomCard(false);
            if (first) cards.push_back(*first);
            // Five more cards after the first make six in packs 4 and 5.
            randoms(5);
            etc::UtilityExtension::Suffer(cards, Random());
            break;
        }
        default:
            break;
    }
    return cards;
}

std::vector<CardBooking> CollectionDataHandler::CollectCard(const std::vector<CollectionCardLog>& cards,
                                                            TypeReward cardType) {
    std::vector<CardBooking> out;
    engine::PlayerPrefs::WriteBatch batch;
    int stars = PersistentData::CollectionStarCollected().Value();
    bool anyNew = false;
    for (const CollectionCardLog& card : cards) {
        CardBooking booking;
        // Searches the list this loop is filling, so a card drawn twice in one pack is new the
        // first time and a duplicate the second. For an unowned 3-star card, that books it as new,
        // then pays 3 stars and leaves a count of 2.
        auto it = std::find_if(collectedCards.begin(), collectedCards.end(),
                               [&](const CollectionCardLog& log) { return SameCard(log, card); });
        if (it != collectedCards.end()) {
            const CollectionCardConfig* config = GetCardConfig(card);
            // An address the config does not know pays no stars.
            booking.stars = config ? config->Star() : 0;
            stars += booking.stars;
            Analytics::AppEventTracker::CollectionGetStar(
                booking.stars, "duplicate_card_" + std::to_string(card.setIdx) + "_" + std::to_string(card.cardIdx));
            it->pooling += 1;
        } else {
            booking.isNew = anyNew = true;
            collectedCards.push_back({card.setIdx, card.cardIdx, 1});
            // The 1 marks the card as not yet viewed; ViewCard turns it into 2.
            collectedCardViews.push_back({card.setIdx, card.cardIdx, 1});
        }
        out.push_back(booking);
    }
    PersistentData::CollectionStarCollected().SetValue(stars);
    if (cardType == TypeReward::card_pack_4) {
        // Counts the pack-4 openings since one last gave a new card: the missing-card check reads it.
        PersistentData::CollectionPack4Count().SetValue(anyNew ? 0
                                                               : PersistentData::CollectionPack4Count().Value() + 1);
    }
    // Removes the first entry of this pack type, wherever it stands in the queue. The cards above
    // are booked even when no such entry exists.
    auto queued = std::find(collectedPackOpened.begin(), collectedPackOpened.end(), cardType);
    if (queued != collectedPackOpened.end())
        collectedPackOpened.erase(queued);
    else
        GameLog::LogError("Collect unkown card pack");
    // Saved after the pack has left the queue, within the same batch as the stars, so the cards
    // and the used-up pack are written together.
    SaveData();
    batch.Commit();
    return out;
}

// --- stars -----------------------------------------------------------------------------------------

int CollectionDataHandler::CurrentStar() const {
    return std::max(0, PersistentData::CollectionStarCollected().Value());
}

bool CollectionDataHandler::UseStar(int amount, const std::string& placement) {
    // The test on 0 also keeps a negative amount from adding stars.
    if (amount <= 0 || CurrentStar() < amount) {
        GameLog::LogWarning("Collection: not enough stars for " + placement);
        return false;
    }
    // A true result means the stars are already spent; `placement` only labels the log and the
    // tracked event.
    PersistentData::CollectionStarCollected().SetValue(CurrentStar() - amount);
    Analytics::AppEventTracker::CollectionUseStar(amount, placement);
    return true;
}

}  // namespace KRV::Collection
