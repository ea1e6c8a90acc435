/*
 * Checks the attribution tokens the game sends for won levels, closed interstitials and purchases.
 * The fixture puts an in-memory sink behind platform::Attribution, each test calls the tracker's
 * entry points, and the tokens that reach the sink are compared in order. Expected tokens are
 * looked up by event name through the same Token call, so most checks do not depend on the token
 * text. The settings and the sink are global state, so they are set up and put back around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/Ads/AdsManager.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "platform/Attribution.h"
#include "platform/Settings.h"

using Analytics::AdjustEventTracking;
using Tokens = std::vector<std::string>;

namespace {

class AttributionEvents : public gametest::GameFixture {
public:
    // The base fixture starts first. Settings are reset before they are declared, so a token
    // overridden in one test does not carry over into the next.
    void SetUp() override {
        GameFixture::SetUp();
        platform::Settings::ResetForTests();
        AdjustEventTracking::DeclareSettings();
        platform::Attribution::Set(sink);
    }
    void TearDown() override {
        platform::Attribution::Set(nullptr);
        platform::Settings::ResetForTests();
        GameFixture::TearDown();
    }
    static std::string T(const std::string& name) { return AdjustEventTracking::Token(name); }
    std::shared_ptr<platform::MemoryAttribution> sink = std::make_shared<platform::MemoryAttribution>();
};

TEST_F(AttributionEvents, DefaultTokensArePlaceholdersOfTheRightForm) {
    for (const char* name : {"level_win_15", "fs_force_ad_30", "purchase_remove_ads_bundle"}) {
        const std::string t = T(name);
        EXPECT_EQ(t.size(), 6u) << name;
        // rfind with position 0 can match only at the start, so 0 means "begins with unset". With
        // a length of 6 that leaves one character after the prefix.
        EXPECT_EQ(t.rfind("unset", 0), 0u) << name;
    }
    platform::Settings::Override("attribution_token_level_win_15", "abc123");
    // The name was already looked up in the loop above, so this also shows that an override takes
    // effect after a first read.
    EXPECT_EQ(T("level_win_15"), "abc123");
}

TEST_F(AttributionEvents, OnlyTheMilestoneLevelsSendTheirTokens) {
    // The range runs one past the last milestone, and the sink must hold six tokens in the order
    // of the levels. Level 39 is the one whose event name has another form.
    for (int level = 1; level <= 201; ++level)
        AdjustEventTracking::OnWinLevel(level);
    EXPECT_EQ(sink->EventTokens(), (Tokens{T("level_win_15"), T("level_win_30"), T("fs_level_finish_39"),
                                           T("level_win_60"), T("level_win_120"), T("level_win_200")}));
    sink->Clear();
    // Neighbours of two milestones, then zero and a negative. -15 must not be taken for 15.
    for (int level : {14, 16, 38, 40, 0, -15})
        AdjustEventTracking::OnWinLevel(level);
    EXPECT_TRUE(sink->EventTokens().empty());
}

TEST_F(AttributionEvents, ClosedInterstitialsSendAtExactly24And30AcrossRuns) {
    auto& count = nGame::nData::PersistentData::CountInterAds();
    // 23 calls stop one short of the first threshold, so the next call alone must send the token.
    for (int i = 1; i <= 23; ++i)
        AdjustEventTracking::OnForceAdsSuccess();
    EXPECT_TRUE(sink->EventTokens().empty());
    AdjustEventTracking::OnForceAdsSuccess();
    EXPECT_EQ(sink->EventTokens(), Tokens{T("fs_force_ad_24")});
    AdjustEventTracking::OnForceAdsSuccess();  // the 25th
    EXPECT_EQ(count.Value(), 25);
    EXPECT_EQ(sink->EventTokens().size(), 1u);

    // A later run reads the saved count.
    nGame::nData::PersistentData::Init();
    EXPECT_EQ(nGame::nData::PersistentData::CountInterAds().Value(), 25);
    // Calls 26 to 29 stay silent and the 30th sends, which works only if counting went on from the
    // saved 25.
    for (int i = 26; i <= 29; ++i)
        AdjustEventTracking::OnForceAdsSuccess();
    EXPECT_EQ(sink->EventTokens().size(), 1u);
    AdjustEventTracking::OnForceAdsSuccess();
    EXPECT_EQ(sink->EventTokens(), (Tokens{T("fs_force_ad_24"), T("fs_force_ad_30")}));
    // These 40 calls take the count from 30 to 70, past 48 and 60, so the thresholds fire once and
    // not at each multiple.
    for (int i = 0; i < 40; ++i)
        AdjustEventTracking::OnForceAdsSuccess();
    EXPECT_EQ(sink->EventTokens().size(), 2u);
}

TEST_F(AttributionEvents, TheAdManagerCountsThroughItsHook) {
    AdjustEventTracking::Install();
    ASSERT_TRUE(Ads::AdsManager::onForceAdsSuccess);
    Ads::AdsManager::onForceAdsSuccess();
    EXPECT_EQ(nGame::nData::PersistentData::CountInterAds().Value(), 1);
    // The hook is static and would otherwise stay installed for later tests.
    Ads::AdsManager::onForceAdsSuccess = nullptr;
}

TEST_F(AttributionEvents, APackSendsTheTokenOfEveryNameItContains) {
    struct Case {
        const char* productId;
        Tokens tokens;
    };
    // Names are found anywhere in the product id, so a store prefix or a suffix such as "_sale"
    // does not matter, and one id can send two tokens.
    const std::vector<Case> cases = {
        {"com.game.coin_pack_1", {T("purchase_coin_pack_1")}},
        {"coin_pack_2_sale", {T("purchase_coin_pack_2")}},
        {"lose_offer_1", {T("purchase_lose_offer_1")}},
        {"coin_pack_1_piggy_bank", {T("purchase_coin_pack_1"), T("purchase_piggy_bank")}},
        {"remove_ads_bundle", {T("purchase_remove_ads_bundle")}},
        {"coin_pack_3", {}},
        {"Coin_Pack_1", {}},  // the match is case-sensitive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productId);
        sink->Clear();
        AdjustEventTracking::OnPackGranted(c.productId);
        EXPECT_EQ(sink->EventTokens(), c.tokens);
    }
}

TEST_F(AttributionEvents, APurchaseIsReportedThenItsPacksInTableOrder) {
    struct Case {
        const char* productId;
        Tokens tokens;
    };
    // The second and third ids hold the same names in opposite order yet expect the same token
    // order. "coin_pack_10" contains "coin_pack_1", so it sends that token.
    const std::vector<Case> cases = {
        {"x.coin_pack_1", {T("purchase_coin_pack_1")}},
        {"coin_pack_1_piggy_bank", {T("purchase_coin_pack_1"), T("purchase_piggy_bank")}},
        {"piggy_bank_coin_pack_1", {T("purchase_coin_pack_1"), T("purchase_piggy_bank")}},
        {"coin_pack_10", {T("purchase_coin_pack_1")}},
        {"gold_pass", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productId);
        sink->Clear();
        analytics->Clear();
        Analytics::AppEventTracker::PushEvent_InAppPurchase(c.productId, "$4.99");
        EXPECT_EQ(sink->EventTokens(), c.tokens);
        // One analytics event is expected even for "gold_pass", which sends no token. The ASSERT
        // guards the indexing below.
        ASSERT_EQ(analytics->Events().size(), 1u);
        EXPECT_EQ(analytics->Events()[0].name, "in_app_purchase");
        EXPECT_EQ(analytics->Events()[0].params,
                  (platform::AnalyticsParameters{{"product_id", std::string(c.productId)},
                                                 {"event_value_in_usd", std::string("$4.99")}}));
    }
}

}  // namespace
