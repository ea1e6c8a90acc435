// The card collection's rules on a stepped calendar and seeded draws: when it
// runs, its windows, the reset of a new window and of a new cycle, the draw of
// each pack, the booking of drawn cards, and saved state that does not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "GameFixture.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/LocalizationTable.h"

using gametest::At;
using KRV::Collection::CollectionCardLog;
using KRV::Collection::CollectionCardPool;
using KRV::Collection::CollectionConfig;
using KRV::Collection::CollectionDataHandler;
using KRV::Collection::CollectionSchedule;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {

// The parsed time is wrapped again by its duration since the epoch, because the engine's clock has
// its own time point type.
int64_t Unix(const std::string& iso) {
    return engine::Clock::UnixSeconds(engine::UtcTime{At(iso).time_since_epoch()});
}

// Three sets: {1, 2, gold}, {3, 4}, {5, 1}; two reward rows.
std::shared_ptr<CollectionConfig> SmallConfig() {
    // Tier 0 is gold and 1 to 5 are the stars. The seven cards hold two of tier 1 and one of each
    // other tier, so a test can name \"the\" gold or \"the\" 5-star card. Each reward row has
    // three set rewards, one per set.
    auto c = CollectionConfig::FromJsonText(R"({
      "sets": [
        {"name": "A", "cards": [{"tier": 1}, {"tier": 2}, {"tier": 0}]},
        {"name": "B", "cards": [{"tier": 3}, {"tier": 4}]},
        {"name": "C", "cards": [{"tier": 5}, {"tier": 1}]}],
      "rewards": [
        {"setsReward": [{"type": 0, "value": 10}, {"type": 0, "value": 20}, {"type": 0, "value": 30}],
         "grandReward": [{"type": 0, "value": 500}]},
        {"setsReward": [{"type": 0, "value": 11}, {"type": 0, "value": 21}, {"type": 0, "value": 31}],
         "grandReward": [{"type": 0, "value": 900}]}],
      "starChests": [{"starRequire": 10, "chest": 0, "rewards": [{"type": 0, "value": 5}]}]})",
                                            nullptr);
    EXPECT_TRUE(c.has_value());
    // A new copy on each call, so handlers in one test do not share a table.
    return std::make_shared<CollectionConfig>(*c);
}

// These tests drive a CollectionDataHandler directly, without booting the game. googletest builds
// a fresh fixture per test, so `data` starts empty each time, while the remote config and the
// reset counter are static and have to be put back by hand.
class CollectionRules : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RemoteConfigControl::ResetToCompiledDefaults();
        RemoteConfigControl::collection = {};
        etc::RuleRandom::SeedRun(11);
        // Ids 0 and 7 have a table, both the same one. Other ids, such as the 5 used below, stand
        // for a window whose collection is unknown.
        data.SetCollections({{0, "data/collections/collection_0.json"}, {7, "data/collections/collection_0.json"}});
        PersistentData::PlayingLevel().SetValue(40);
        // The plus turns the lambda into a plain function pointer. That rules out captures, which
        // is why the counter it raises is a static member.
        nGame::nGameEvent::EventDispatcher::AddListener(
            +[](const nGame::nGameEvent::EventColectionReset&) { ++resets; });
        resets = 0;
    }
    void TearDown() override {
        // The remote config is static, so schedules or a levelUnlock left by one test would
        // otherwise reach the next.
        RemoteConfigControl::ResetToCompiledDefaults();
        GameFixture::TearDown();
    }
    void Load() {
        // The order matters: a reset drops the loaded collection, so the small table has to be put
        // in after it. The other way round the tests would run without it.
        data.TryResetEvent();
        data.SetCacheCollection(SmallConfig());
    }
    // Reads the saved value and not the handler's copy, so a change that was not written fails the
    // test.
    static std::vector<TypeReward> Queue() { return PersistentData::CollectionPackOpen().Value(); }

    static inline int resets = 0;
    CollectionDataHandler data;
};

// --- activity and windows --------------------------------------------------------------------

