/*
 * Grants lists of rewards through PersistentData::CollectRewards and checks what is saved, which
 * events are raised and which analytics records are sent, and in what order. A journal listens to
 * the events and notes the state each one sees, first copying in the analytics records sent since
 * its last look, so everything ends up in a single sequence. Grant runs one list and returns the
 * journal so far, which keeps growing until a test clears it. The fixture starts with 200 coins
 * and a clock at 10:00 on 2025-03-12, and the expected numbers build on both.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace {
using namespace nGame::nData;
using namespace nGame::nGameEvent;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;

// Records, in one journal, each event as it is raised and the state it sees, so
// the order of writes, events and analytics can be checked together.
struct Journal {
    std::vector<std::string> lines;
    platform::MemoryAnalytics* analytics = nullptr;
    // Index of the first record not yet copied, so no record is written twice.
    size_t seenAnalytics = 0;

    // Each handler calls this first, so records sent before an event are placed ahead of its line.
    // Without that, all analytics would gather at the end and the order would be lost.
    void Sync() {
        const auto& records = analytics->Records();
        for (; seenAnalytics < records.size(); ++seenAnalytics) {
            const auto& r = records[seenAnalytics];
            std::string line = "analytics " + r.name;
            // Parameters are added in the order they were sent. They must all hold strings, as
            // std::get throws on any other type.
            for (const auto& p : r.params)
                line += " " + p.name + "=" + std::get<std::string>(p.value);
            lines.push_back(line);
        }
    }
    void OnMission(const EventMissionProgress& e) {
        Sync();
        // The balance is read while the event is being raised, which shows whether the coins were
        // written before it or after.
        lines.push_back("mission " + std::to_string(static_cast<int>(e.missionType)) + " " + std::to_string(e.value) +
                        " coin=" + std::to_string(PersistentData::Coin().Value()));
    }
    void OnHeart(const EventGetHeartUnlimited&) {
        Sync();
        lines.push_back("heart live=" + std::to_string(PersistentData::Live().Value()) +
                        " end=" + PersistentData::LiveUnlimitedEnd().Value().value_or(""));
    }
    void OnPack(const EventCollectRewardCardPack& e) {
        Sync();
        lines.push_back("pack " + nGame::nConfig::ToString(e.reward) + " " + std::to_string(e.value) + " " +
                        e.placement);
    }
};

class CollectRewardsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        journal.analytics = analytics.get();
        EventDispatcher::AddListener(&journal, &Journal::OnMission);
        EventDispatcher::AddListener(&journal, &Journal::OnHeart);
        EventDispatcher::AddListener(&journal, &Journal::OnPack);
    }
    std::vector<std::string> Grant(std::vector<RewardDefinition> rewards, const std::string& placement, int price = 0) {
        PersistentData::CollectRewards(rewards, placement, price);
        // Picks up records sent after the last event, or all of them when the list raised none, as
        // with boosters.
        journal.Sync();
        return journal.lines;
    }
    Journal journal;
};

TEST_F(CollectRewardsTest, CoinsThenBoostersInOrderWithTheirEventsAndRecords) {
    auto lines = Grant({{TypeReward::coin, 100}, {TypeReward::hammer, 2}}, "battle_pass", 500);
    // The mission line already shows 300, the starting 200 plus 100, so listeners can rely on the
    // new balance. The price of 500 appears in no line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "mission 9 100 coin=300",  // written before the event
                         "analytics coin action_type=_in placement=battle_pass cost=100",
                         "analytics booster action_type=_in booster_type=Hammer placement=battle_pass amout=2",
                     }))
        << "the price is not sent";
    EXPECT_EQ(PersistentData::Coin().Value(), 300);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 2);
}

TEST_F(CollectRewardsTest, EachBoosterRewardFillsItsOwnCount) {
    struct Case {
        TypeReward type;
        // A pointer to the accessor, which returns a reference, so the test sets and reads the
        // stored count itself.
        PlayerPrefsValue<int>& (*count)();
        const char* name;
    };
    const Case cases[] = {
        {TypeReward::drill, &PersistentData::CountBoosterDrill, "Drill"},
        {TypeReward::hammer, &PersistentData::CountBoosterHammer, "Hammer"},
        {TypeReward::toolbox, &PersistentData::CountBoosterExtraBox, "ExtraBox"},
        {TypeReward::magnet, &PersistentData::CountBoosterMagnet, "Magnet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 1 shows that the reward is added and does not replace the count: 1 + 3 =
        // 4.
        c.count().SetValue(1);
        analytics->Clear();
        PersistentData::CollectRewards({{c.type, 3}}, "buy_booster");
        EXPECT_EQ(c.count().Value(), 4);
        ASSERT_EQ(analytics->Events().size(), 1u);
        // The second parameter is the booster's type, after the action type.
        EXPECT_EQ(std::get<std::string>(analytics->Events()[0].params[1].value), c.name);
    }
}

TEST_F(CollectRewardsTest, UnlimitedLivesStartFromTheLaterOfNowAndTheRunningEnd) {
    struct Case {
        Text runningEnd;
        int lives;
        int seconds;
        const char* expectedEnd;
    };
    // With the clock at 10:00, an end at 10:30 plus 3600 s gives 11:30, while an end in the past
    // is ignored and 900 s from now gives 10:15. Lives become 5 in each case, whether they were
    // below, at or above it.
    const Case cases[] = {
        {Text{""}, 2, 3600, "2025-03-12T11:00:00Z"},                      // none running
        {Text{"2025-03-12T10:30:00Z"}, 5, 3600, "2025-03-12T11:30:00Z"},  // 30 minutes left
        {Text{"2025-03-10T10:00:00Z"}, 0, 900, "2025-03-12T10:15:00Z"},   // ended two days ago
        {Text{"garbage"}, 3, 60, "2025-03-12T10:01:00Z"},                 // unreadable end counts as now
        {Text{""}, 8, 1800, "2025-03-12T10:30:00Z"},                      // battle-pass cap of 8: back to 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedEnd);
        PersistentData::LiveUnlimitedEnd().SetValue(c.runningEnd);
        PersistentData::Live().SetValue(c.lives);
        // The journal keeps its lines between grants, so without this the second case would be
        // compared with two lines.
        journal.lines.clear();
        auto lines = Grant({{TypeReward::heart_unlimited, c.seconds}}, "welcome_back");
        EXPECT_EQ(lines, std::vector<std::string>{std::string("heart live=5 end=") + c.expectedEnd});
        EXPECT_TRUE(PersistentData::IsLiveUnlimited());
    }
}

TEST_F(CollectRewardsTest, CardPacksOnlyRaiseTheirEvent) {
    // Remembers whether the key exists instead of expecting it to be missing, so the test asks
    // only that the grant leaves it alone.
    auto before = engine::PlayerPrefs::HasKey("CollectionPackOpen");
    auto lines = Grant({{TypeReward::card_pack_3, 2}}, "welcome_back");
    EXPECT_EQ(lines, std::vector<std::string>{"pack card_pack_3 2 welcome_back"});
    EXPECT_EQ(engine::PlayerPrefs::HasKey("CollectionPackOpen"), before);
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(CollectRewardsTest, UnsupportedRewardsAreLoggedAndSkipped) {
    // Coins stand before and after the three unsupported rewards, including a number cast to the
    // enum, to show that the list is carried on to its end: 200 + 10 + 20 = 230.
    auto lines = Grant({{TypeReward::coin, 10},
                        {TypeReward::no_ads, 1},
                        {TypeReward::pre_magnet, 1},
                        {static_cast<TypeReward>(99), 1},
                        {TypeReward::coin, 20}},
                       "cheat_booster");
    EXPECT_EQ(PersistentData::Coin().Value(), 230);
    EXPECT_EQ(std::count(crashes->Reports().begin(), crashes->Reports().end(), "Reward Not Supported"), 3);
    // rfind with position 0 matches only at the start of the line, so this counts the mission
    // lines.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("mission", 0) == 0; }), 2)
        << "one mission event per coin reward";
}

TEST_F(CollectRewardsTest, EmptyListGrantsAndSendsNothing) {
    EXPECT_TRUE(Grant({}, "x").empty());
    EXPECT_EQ(PersistentData::Coin().Value(), 200);
}

TEST_F(CollectRewardsTest, CoinsRefreshTheCoinButtonWhenOneExists) {
    PersistentData::CollectRewards({{TypeReward::coin, 5}}, "start_up");  // no button yet: nothing to refresh
    auto* button = nUI::nButtonCoin::CoinController::Create(nullptr);
    PersistentData::CollectRewards({{TypeReward::coin, 50}}, "free_coin_shop");
    ASSERT_NE(button->txtCoinAmount.Get(), nullptr);
    // The label shows the whole balance, 200 + 5 + 50, so it also includes the coins granted
    // before the button was made.
    EXPECT_EQ(button->txtCoinAmount->Text(), "255");
}

TEST_F(CollectRewardsTest, CoinsStopAtTheIntLimitInsteadOfWrapping) {
    // Five below the limit, so adding 100 would overflow an int. The balance must stop at the
    // limit, and the 50 taken off next count from there.
    PersistentData::Coin().SetValue(std::numeric_limits<int>::max() - 5);
    PersistentData::CollectRewards({{TypeReward::coin, 100}}, "x");
    EXPECT_EQ(PersistentData::Coin().Value(), std::numeric_limits<int>::max());
    PersistentData::CollectRewards({{TypeReward::coin, -50}}, "x");
    EXPECT_EQ(PersistentData::Coin().Value(), std::numeric_limits<int>::max() - 50) << "negative values lower it";
}

}  // namespace
