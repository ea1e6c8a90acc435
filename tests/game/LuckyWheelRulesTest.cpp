// The lucky wheel's rules: the table checks, the milestone walk, the weighted
// draw on its own stream, and spins paid exactly once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Resources.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShop/StoreConfigDatabase.h"

namespace {

using KRV::ExtraEvent::LuckyWheel::LuckyWheelConfig;
using KRV::ExtraEvent::LuckyWheel::LuckyWheelMilestone;
using KRV::ExtraEvent::LuckyWheel::LuckyWheelTable;
using KRV::ExtraEvent::LuckyWheel::WheelConfig;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

// Wheel `id` whose slot i pays 10 * (i + 1) coins, one slot per weight.
std::string Wheel(int id, std::vector<float> weights = std::vector<float>(8, 1.0f)) {
    std::string out = "{\"id\": " + std::to_string(id) + ", \"rewards\": [";
    for (size_t i = 0; i < weights.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"reward\": {\"type\": 0, \"value\": " + std::to_string(10 * (i + 1)) +
               "}, \"rewardRate\": " + std::to_string(weights[i]) + "}";
    return out + "]}";
}

// The two lists are separate arguments so that a test can make them disagree. Passing the same
// text twice keeps them in step.
std::string Table(const std::string& wheels, const std::string& collection) {
    return "{\"storeId\": 60, \"wheels\": [" + wheels + "], \"wheelsCollection\": [" + collection + "]}";
}

// Ids 0 to 3 cover each wheel the default milestones name: 1 and 2 for normal spins, 0 and 3 for
// super spins.
const std::string FOUR = Wheel(0) + ", " + Wheel(1) + ", " + Wheel(2) + ", " + Wheel(3);

// Fills the slots directly, past the JSON checks, so a draw can be tried on weights that are all
// 0, which FromJsonText refuses.
WheelConfig Weights(std::vector<float> weights) {
    WheelConfig w;
    for (float x : weights)
        w.rewards.push_back({{TypeReward::coin, 1}, x});
    return w;
}

class LuckyWheelRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Brings back the default milestones, with needs of 10, 15 and 20 wins, that the tests
        // below count on.
        RemoteConfigControl::luckyWheel = {};
        std::string error;
        auto table = LuckyWheelTable::FromJsonText(Table(FOUR, FOUR), &error);
        ASSERT_TRUE(table) << error;
        wheel.SetTable(std::move(table));
        // Spins now draw from the fixture's own stream. Each test gets a new fixture, so the
        // stream starts again from seed 7 and the slots drawn repeat from run to run.
        etc::RuleRandom::Inject(LuckyWheelConfig::RULE_STREAM, &random);
    }
    void TearDown() override {
        // Inject was given the address of a member, so it has to be withdrawn before the fixture
        // is destroyed, or the rule stream would point at a dead object.
        etc::RuleRandom::Inject(LuckyWheelConfig::RULE_STREAM, nullptr);
        RemoteConfigControl::luckyWheel = {};
        GameFixture::TearDown();
    }
    static int Coins() { return PersistentData::Coin().Value(); }

    LuckyWheelConfig wheel;
    engine::RandomStream random{7};
};

TEST_F(LuckyWheelRulesTest, WeightedDrawFollowsTheWeightsAndOneSeedGivesOneSequence) {
    // The weights add up to 4, so slot 0 should take 1/4 of the draws, slot 2 should take 3/4, and
    // slot 1 none at all.
    const WheelConfig w = Weights({1, 0, 3});
    int counts[3] = {};
    engine::RandomStream stream(11);
    for (int i = 0; i < 40000; ++i) {
        // Starting from -1 makes a draw that leaves the slot unset fail at the assert, before it
        // can index counts.
        int slot = -1;
        w.GetRandomReward(slot, stream);
        ASSERT_GE(slot, 0);
        ++counts[slot];
    }
    EXPECT_NEAR(counts[0] / 40000.0, 0.25, 0.01);
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2] / 40000.0, 0.75, 0.01);

    int slot = -1;
    Weights({0, 0, 0}).GetRandomReward(slot, stream);
    EXPECT_EQ(slot, 2) << "all weights 0: the last slot";

    // Two streams with one seed are drawn in step, so a draw that used any other source of chance
    // would soon part them.
    engine::RandomStream a(5), b(5);
    const WheelConfig even = Weights({1, 1, 1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 50; ++i) {
        int x = -1, y = -1;
        even.GetRandomReward(x, a);
        even.GetRandomReward(y, b);
        ASSERT_EQ(x, y) << "draw " << i;
    }
}