TEST_F(CollectionRules, ActiveNeedsTheLevelAWindowWithACollectionAndAGoodTable) {
    struct Case {
        const char* what;
        int level, levelUnlock;
        std::vector<CollectionSchedule> schedules;
        bool active;
        int64_t timeLeft;
    };
    const int64_t now = Unix("2025-03-12T10:00:00Z");
    const int64_t routineEnd = Unix("2025-05-01T00:00:00Z");  // day 71 of 2025: days 61..120
    // Being active and the time left are separate answers. The window of id 5 has no table and is
    // inactive, yet still counts down its 20 s, while id -1 gives 0. Level and switch do not touch
    // the countdown. When no remote window covers now, the routine one is used.
    const Case cases[] = {
        {"level 39", 39, 40, {}, false, routineEnd - now},
        {"level 40", 40, 40, {}, true, routineEnd - now},
        {"switched off", 500, -1, {}, false, routineEnd - now},
        {"no window covers now", 40, 40, {{3, now + 10, now + 20}}, true, routineEnd - now},
        {"a remote window covers now", 40, 40, {{7, now - 10, now + 20}}, true, 20},
        {"the first covering window wins", 40, 40, {{7, now - 10, now + 20}, {0, now - 5, now + 90}}, true, 20},
        {"a window of no collection", 40, 40, {{-1, now - 10, now + 20}}, false, 0},
        {"a collection with no table", 40, 40, {{5, now - 10, now + 20}}, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One handler serves all the cases, so a result it kept from the case before would show as
        // a wrong answer here.
        PersistentData::PlayingLevel().SetValue(c.level);
        RemoteConfigControl::collection.levelUnlock = c.levelUnlock;
        RemoteConfigControl::collection.schedules = c.schedules;
        EXPECT_EQ(data.IsCollectionActive(), c.active);
        EXPECT_EQ(data.TimeLeft(), c.timeLeft);
    }
}

TEST_F(CollectionRules, RoutineWindowsSplitTheYearInSixtyDaysTheLastEndingOnJanuaryFirst) {
    struct Case {
        const char* now;
        const char* start;
        const char* end;
    };
    // The window's first day is (day - 1) / 60 * 60 + 1 in whole numbers: day 71 gives 70 / 60 =
    // 1, so it starts on day 61. Day 361 opens a seventh window that January 1 cuts to five days,
    // or six in a leap year. The end is exclusive: 23:59:59 is still the old window and midnight
    // the next.
    const Case cases[] = {
        {"2025-01-01T00:00:00Z", "2025-01-01T00:00:00Z", "2025-03-02T00:00:00Z"},  // day 1
        {"2025-03-01T23:59:59Z", "2025-01-01T00:00:00Z", "2025-03-02T00:00:00Z"},  // day 60
        {"2025-03-02T00:00:00Z", "2025-03-02T00:00:00Z", "2025-05-01T00:00:00Z"},  // day 61
        {"2025-12-26T12:00:00Z", "2025-10-28T00:00:00Z", "2025-12-27T00:00:00Z"},  // day 360
        {"2025-12-27T00:00:00Z", "2025-12-27T00:00:00Z", "2026-01-01T00:00:00Z"},  // day 361
        {"2024-12-31T23:59:59Z", "2024-12-26T00:00:00Z", "2025-01-01T00:00:00Z"},  // day 366 of a leap year
        {"2025-12-31T23:59:59Z", "2025-12-27T00:00:00Z", "2026-01-01T00:00:00Z"},  // Dec 31
        {"2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z", "2026-03-02T00:00:00Z"},  // then Jan 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const CollectionSchedule s = CollectionDataHandler::GetRoutineSchedule(Unix(c.now));
        EXPECT_EQ(s.id, 0);
        EXPECT_EQ(s.start, Unix(c.start));
        EXPECT_EQ(s.end, Unix(c.end));
    }
    // The countdown on 2025-02-28 12:00 reads 36 hours and the window turns at the midnight it reaches.
    SetNow("2025-02-28T12:00:00Z");
    // Twelve hours are left of February 28, and March 1 adds 24. The window ends at midnight on
    // March 2, its sixty-first day.
    EXPECT_EQ(data.TimeLeft(), 36 * 3600);
}

TEST_F(CollectionRules, CurrentWindowFollowsTheRemoteScheduleAtEveryRead) {
    SetNow("2025-03-12T10:00:00Z");
    EXPECT_EQ(data.CurrentCollection(), 0);
    // A remote window that opens later takes over at once, though a routine window was read before.
    RemoteConfigControl::collection.schedules = {{7, Unix("2025-03-13T00:00:00Z"), Unix("2025-03-20T00:00:00Z")}};
    // The remote window is known but has not begun, so the routine collection still holds.
    EXPECT_EQ(data.CurrentCollection(), 0);
    SetNow("2025-03-13T00:00:00Z");
    // The start second belongs to the window. The same handler answered 0 just before, so no
    // earlier answer may be kept.
    EXPECT_EQ(data.CurrentCollection(), 7);
    EXPECT_EQ(data.TimeLeft(), 7 * 86400);
}

// --- reset and cycles ------------------------------------------------------------------------------

TEST_F(CollectionRules, ANewWindowStartsAgainFromNothingButKeepsTheQueuedPacks) {
    Load();
    // A new player has no saved window, and that counts as a change of window.
    EXPECT_EQ(resets, 1) << "the first run takes the reset";
    data.AddPackToQueue(TypeReward::card_pack_2, 2);
    // Booking takes one of the two queued packs, so one is left to survive the reset. The second
    // copy of the tier 1 card is a duplicate and pays the single star asserted below.
    data.CollectCard({{0, 0, 1}, {0, 0, 1}}, TypeReward::card_pack_2);
    data.CollectSet(2);
    PersistentData::CollectionPack4Count().SetValue(4);
    PersistentData::CollectionPlayedIntro().SetValue(true);
    ASSERT_EQ(data.CurrentStar(), 1);

    // Within the window the call must leave the loaded table and the progress alone, since it can
    // run many times.
    data.TryResetEvent();
    EXPECT_EQ(resets, 1) << "the same window changes nothing";
    EXPECT_NE(data.LoadedCollection(), nullptr);

    // This is the first second after the routine window of days 61 to 120, so the saved window no
    // longer matches the current one.
    SetNow("2025-05-01T00:00:00Z");
    data.TryResetEvent();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(data.CurrentStar(), 0);
    EXPECT_EQ(PersistentData::CollectionPack4Count().Value(), 0);
    EXPECT_FALSE(PersistentData::CollectionPlayedIntro().Value());
    EXPECT_TRUE(PersistentData::CollectionCardCollected().Value().empty());
    EXPECT_TRUE(PersistentData::CollectionSetCollected().Value().empty());
    // The handler keeps its own lists next to the saved values. Both have to be cleared, or the
    // next save would bring the old cards back.
    EXPECT_EQ(data.CountAllCollectedCard(), 0);
    EXPECT_EQ(data.LoadedCollection(), nullptr);
    EXPECT_EQ(Queue(), std::vector{TypeReward::card_pack_2});
    EXPECT_EQ(PersistentData::CollectionLastSchedule().Value()->start, Unix("2025-05-01T00:00:00Z"));
}

TEST_F(CollectionRules, AGrandPrizeStartsANewCycleKeepingStarsUntilTheLastRow) {
    Load();
    data.AddPackToQueue(TypeReward::card_pack_1, 1);
    std::vector<CollectionCardLog> all = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 1}};
    all.push_back({1, 1, 1});  // a duplicate: 4 stars
    data.CollectCard(all, TypeReward::card_pack_1);
    // The pack 4 count and the intro flag are given values here to tell the two kinds of reset
    // apart: a new cycle keeps the count and the stars and clears the flag, while a new window
    // clears all three.
    PersistentData::CollectionPack4Count().SetValue(2);
    PersistentData::CollectionPlayedIntro().SetValue(true);
    // With all three sets complete, the lowest index is offered first.
    EXPECT_EQ(data.FindSetCollectable(), 0);
    EXPECT_FALSE(data.IsCollectGrandPrizeAvailable() && data.FindSetCollectable() == -1);
    for (int s = 0; s < 3; ++s)
        data.CollectSet(s);
    // 200 coins at the start plus the first row's 10, 20 and 30 make 260. The grand prize is not
    // in it yet.
    EXPECT_EQ(PersistentData::Coin().Value(), 200 + 10 + 20 + 30);
    ASSERT_TRUE(data.IsCollectGrandPrizeAvailable());
    EXPECT_EQ((*data.GetGrandReward())[0].value, 500);

    data.CollectGrandReward();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(PersistentData::CollectionCompleted().Value(), 1);
    EXPECT_EQ(data.CurrentStar(), 4);
    EXPECT_EQ(PersistentData::CollectionPack4Count().Value(), 2);
    EXPECT_FALSE(PersistentData::CollectionPlayedIntro().Value());
    EXPECT_EQ(data.CountAllCollectedCard(), 0);
    // The number of completed cycles picks the reward row: 0 pays 10 for the first set, 1 pays 11.
    EXPECT_EQ(data.GetSetReward(0)->value, 11) << "the second row pays now";
    EXPECT_EQ(data.Pool(), nullptr) << "the next draw builds a fresh pool";

    // No pack is queued this time. The cards are booked all the same and the missing pack is
    // merely reported.
    data.CollectCard({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 1}},
                     TypeReward::card_pack_1);
    for (int s = 0; s < 3; ++s)
        data.CollectSet(s);
    // This finishes the second and last row. No reset follows, so the count stays at 2 and the
    // seven cards remain; a reset here would start a cycle that has no rewards of its own.
    data.CollectGrandReward();
    EXPECT_EQ(resets, 2) << "after the last row the collection stays complete";
    EXPECT_EQ(data.CountAllCollectedCard(), 7);
    EXPECT_FALSE(data.IsCollectGrandPrizeAvailable());
    EXPECT_EQ(data.FindSetCollectable(), -1);
    PersistentData::CollectionCompleted().SetValue(9);
    // Nine completed cycles are more than the two rows, so the index stops at the last one.
    EXPECT_EQ(data.GetCurrentSetCollectionIdx(), 1);
}

