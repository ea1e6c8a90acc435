// Choosing the monetization profile and the blended-country rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Resources.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

using namespace gametest;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::MonetData;
using Control = nGame::nRemoteConfig::RemoteConfigControl;

namespace {

// Control keeps its settings in static members, so they outlive a test. They go back to the
// compiled defaults before and after each one, and the JSON texts for profiles and revive prices
// are loaded anew in between.
class MonetProfileTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Control::ResetToCompiledDefaults();
        Control::monetAdsJson = *engine::Resources::LoadText("data/remote/jsonMonet");
        Control::reviveDatasJson = *engine::Resources::LoadText("data/remote/jsonRevive");
    }
    void TearDown() override {
        Control::ResetToCompiledDefaults();
        GameFixture::TearDown();
    }
    // Walks through the records in order and keeps the last match, so a later report of the
    // property replaces an earlier one. The result is empty when nothing was reported since the
    // last Clear, which is how the cases below express "unchanged".
    std::string AudienceProperty() const {
        std::string last;
        for (auto& r : analytics->Records())
            if (r.kind == platform::AnalyticsRecord::Kind::UserProperty && r.name == "audience") last = r.value;
        return last;
    }
};

TEST_F(MonetProfileTest, TheChoiceFollowsThePlayersType) {
    struct Case {
        const char* name;
        bool purchased;
        int userType;
        std::string strUserType;
        double daysSinceFirstActive;
        std::string country;
        size_t entry;
        std::string audience;  // empty: unchanged
    };
    const std::vector<Case> cases = {
        {"purchaser who is also blended", true, 1, "blended", 0, "", 2, "blended_purchaser"},
        {"purchaser", true, 0, "ads", 0, "", 2, "ads_purchaser"},
        {"blended inside the window", false, 1, "blended", 1, "", 0, ""},
        {"blended on day 4 of 3", false, 1, "blended", 4, "", 1, "blended_ads"},
        {"blended in a country not listed", false, 1, "blended", 1, "fr", 1, "blended_ads"},
        {"ads user with audience ads", false, 0, "ads", 0, "", 1, "ads_ads"},
        {"ads user with another audience", false, 0, "no_info", 0, "", 1, ""},
    };
    // The cases share static and saved state, so each one first wipes the prefs, the analytics
    // records and the parsed profile list. Without that, an audience reported by one case would
    // show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        analytics->Clear();
        Control::listMonetDatas.clear();
        // An empty LocationCode passes the country rule, while "fr" is in neither entry, so that
        // blended player gets profile 1 although day 1 is still inside the window.
        Control::blendedUserCountry.countries = std::vector<std::string>{"US", "de"};
        Ads::CheckLocationManager::LocationCode = c.country;
        SetNow("2025-03-12T10:00:00Z");
        PersistentData::FirstActiveTime().SetValue(Now());
        PersistentData::IsPurchaseIAP().SetValue(c.purchased);
        PersistentData::UserType().SetValue(c.userType);
        PersistentData::StrUserType().SetValue(c.strUserType);
        // In session 1 the country rule does not look at the level yet, so the playing level
        // cannot influence these cases.
        PersistentData::SessionCount().SetValue(1);
        // The first active time is stored before the clock moves, so the gap is exactly the case's
        // number of days: 4 gives 345600 seconds, which is past the 3-day window.
        AdvanceSeconds(c.daysSinceFirstActive * 86400);
        Control::LoadMonetData();
        ASSERT_EQ(Control::listMonetDatas.size(), 3u);
        // Entry 0 is the blended profile, 1 the ads profile and 2 the purchaser profile. A
        // purchase outranks the blended type, as the first case shows.
        EXPECT_EQ(Control::monetData, Control::listMonetDatas[c.entry]);
        EXPECT_EQ(Control::reviveData, Control::reviveRemotes[c.entry]) << "the prices follow the profile";
        EXPECT_EQ(AudienceProperty(), c.audience);
        if (!c.audience.empty()) {
            EXPECT_EQ(PersistentData::StrUserType().Value().value_or(""), c.audience);
        }
    }
}

TEST_F(MonetProfileTest, FewerThanThreeProfilesKeepTheBuiltInProfile) {
    for (const char* json : {"", "[]", R"([{"id":5},{"id":6}])", "garbage"}) {
        SCOPED_TRACE(json);
        Control::listMonetDatas.clear();
        Control::monetAdsJson = json;
        // A leftover id makes the check meaningful: the load has to put the built-in profile back,
        // not merely leave the current one alone.
        Control::monetData.id = 42;
        Control::LoadMonetData();
        EXPECT_EQ(Control::monetData, MonetData{});
        EXPECT_EQ(Control::reviveData, nGame::nRemoteConfig::ReviveRemote{});
    }
}

TEST_F(MonetProfileTest, TheBlendedCountryRuleAddsTheLevelFromItsSession) {
    // `level` is the stored, zero-based position, one less than the number shown to the player. So
    // 8 is shown as level 9 and fails from session 2 on, while 9 is shown as level 10 and passes.
    struct Case {
        bool active;
        std::vector<std::string> countries;
        std::string code;
        int session;
        int level;
        bool expected;
    };
    const std::vector<Case> cases = {
        {false, {"us"}, "fr", 5, 0, true},  // rule off
        {true, {}, "fr", 1, 0, true},       // no list: every country
        {true, {"US"}, "us", 1, 0, true},   // case does not matter
        {true, {"us"}, "", 1, 0, true},     // country not known yet
        {true, {"us"}, "fr", 1, 0, false},  // not listed
        {true, {"us"}, "us", 2, 8, false},  // from session 2 the level counts too
        {true, {"us"}, "us", 2, 9, true},   // shown level 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " session " + std::to_string(c.session) + " level " + std::to_string(c.level));
        // Starts from the struct's own defaults, so the session and level limits come from there
        // and only the switch and the country list vary.
        Control::blendedUserCountry = {};
        Control::blendedUserCountry.isActive = c.active;
        Control::blendedUserCountry.countries = c.countries;
        Ads::CheckLocationManager::LocationCode = c.code;
        PersistentData::SessionCount().SetValue(c.session);
        PersistentData::PlayingLevel().SetValue(c.level);
        EXPECT_EQ(Control::IsApplyBlendedCountry(), c.expected);
    }
}

}  // namespace
