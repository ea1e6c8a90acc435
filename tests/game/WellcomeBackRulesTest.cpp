// The welcome-back gift's rules: days away, the table walk, and the saved gift
// collected exactly once.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/nGame/nExtraEvent/WellcomeBackConfig.h"

namespace {

using gametest::At;
using KRV::ExtraEvent::WellcomeBack::DaysAway;
using KRV::ExtraEvent::WellcomeBack::TryGetConfig;
using KRV::ExtraEvent::WellcomeBack::WellcomeBackConfig;
using KRV::ExtraEvent::WellcomeBack::WellcomeBackGift;
using KRV::ExtraEvent::WellcomeBack::WellcomeBackTable;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;

class WellcomeBackRulesTest : public gametest::GameFixture {};

TEST_F(WellcomeBackRulesTest, DaysAwayCountUtcDates) {
    const etc::DateTime now = At("2025-03-12T00:30:00Z");
    struct Case {
        std::optional<std::string> last;
        int days;
    } cases[] = {
        {"2025-03-12T00:00:00Z", 0},  // today
        {"2025-03-11T23:59:00Z", 1},  // yesterday, a minute ago
        {"2025-03-09T10:00:00Z", 3}, {"2024-03-12T10:00:00Z", 365}, {"garbage", 0}, {"", 0},
        {std::nullopt, 0},           {"2025-03-14T10:00:00Z", -2},  // ahead of the clock
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysAway(c.last, now), c.days) << c.last.value_or("(none)");
}

TEST_F(WellcomeBackRulesTest, TheFirstCoveringEntryWinsAndUncoveredDaysGiveNothing) {
    const std::vector<WellcomeBackConfig> table = {
        {2, 3, {{TypeReward::coin, 100}}},
        {3, 9, {{TypeReward::coin, 900}}},  // overlaps day 3: the earlier entry wins there
    };
    struct Case {
        int days;
        int coins;  // 0 for no gift
    } cases[] = {{0, 0}, {1, 0}, {-1, 0}, {2, 100}, {3, 100}, {4, 900}, {9, 900}, {10, 0}};
    for (const Case& c : cases) {
        const WellcomeBackConfig* got = TryGetConfig(table, c.days);
        EXPECT_EQ(got ? got->rewards.front().value : 0, c.coins) << c.days;
    }
}

TEST_F(WellcomeBackRulesTest, TablesAreCheckedAndTheShippedOneCoversTheCollection) {
    const char* bad[] = {
        R"({"configs": []})",
        R"({"configs": [{"from": 3, "to": 2, "rewards": [{"type": 0, "value": 1}]}], "configsColection": []})",
        R"({"configs": [{"from": 1, "to": 2, "rewards": []}], "configsColection": []})",
        R"({"configs": [{"from": 1, "to": 2, "rewards": [{"type": 0, "value": 0}]}], "configsColection": []})",
        "[]",
    };
    for (const char* t : bad)
        EXPECT_FALSE(WellcomeBackTable::FromJsonText(t, nullptr)) << t;

    auto text = engine::Resources::LoadText(WellcomeBackTable::ASSET_KEY);
    ASSERT_TRUE(text);
    std::string error;
    auto shipped = WellcomeBackTable::FromJsonText(*text, &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(TryGetConfig(shipped->configs, 0), nullptr) << "no gift for a player who was here today";
    ASSERT_NE(TryGetConfig(shipped->configs, 4), nullptr);
    ASSERT_NE(TryGetConfig(shipped->configsColection, 4), nullptr);
    EXPECT_NE(TryGetConfig(shipped->configs, 4)->rewards, TryGetConfig(shipped->configsColection, 4)->rewards);
}

TEST_F(WellcomeBackRulesTest, ASavedGiftIsClaimedOnceAndStampsTheVisit) {
    EXPECT_FALSE(WellcomeBackGift::Pending());
    const WellcomeBackGift gift{4, {{TypeReward::coin, 500}, {TypeReward::hammer, 2}}};
    gift.Save();
    PersistentData::Init();  // a kill before the claim keeps the gift
    auto pending = WellcomeBackGift::Pending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->days, 4);
    EXPECT_EQ(pending->rewards, gift.rewards);

    const int coins = PersistentData::Coin().Value();
    AdvanceSeconds(60);
    ASSERT_TRUE(pending->Claim());
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 500);
    EXPECT_FALSE(WellcomeBackGift::Pending()) << "claimed: nothing left to claim again";
    EXPECT_EQ(PersistentData::LastActiveTime().Value(), Now());

    engine::PlayerPrefs::SetString(WellcomeBackGift::PENDING_KEY, "{\"days\": 2, \"rewards\": 7}");
    EXPECT_FALSE(WellcomeBackGift::Pending()) << "a damaged record reads as none";
}

}  // namespace