// --- draws ---------------------------------------------------------------------------------------

TEST_F(CollectionRules, TierRollsFallOnTheirBands) {
    // The values sit on the edges of the bands: 34.34 is still tier 1 and 34.35 is tier 2. From 95
    // upwards the roll is gold, and the largest roll, 100, must still land in a band.
    const std::pair<float, int> normal[] = {{0.0f, 1},   {34.34f, 1}, {34.35f, 2}, {60.58f, 3}, {78.14f, 4},
                                            {88.76f, 5}, {94.99f, 5}, {95.0f, 0},  {100.0f, 0}};
    for (auto [r, tier] : normal)
        EXPECT_EQ(CollectionDataHandler::TierOfRoll(r), tier) << r;
    // This roll leaves out tiers 1 and 2 and starts at tier 3. Its edges are those of the full
    // roll moved down: 78.14 - 60.58 = 17.56 begins tier 4, and 88.76 - 60.58 = 28.18 begins tier
    // 5.
    const std::pair<float, int> high[] = {{0.0f, 3}, {17.56f, 4}, {28.18f, 5}, {34.42f, 5}, {34.43f, 0}, {39.43f, 0}};
    for (auto [r, tier] : high)
        EXPECT_EQ(CollectionDataHandler::TierOfRollMoreThen3Star(r), tier) << r;
}

