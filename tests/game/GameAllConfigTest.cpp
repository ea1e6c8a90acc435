/*
 * Tests the configuration tables and the helpers that turn boosters and shop packs into rewards.
 * Lookup and progress tests use a small table built in memory, so their expected numbers can be
 * worked out by hand. Other tests parse the shipped JSON asset and check that its records, sprites
 * and translated texts are present and that features unlock in rising order. The fixture supplies
 * saved state and a crash reporter that keeps its reports in memory, and several tests read those
 * reports to tell a reported problem from a silent empty result.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/Resources.h"
#include "game/Constant.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "platform/LocalizationTable.h"

namespace {
using namespace nGame::nConfig;

// The gaps in this table matter as much as its records: Hammer exists but is flagged unavailable,
// Magnet has no booster record, coin is the sole explicit reward, and WOOD the sole chest. Adding
// a record here can turn an expected null into a hit.
GameAllConfig SmallConfig() {
    GameAllConfig c;
    c.boosters = {
        {TypeBooster::Drill, "Drill", "", "drill", "drill_big", 5, 100, BoosterGroup::Ingame, true},
        {TypeBooster::Hammer, "Hammer", "", "hammer", "hammer_big", 8, 120, BoosterGroup::Ingame, false},
        {TypeBooster::PreMagnet, "Pre", "", "pre", "pre_big", 20, 90, BoosterGroup::PreBooster, true},
    };
    c.rewards = {{TypeReward::coin, "coin", "coin_big", false, TypeBooster::Drill}};
    c.chestConfigs = {{TypeChest::WOOD, "open", "close", "ChestUI_Wood"}};
    // Unlock levels rise 10, 20, 40, so the stretch leading to a feature is 10, 10 or 20 levels
    // long.
    c.featureConfigs = {{TypeFeature::Rope, 10, "Rope", "", ""},
                        {TypeFeature::Ice, 20, "Ice", "", ""},
                        {TypeFeature::Bomb, 40, "Bomb", "", ""}};
    return c;
}

using GameAllConfigTest = gametest::GameFixture;

TEST_F(GameAllConfigTest, BoosterAndRewardLookups) {
    GameAllConfig c = SmallConfig();
    // A lookup by type ignores the availability flag, so Hammer is found here although the group
    // lists below leave it out.
    EXPECT_EQ(c.GetBooster(TypeBooster::Hammer)->cost, 120);
    EXPECT_EQ(c.GetBooster(TypeBooster::Magnet), nullptr);
    auto names = [](const std::vector<BoosterConfig>& v) {
        std::vector<std::string> n;
        for (auto& b : v)
            n.push_back(b.name);
        return n;
    };
    EXPECT_EQ(names(c.GetBoosters(BoosterGroup::All)), (std::vector<std::string>{"Drill", "Pre"}))
        << "unavailable boosters are skipped";
    EXPECT_EQ(names(c.GetBoosters(BoosterGroup::Ingame)), std::vector<std::string>{"Drill"});

    auto hammer = c.GetReward(TypeReward::hammer);  // made from the booster record
    ASSERT_TRUE(hammer);
    EXPECT_TRUE(hammer->isBooster);
    EXPECT_EQ(hammer->booster, TypeBooster::Hammer);
    EXPECT_EQ(hammer->icon, "hammer");
    EXPECT_EQ(hammer->iconBig, "hammer_big");
    EXPECT_FALSE(c.GetReward(TypeReward::magnet)) << "no booster record to build from";
    // Neither the reward list nor a booster can supply this type, so the optional stays empty.
    EXPECT_FALSE(c.GetReward(TypeReward::heart_unlimited));
    EXPECT_EQ(c.GetReward(TypeReward::coin)->icon, "coin");

    const BoosterConfig* unlocked = nullptr;
    // The argument is one below the level the player sees: 4 stands for level 5, where Drill
    // unlocks. With 5 nothing matches, so the test is for an exact level and a booster that is
    // already unlocked is not announced again.
    EXPECT_TRUE(c.IsHavingUnlockBooster(4, unlocked));
    EXPECT_EQ(unlocked->type, TypeBooster::Drill);
    EXPECT_FALSE(c.IsHavingUnlockBooster(5, unlocked));
    EXPECT_EQ(c.GetChestConfig(TypeChest::WOOD)->chestPrefab, "ChestUI_Wood");
    EXPECT_EQ(c.GetChestConfig(TypeChest::RED), nullptr);
}

TEST_F(GameAllConfigTest, FeatureProgress) {
    GameAllConfig c = SmallConfig();
    struct Case {
        int level;
        TypeFeature next;  // Screw: none
        int progress, max;
    };
    // Progress counts from the previous feature's unlock level, or from 0 before the first one. At
    // level 12 the bar runs from Rope at 10 to Ice at 20, giving 2 of 10. At exactly 20 Ice is
    // still the next feature with a full bar, 10 of 10. Past Bomb at 40 there is no next feature,
    // and the result is 0 of 1, which keeps the maximum above zero.
    const Case cases[] = {{12, TypeFeature::Ice, 2, 10},
                          {45, TypeFeature::Screw, 0, 1},
                          {5, TypeFeature::Rope, 5, 10},
                          {20, TypeFeature::Ice, 10, 10}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        // Starting from -1 shows that both outputs are written even when the returned pointer is
        // null.
        int progress = -1, max = -1;
        const FeatureConfig* f = c.GetNextFeatureAt(k.level, progress, max);
        // Screw can stand for a null result because the small table has no Screw record.
        EXPECT_EQ(f ? f->feature : TypeFeature::Screw, k.next);
        EXPECT_EQ(progress, k.progress);
        EXPECT_EQ(max, k.max);
    }
    // Unlike the booster check, the saved level is compared without adding one: 20 matches Ice at
    // 20, and 21 matches nothing.
    nGame::nData::PersistentData::PlayingLevel().SetValue(20);
    // Bomb is a deliberately wrong start value, so reading Ice afterwards proves that the call
    // wrote it. A miss also writes, replacing Ice with Screw.
    TypeFeature f = TypeFeature::Bomb;
    EXPECT_TRUE(c.IsFeatureUnlock(f));
    EXPECT_EQ(f, TypeFeature::Ice);
    nGame::nData::PersistentData::PlayingLevel().SetValue(21);
    EXPECT_FALSE(c.IsFeatureUnlock(f));
    EXPECT_EQ(f, TypeFeature::Screw);
    EXPECT_EQ(c.GetFeatureConfig(TypeFeature::Chain), nullptr);
    // The whole list is compared, so the empty results earlier in this test must not have reported
    // anything; only the direct lookup of a missing feature does.
    EXPECT_EQ(crashes->Reports(), std::vector<std::string>{"No config for feature: Chain"});
}

TEST_F(GameAllConfigTest, TheShippedAssetHasWhatTheGameExpects) {
    auto text = engine::Resources::LoadText(GameAllConfig::ASSET_KEY);
    ASSERT_TRUE(text);
    auto c = GameAllConfig::FromJsonText(*text);
    ASSERT_TRUE(c);
    // The parser reports enum names it does not know, so an empty list means none was met in the
    // asset. Calling front() is fine here because the message is evaluated only when the
    // expectation fails, and then the list has an entry.
    EXPECT_TRUE(crashes->Reports().empty()) << crashes->Reports().front();
    for (auto b : {TypeBooster::Drill, TypeBooster::Magnet, TypeBooster::Hammer, TypeBooster::ExtraBox}) {
        const BoosterConfig* cfg = c->GetBooster(b);
        ASSERT_NE(cfg, nullptr) << ToString(b);
        EXPECT_GT(cfg->cost, 0);
        EXPECT_GT(cfg->levelUnlock, 1);
        EXPECT_EQ(cfg->group, BoosterGroup::Ingame);
    }
    // Every displayed reward type has an icon.
    for (auto t : {TypeReward::coin, TypeReward::drill, TypeReward::hammer, TypeReward::toolbox, TypeReward::magnet,
                   TypeReward::heart_unlimited, TypeReward::card_pack_1, TypeReward::card_pack_5})
        EXPECT_FALSE(c->GetReward(t).value_or(RewardConfig{}).icon.empty()) << ToString(t);
    // Chests are walked by number, so each value from 0 to 5 needs a record.
    for (int chest = 0; chest <= 5; ++chest)
        EXPECT_NE(c->GetChestConfig(static_cast<TypeChest>(chest)), nullptr) << chest;
    // Features in unlock order (the win popup's progress bar relies on it), swap wires at the swap level.
    for (size_t i = 1; i < c->featureConfigs.size(); ++i)
        EXPECT_LT(c->featureConfigs[i - 1].levelUnlock, c->featureConfigs[i].levelUnlock);
    const FeatureConfig* swap = c->GetFeatureConfig(TypeFeature::Swap);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->levelUnlock, Constant::LEVEL_UNLOCK_SWAP);
    // This name is also part of the localization keys checked in the last test, so renaming it
    // means renaming those texts too.
    EXPECT_EQ(swap->txtName, "Swap Screw");
}

TEST_F(GameAllConfigTest, UnknownEnumNamesSkipTheirRecord) {
    // Laser matches no booster type, so that record is dropped with one report while the rest of
    // the list is still read. The Drill record omits most fields, which does not make it fail.
    auto c = GameAllConfig::FromJsonText(R"({"boosters":[{"type":"Laser","group":"Ingame"},
                                                         {"type":"Drill","group":"Ingame","cost":5}]})");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->boosters.size(), 1u);
    EXPECT_EQ(c->boosters[0].cost, 5);
    EXPECT_EQ(crashes->Reports().size(), 1u);
    EXPECT_FALSE(GameAllConfig::FromJsonText("{not json"));
}

TEST_F(GameAllConfigTest, RewardTextsAndWidget) {
    struct Case {
        RewardDefinition reward;
        bool ignoreAlignment;
        const char* text;
        TextAlignment alignment;
    };
    // The label starts as "before", aligned left, so each row shows what was touched. 5400 seconds
    // become 1h 30m. For no_ads the text stays but the alignment still moves to the right, and the
    // last row keeps the left alignment because it asks for that.
    const Case cases[] = {
        {{TypeReward::coin, 1500}, false, "1500", TextAlignment::Center},
        {{TypeReward::card_pack_2, 3}, false, "x3", TextAlignment::Right},
        {{TypeReward::toolbox, 2}, false, "x2", TextAlignment::Right},
        {{TypeReward::heart_unlimited, 5400}, false, "1h 30m", TextAlignment::Center},
        {{TypeReward::no_ads, 1}, false, "before", TextAlignment::Right},
        {{TypeReward::coin, 7}, true, "7", TextAlignment::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLabel label{"before", TextAlignment::Left, true};
        RewardDefinitionExtension::SetRewardText(label, c.reward, c.ignoreAlignment);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.alignment, c.alignment);
    }
    auto* w = engine::GameObject::Create("Reward")->AddComponent<RewardInfoController>();
    w->SetReward({TypeReward::magnet, 4});
    EXPECT_EQ(w->imgItemInfo.sprite, "booster/magnet") << "from the shipped configuration";
    EXPECT_EQ(w->txtItemInfo.text, "x4");
    // Coupon mode swaps the two texts: the coupon value appears and the item count set just before
    // is hidden.
    w->SetCoupon(true);
    EXPECT_TRUE(w->txtCouponValue.active);
    EXPECT_FALSE(w->txtItemInfo.active);
}

TEST_F(GameAllConfigTest, RewardConversions) {
    nGame::nShop::StoreConfig pack;
    pack.store_id = "coin_pack_1";
    // Contents and counts are paired by index. The two ad removal entries give no reward but still
    // use up their place, so hammer takes the third count, 2.
    pack.content = {"coin", "no_ads", "hammer", "heart_unlimited", "removeAds"};
    pack.count = {500, 1, 2, 3600, 1};
    EXPECT_EQ(RewardDefinitionExtension::StoreConfigToRewards(pack),
              (std::vector<RewardDefinition>{
                  {TypeReward::coin, 500}, {TypeReward::hammer, 2}, {TypeReward::heart_unlimited, 3600}}));
    pack.count = {500};  // fewer counts than contents: the rest is skipped, not read past the end
    EXPECT_EQ(RewardDefinitionExtension::StoreConfigToRewards(pack),
              (std::vector<RewardDefinition>{{TypeReward::coin, 500}}));

    EXPECT_EQ(RewardDefinitionExtension::ToReward(TypeBooster::ExtraBox), TypeReward::toolbox);
    // A value outside the enum falls back to coin instead of failing.
    EXPECT_EQ(RewardDefinitionExtension::ToReward(static_cast<TypeBooster>(42)), TypeReward::coin);
    // Drill is also the answer for rewards that are not boosters, so ask IsBooster before relying
    // on this conversion.
    EXPECT_EQ(RewardDefinitionExtension::ToBooster({TypeReward::heart_unlimited, 1}), TypeBooster::Drill);
    EXPECT_EQ(RewardDefinitionExtension::ToBooster({TypeReward::toolbox, 1}), TypeBooster::ExtraBox);
    EXPECT_TRUE(RewardDefinitionExtension::IsBooster({TypeReward::pre_lightning, 1}));
    EXPECT_FALSE(RewardDefinitionExtension::IsBooster({TypeReward::coin, 1}));
    // The type is written as its number, so reordering the enum would change the meaning of JSON
    // written earlier.
    nlohmann::json j = RewardDefinition{TypeReward::card_pack_4, 2};
    EXPECT_EQ(j.dump(), R"({"type":12,"value":2})");
    EXPECT_EQ(Constant::TOTAL_LEVEL(true), 250);
    EXPECT_EQ(Constant::TOTAL_LEVEL(false), 494);
}

}  // namespace

TEST_F(GameAllConfigTest, TheShippedTablesNameSpritesThatExistAndFeatureTextsInEveryLanguage) {
    auto text = engine::Resources::LoadText(GameAllConfig::ASSET_KEY);
    ASSERT_TRUE(text);
    std::optional<GameAllConfig> c = GameAllConfig::FromJsonText(*text);
    ASSERT_TRUE(c);
    std::vector<std::string> keys;
    for (const auto& b : c->boosters)
        keys.insert(keys.end(), {b.icon, b.iconBig});
    for (const auto& r : c->rewards)
        keys.insert(keys.end(), {r.icon, r.iconBig});
    for (const auto& ch : c->chestConfigs)
        keys.insert(keys.end(), {ch.chestOpen, ch.chestClose});
    for (const auto& f : c->featureConfigs)
        keys.insert(keys.end(), {f.spriteSmall, f.spriteBig});
    // A lower bound on the number of keys keeps the loop below from passing on nearly empty
    // tables.
    EXPECT_GE(keys.size(), 50u);
    for (const std::string& key : keys)
        EXPECT_TRUE(!key.empty() && engine::Resources::Exists("sprites/" + key + ".svg"))
            << "no picture for '" << key << "'";

    platform::LocalizationTable table;
    ASSERT_TRUE(table.Load());
    // Each feature needs a title and a description in each language; both keys are built from its
    // txtName.
    for (const std::string& language : platform::LocalizationTable::Languages())
        for (const auto& f : c->featureConfigs)
            for (const std::string& key : {"FEATURE_" + f.txtName, "FEATURE_" + f.txtName + "_DES"})
                EXPECT_TRUE(table.HasText(key, language)) << language << " has no text for '" << key << "'";
}