TEST_F(LuckyWheelRulesTest, StopAnglesCentreEachOfTheEightSlots) {
    // Eight slots of 45 degrees each, stopped at the middle: 45 * i + 22.5, so slot 3 gives 135 +
    // 22.5 = 157.5.
    EXPECT_FLOAT_EQ(KRV::ExtraEvent::LuckyWheel::StopAngle(0), 22.5f);
    EXPECT_FLOAT_EQ(KRV::ExtraEvent::LuckyWheel::StopAngle(3), 157.5f);
    EXPECT_FLOAT_EQ(KRV::ExtraEvent::LuckyWheel::StopAngle(7), 337.5f);
}

TEST_F(LuckyWheelRulesTest, MilestonesWalkTheDefaultListAndTheLastRepeats) {
    // Milestone 7 lies past the three defaults and takes the last one; -4 lies before them and
    // takes the first.
    struct Case {
        int milestone, need, wheelId, superId;
    } cases[] = {{0, 10, 1, 0}, {1, 15, 2, 3}, {2, 20, 2, 3}, {7, 20, 2, 3}, {-4, 10, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milestone);
        PersistentData::LuckyWheelMilestone().SetValue(c.milestone);
        // The saved milestone was changed behind the wheel's back, and superWheelId is a plain
        // field, so the refresh has to come before the checks.
        wheel.RefeshConfig();
        const WheelConfig* current = wheel.TryGetWheelConfig();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->id, c.wheelId);
        EXPECT_EQ(wheel.LevelNeed(), c.need);
        EXPECT_EQ(wheel.superWheelId, c.superId);
    }
}

TEST_F(LuckyWheelRulesTest, BadTablesAndMilestonesLockTheWheel) {
    const char* badTables[] = {"[]", "{\"wheels\": []}", "not json"};
    for (const char* t : badTables)
        EXPECT_FALSE(LuckyWheelTable::FromJsonText(t, nullptr)) << t;
    // The negative case still adds up to 6, so it is refused for the single weight and not for the
    // total.
    struct Case {
        const char* why;
        std::string wheels;
    } cases[] = {
        {"seven slots", Wheel(1, std::vector<float>(7, 1.0f))},
        {"a negative weight", Wheel(1, {1, -1, 1, 1, 1, 1, 1, 1})},
        {"no weight at all", Wheel(1, std::vector<float>(8, 0.0f))},
        {"an id twice", Wheel(1) + ", " + Wheel(1)},
    };
    // Both lists get the same text here, so a refusal comes from the wheels themselves and not
    // from a mismatch between the lists.
    for (const Case& c : cases)
        EXPECT_FALSE(LuckyWheelTable::FromJsonText(Table(c.wheels, c.wheels), nullptr)) << c.why;
    EXPECT_FALSE(LuckyWheelTable::FromJsonText(Table(Wheel(1), Wheel(2)), nullptr)) << "lists name other ids";

    // The defaults unlock the wheel, which makes each lock below the work of the one setting
    // changed before it.
    EXPECT_TRUE(wheel.IsUnlock());
    RemoteConfigControl::luckyWheel.milestones = {{10, 5, 3}};
    EXPECT_FALSE(wheel.IsUnlock()) << "a milestone's wheel is not in the table";
    RemoteConfigControl::luckyWheel.milestones = {};
    EXPECT_FALSE(wheel.IsUnlock()) << "no milestones";
    // Wheels 1 and 3 are both in the table, so the need of 0 is all that can lock it.
    RemoteConfigControl::luckyWheel.milestones = {{0, 1, 3}};
    EXPECT_FALSE(wheel.IsUnlock()) << "a spin for no win";
    RemoteConfigControl::luckyWheel = {};
    RemoteConfigControl::luckyWheel.active = false;
    EXPECT_FALSE(wheel.IsUnlock());
    wheel.AddWin();
    EXPECT_EQ(LuckyWheelConfig::Progress(), 0) << "wins don't count while the wheel is off";
}