TEST_F(CollectionRules, ThePoolWeighsEachCardByTheCopiesLeftUnderItsTierCap) {
    auto config = SmallConfig();
    // Gold owned once: weight 1; a 1-star owned 6 times: weight 1, 7 times: gone; a 5-star owned 3: gone.
    auto pool = CollectionCardPool::Generate(*config, {{0, 2, 1}, {0, 0, 6}, {2, 1, 7}, {2, 0, 3}});
    EXPECT_EQ(pool.goldStar, (std::vector<CollectionCardLog>{{0, 2, 1}}));
    EXPECT_EQ(pool.star1, (std::vector<CollectionCardLog>{{0, 0, 1}}));
    EXPECT_EQ(pool.star2, (std::vector<CollectionCardLog>{{0, 1, 6}}));
    EXPECT_EQ(pool.star3, (std::vector<CollectionCardLog>{{1, 0, 5}}));
    EXPECT_EQ(pool.star4, (std::vector<CollectionCardLog>{{1, 1, 4}}));
    EXPECT_TRUE(pool.star5.empty());
    EXPECT_TRUE(CollectionCardPool::Generate(*config, {{0, 2, 2}}).goldStar.empty());
    // A tier outside the table falls back to the 1-star list and does not fail.
    EXPECT_EQ(&pool.Tier(9), &pool.star1);

    // One removal takes one from the weight. This card had 1, so the entry goes, and removing it
    // again changes nothing and files a report.
    pool.RemoveFromPool({0, 2, 1}, 0);
    EXPECT_TRUE(pool.goldStar.empty());
    pool.RemoveFromPool({0, 2, 1}, 0);
    EXPECT_EQ(crashes->Reports().back(), "No card in pool");
}

TEST_F(CollectionRules, DrawsTakeFromThePoolUntilATierIsExhaustedThenFromRandomSets) {
    Load();
    std::map<std::pair<int, int>, int> drawn;
    // The caps of the seven cards add up to 2 + 7 + 7 + 6 + 5 + 4 + 3 = 34. 200 draws go well past
    // that, so most of them come from the fallback. Nothing is booked here, so the draws alone
    // must empty the pool.
    for (int i = 0; i < 200; ++i) {
        auto card = data.GetRandomCard(false);
        ASSERT_TRUE(card.has_value());
        // A draw stands for one copy. In the pool the same field holds the weight, which must not
        // leak into the result, or one draw would book several copies.
        EXPECT_EQ(card->pooling, 1);
        ++drawn[{card->setIdx, card->cardIdx}];
    }
    // Every card was drawn past its cap: the pool is empty and fallbacks still give cards.
    for (int tier = 0; tier <= 5; ++tier)
        EXPECT_TRUE(data.Pool()->Tier(tier).empty()) << tier;
    EXPECT_EQ(drawn.size(), 7u);
    EXPECT_GE((drawn[{0, 2}]), 2) << "gold, cap 2";
}

TEST_F(CollectionRules, PacksHaveTheirSizesAndTheSameSeedDealsTheSamePacks) {
    Load();
    // A reward that is not a card pack gives an empty list and no error.
    const std::pair<TypeReward, size_t> sizes[] = {{TypeReward::card_pack_1, 2}, {TypeReward::card_pack_2, 3},
                                                   {TypeReward::card_pack_3, 4}, {TypeReward::card_pack_4, 6},
                                                   {TypeReward::card_pack_5, 6}, {TypeReward::coin, 0}};
    for (auto [type, n] : sizes)
        EXPECT_EQ(data.GetRewardCard(type).size(), n) << nGame::nConfig::ToString(type);

    auto deal = [&] {
        // The seed is set again inside the lambda and the handler is new, so both deals begin from
        // the same state. The order of the three packs is fixed, as each one draws from the same
        // stream of numbers.
        etc::RuleRandom::SeedRun(5);
        CollectionDataHandler fresh;
        fresh.SetCollections({{0, "x"}});
        fresh.SetCacheCollection(SmallConfig());
        std::vector<CollectionCardLog> all;
        for (TypeReward t : {TypeReward::card_pack_3, TypeReward::card_pack_5, TypeReward::card_pack_4}) {
            auto cards = fresh.GetRewardCard(t);
            all.insert(all.end(), cards.begin(), cards.end());
        }
        return all;
    };
    EXPECT_EQ(deal(), deal());
}