TEST_F(LuckyWheelRulesTest, ANormalSpinIsSettledOnceAndSurvivesARestart) {
    // AddWin has to count from the 0 that is read, not from the raw -3: otherwise the eleven wins
    // below would reach 8 and miss the need of 10.
    PersistentData::LuckyWheelProgress().SetValue(-3);
    EXPECT_EQ(LuckyWheelConfig::Progress(), 0) << "a negative progress reads 0";
    for (int i = 0; i < 9; ++i)
        wheel.AddWin();
    EXPECT_FALSE(wheel.IsSpinable());
    EXPECT_FALSE(wheel.SpinNormal());
    wheel.AddWin();
    wheel.AddWin();  // above the need still gives one spin
    ASSERT_TRUE(wheel.IsSpinable());

    const int before = Coins();
    auto prize = wheel.SpinNormal();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->wheelId, 1);
    EXPECT_EQ(Coins(), before + 10 * (prize->slot + 1));
    EXPECT_EQ(PersistentData::LuckyWheelMilestone().Value(), 1);
    // The eleventh win is not carried over; the next milestone starts from 0.
    EXPECT_EQ(LuckyWheelConfig::Progress(), 0);
    EXPECT_FALSE(wheel.SpinNormal()) << "one spin per milestone";

    // A new process on the same saved state: paid, and not spinnable again.
    PersistentData::Init();
    // This wheel shares nothing with the first but the saved data, so its need of 15 shows that
    // the step to milestone 1 was saved.
    LuckyWheelConfig again;
    again.SetTable(LuckyWheelTable::FromJsonText(Table(FOUR, FOUR), nullptr));
    EXPECT_EQ(Coins(), before + 10 * (prize->slot + 1));
    EXPECT_FALSE(again.IsSpinable());
    EXPECT_EQ(again.LevelNeed(), 15);
}

TEST_F(LuckyWheelRulesTest, TheFirstSuperSpinLandsOnSlotZeroAndLaterOnesAreDrawn) {
    const int before = Coins();
    // The first super spin skips the draw, pays slot 0's 10 coins and sets the saved
    // LuckyWheelFirstIAP flag, after which slots are drawn.
    auto first = wheel.DeliverSuperSpin(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->slot, 0);
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_TRUE(PersistentData::LuckyWheelFirstIAP().Value());

    std::set<int> slots;
    // Forty draws over eight equal slots should spread widely; a slot that stayed fixed would
    // leave one entry in the set.
    for (int i = 0; i < 40; ++i)
        if (auto later = wheel.DeliverSuperSpin(3)) slots.insert(later->slot);
    EXPECT_GT(slots.size(), 3u) << "later super spins follow the weights";
    EXPECT_FALSE(wheel.DeliverSuperSpin(42)) << "no such wheel";
}

TEST_F(LuckyWheelRulesTest, TheShippedTableServesTheDefaultMilestones) {
    auto text = engine::Resources::LoadText(LuckyWheelConfig::ASSET_KEY);
    ASSERT_TRUE(text);
    std::string error;
    auto table = LuckyWheelTable::FromJsonText(*text, &error);
    ASSERT_TRUE(table) << error;
    LuckyWheelConfig shipped;
    shipped.SetTable(std::move(table));
    // Unlocking needs every wheel named by the default milestones, so this ties the shipped table
    // to the remote defaults.
    EXPECT_TRUE(shipped.IsUnlock());
    EXPECT_NE(shipped.SuperWheel(), nullptr);
    bool inCatalogue = false;
    for (const auto& entry : nGame::nShop::StoreConfigDatabase::Load().totalConfig)
        inCatalogue = inCatalogue || entry.id == shipped.storeId;
    EXPECT_TRUE(inCatalogue) << "the super-spin product is in the catalogue";
}

}  // namespace