TEST_F(CollectionRules, Pack5LeadsWithAMissingGoldAndPack4WithAMissingCardOnceTheCountAllows) {
    Load();
    // Pack 5: the one missing gold card is always in it.
    for (int i = 0; i < 20; ++i) {
        auto cards = data.GetRewardCard(TypeReward::card_pack_5);
        EXPECT_NE(std::find(cards.begin(), cards.end(), CollectionCardLog{0, 2, 1}), cards.end());
    }
    // With the gold owned, 80 % of pack-5 leads go to the set that misses exactly one card.
    data.CollectCard({{0, 2, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}}, TypeReward::card_pack_5);
    int lastOfSetA = 0;
    for (int i = 0; i < 1000; ++i)
        if (data.GetMissingCard(true) == CollectionCardLog{0, 1, 1}) ++lastOfSetA;
    // Set A misses {0,1} only, set C misses {2,1} only: the first such set wins the 80 %, the rest is a coin toss.
    EXPECT_NEAR(lastOfSetA, 900, 40);

    // The pack-4 check by count: never below 3, a third at 3, two thirds at 5, always otherwise.
    const std::pair<int, double> odds[] = {{0, 0}, {2, 0}, {3, 0.33}, {4, 1}, {5, 0.66}, {6, 1}};
    for (auto [count, p] : odds) {
        PersistentData::CollectionPack4Count().SetValue(count);
        int pass = 0;
        for (int i = 0; i < 1000; ++i)
            pass += data.IsCardPack4HaveMissingCard();
        // Over 1000 tries the rate strays by about 0.015, so 0.05 separates the steps clearly
        // without failing on chance.
        EXPECT_NEAR(pass / 1000.0, p, 0.05) << count;
    }
}

// --- booking ------------------------------------------------------------------------------------

TEST_F(CollectionRules, BookingCountsCopiesPaysDuplicatesTheirStarsAndTakesOneQueuedPack) {
    Load();
    data.AddPackToQueue(TypeReward::card_pack_3, 2);
    // The same unowned card twice: once new, once a duplicate; a gold duplicate pays 5.
    auto booked = data.CollectCard({{1, 0, 1}, {1, 0, 1}, {0, 2, 1}, {0, 2, 1}}, TypeReward::card_pack_3);
    ASSERT_EQ(booked.size(), 4u);
    EXPECT_TRUE(booked[0].isNew);
    EXPECT_FALSE(booked[1].isNew);
    EXPECT_EQ(booked[1].stars, 3);
    EXPECT_EQ(booked[3].stars, 5);
    // Two duplicates: 3 for the tier 3 card and 5 for the gold one. The first copies pay nothing.
    EXPECT_EQ(data.CurrentStar(), 8);
    EXPECT_EQ(PersistentData::CollectionStarCollected().Value(), 8);
    // The lookup goes by set and card; the third number plays no part, so 0 will do.
    EXPECT_EQ(data.GetCardProgress({1, 0, 0}), 2);
    EXPECT_FALSE(data.IsCardNew({1, 0, 0})) << "received twice before it was seen";
    EXPECT_EQ(Queue(), std::vector{TypeReward::card_pack_3});

    // The queue holds no card_pack_2. The booking reports that and leaves the queue alone, yet the
    // card is still taken, so the player does not lose it.
    data.CollectCard({{2, 1, 1}}, TypeReward::card_pack_2);
    EXPECT_EQ(crashes->Reports().back(), "Collect unkown card pack");
    EXPECT_EQ(Queue(), std::vector{TypeReward::card_pack_3});
    EXPECT_TRUE(data.IsCardNew({2, 1, 0}));
    EXPECT_EQ(data.GetNewCardInSet(2), 1);
    // Viewing works on a whole set and clears the new marks of its cards at once.
    data.ViewCard(2);
    EXPECT_EQ(data.GetNewCardInSet(2), 0);

    // Pack 4: the counter rises with every pack that brings nothing new and drops at a new card.
    data.AddPackToQueue(TypeReward::card_pack_4, 3);
    // The card is owned already, so two such packs take the count to 2. The third brings {2, 0},
    // which is new, and the count goes back to 0.
    data.CollectCard({{1, 0, 1}}, TypeReward::card_pack_4);
    data.CollectCard({{1, 0, 1}}, TypeReward::card_pack_4);
    EXPECT_EQ(PersistentData::CollectionPack4Count().Value(), 2);
    data.CollectCard({{2, 0, 1}}, TypeReward::card_pack_4);
    EXPECT_EQ(PersistentData::CollectionPack4Count().Value(), 0);
}

TEST_F(CollectionRules, TheQueueTakesCardPacksOnlyAndKeepsItsBounds) {
    // A coin reward is not a card pack and is dropped without an entry, so the eleven below are 1
    // + 10.
    data.AddPackToQueue(TypeReward::coin, 1);
    data.AddPackToQueue(TypeReward::card_pack_1, 0);
    data.AddPackToQueue(TypeReward::card_pack_5, 50);
    EXPECT_EQ(Queue().size(), 11u) << "0 reads as 1, 50 as 10";
    // Another 200 packs are offered. Those beyond MAX_QUEUE are turned away, and the oldest entry
    // must still be in front.
    for (int i = 0; i < 20; ++i)
        data.AddPackToQueue(TypeReward::card_pack_2, 10);
    EXPECT_EQ(Queue().size(), size_t(CollectionDataHandler::MAX_QUEUE));
    EXPECT_EQ(data.FindPackCollectable(), TypeReward::card_pack_1);
}

TEST_F(CollectionRules, StarsAreSpentOnlyWhenTheySuffice) {
    PersistentData::CollectionStarCollected().SetValue(12);
    EXPECT_FALSE(data.UseStar(13, "chest_1"));
    EXPECT_TRUE(data.UseStar(10, "chest_1"));
    // 12 - 10 = 2, which also shows that the refused call for 13 took nothing.
    EXPECT_EQ(data.CurrentStar(), 2);
}

// --- saved data ---------------------------------------------------------------------------------

TEST_F(CollectionRules, BadSavedDataReadsAsDefaults) {
    engine::PlayerPrefs::SetString("CollectionCardCollected", "not json");
    // Numbers that are not card packs, here 0 and 8, are dropped one by one. The rest of the list
    // survives in its order, so one bad entry does not cost the player the whole queue.
    engine::PlayerPrefs::SetString("CollectionPackOpen", "[9, 0, 13, 8]");
    engine::PlayerPrefs::SetString("CollectionCardCollectedView",
                                   R"([{"setIdx":0,"cardIdx":0,"pooling":1},{"setIdx":0,"cardIdx":0,"pooling":2}])");
    PersistentData::CollectionStarCollected().SetValue(-4);
    data.OnLoad();
    EXPECT_EQ(data.CountAllCollectedCard(), 0);
    EXPECT_EQ(data.PackQueue(), (std::vector{TypeReward::card_pack_1, TypeReward::card_pack_5}));
    EXPECT_EQ(data.CurrentStar(), 0);
    // The repair is written back and not just applied in memory, so the negative value is gone
    // from the saved state too.
    EXPECT_EQ(PersistentData::CollectionStarCollected().Value(), 0);

    // Duplicates merge; cards the table does not know are dropped once it loads.
    engine::PlayerPrefs::SetString(
        "CollectionCardCollected",
        R"([{"setIdx":0,"cardIdx":1,"pooling":1},{"setIdx":0,"cardIdx":1,"pooling":2},{"setIdx":5,"cardIdx":0,"pooling":1},{"setIdx":1,"cardIdx":9,"pooling":1}])");
    engine::PlayerPrefs::SetString("CollectionSetCollected", "[1, 1, 8]");
    // Loading merges the two records of card {0, 1} into 1 + 2 = 3 copies. Set 5 and card 9 can be
    // judged only against a table, so they go when SetCacheCollection brings one.
    data.OnLoad();
    data.SetCacheCollection(SmallConfig());
    EXPECT_EQ(data.CollectedCards(), (std::vector<CollectionCardLog>{{0, 1, 3}}));
    // The repeated 1 is kept once, and 8 lies outside the three sets.
    EXPECT_EQ(data.CollectedSets(), std::vector{1});
    EXPECT_EQ(PersistentData::CollectionCardCollected().Value(), data.CollectedCards());

    // A record with no copies is repaired to one.
    engine::PlayerPrefs::SetString("CollectionCardCollected", R"([{"setIdx":0,"cardIdx":1,"pooling":0}])");
    // A resume reads the saved state again, as a load does, so the same repairs have to apply
    // there. The zero record becomes one copy and is reported.
    data.OnResume();
    EXPECT_EQ(data.GetCardProgress({0, 1, 0}), 1);
    EXPECT_EQ(crashes->Reports().back(), "collected card count zero");
}

TEST_F(CollectionRules, TablesThatFailTheirChecksAreRefused) {
    // Each table breaks one rule, paired with a piece of the message it must give. Tiers 6 and -1
    // mark both ends of the valid range 0 to 5, and the two sets with a single set reward show
    // that each row needs a reward for every set.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"sets": [], "rewards": [{"setsReward": []}]})", "no sets"},
        {R"({"sets": [{"cards": []}], "rewards": [{"setsReward": [{"type":0,"value":1}]}]})", "has no cards"},
        {R"({"sets": [{"cards": [{"tier": 6}]}], "rewards": [{"setsReward": [{"type":0,"value":1}]}]})", "tier"},
        {R"({"sets": [{"cards": [{"tier": -1}]}], "rewards": [{"setsReward": [{"type":0,"value":1}]}]})", "tier"},
        {R"({"sets": [{"cards": [{"tier": 1}]}], "rewards": []})", "no reward row"},
        {R"({"sets": [{"cards": [{"tier": 1}]}, {"cards": [{"tier": 1}]}], "rewards": [{"setsReward": [{"type":0,"value":1}]}]})",
         "fewer sets"},
        {R"({"sets": [{"cards": [{"tier": 1}]}], "rewards": [{"setsReward": [{"type":0,"value":1}]}],
             "starChests": [{"starRequire": 0}]})",
         "no stars"},
        {R"({"sets": "x"})", "not a list"},
    };
    for (auto [text, why] : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(CollectionConfig::FromJsonText(text, &error).has_value());
        // A refusal alone is not enough: the message has to name the expected cause, or a table
        // turned down for some other mistake would pass.
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST_F(CollectionRules, EveryShippedCollectionPassesItsChecksAndItsCardsHaveArtAndNamesInEveryLanguage) {
    // The routine windows' collection 0 and the short collection 1 that remote windows can name.
    auto index = KRV::Collection::LoadCollectionIndex();
    ASSERT_EQ(index.size(), 2u);
    // The counts are written out here so that a card lost from a table, or added by accident, is
    // noticed.
    const std::map<int, int> cardCounts = {{0, 81}, {1, 14}};
    platform::LocalizationTable table;
    ASSERT_TRUE(table.Load());
    for (const auto& ref : index) {
        SCOPED_TRACE("collection " + std::to_string(ref.id));
        auto text = engine::Resources::LoadText(ref.config);
        ASSERT_TRUE(text.has_value());
        std::string error;
        auto shipped = CollectionConfig::FromJsonText(*text, &error);
        ASSERT_TRUE(shipped.has_value()) << error;
        // Checked first because at() throws on an id that is not in the map, which would hide
        // which collection was at fault.
        ASSERT_TRUE(cardCounts.count(ref.id));
        EXPECT_EQ(shipped->CardCount, cardCounts.at(ref.id));
        // Rows are the cycles a player can complete for rewards, so three are the least a shipped
        // collection offers.
        EXPECT_GE(shipped->rewards.size(), 3u);
        EXPECT_FALSE(shipped->starChests.empty());
        bool gold = false;
        for (const auto& set : shipped->sets) {
            std::vector<std::string> sprites = {set.sprite, set.ribbon, set.frame, set.closeBtn};
            std::vector<std::string> keys = {set.name};
            for (const auto& card : set.cards) {
                sprites.push_back(card.icon);
                keys.push_back(card.name);
                // One gold card anywhere in the collection is enough, so the flag runs across the
                // sets and is checked after the last.
                gold = gold || card.tier == 0;
            }
            for (const std::string& sprite : sprites)
                EXPECT_TRUE(!sprite.empty() && engine::Resources::Exists("sprites/" + sprite + ".svg"))
                    << set.name << ": no picture for '" << sprite << "'";
            // Each key is looked up in each language, so the message names the very text that is
            // missing.
            for (const std::string& language : platform::LocalizationTable::Languages())
                for (const std::string& key : keys)
                    EXPECT_TRUE(table.HasText(key, language)) << language << " has no text for '" << key << "'";
        }
        EXPECT_TRUE(gold) << "no gold card";
    }
}

}  // namespace
