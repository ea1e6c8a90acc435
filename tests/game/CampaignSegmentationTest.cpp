// The install-campaign segmentation: the audience each attribution answer gives,
// what it saves and sends, and when the monetization profile is chosen again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/CampaignSegmentation.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

using namespace gametest;
using Ads::CampaignSegmentation;
using nGame::nData::PersistentData;
using platform::AttributionInfo;
using Control = nGame::nRemoteConfig::RemoteConfigControl;

namespace {

constexpr int NOT_CHOSEN = 99;  // a profile id no choice gives

// The remote values are static, so they are reset both before and after each test. What the
// segmentation sends is read back from the fixture's analytics records.
class CampaignSegmentationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Control::ResetToCompiledDefaults();
    }
    void TearDown() override {
        Control::ResetToCompiledDefaults();
        platform::Device::ResetForTests();
        GameFixture::TearDown();
    }

    // The install `days` ago (the device keeps the first time it is asked).
    void InstalledDaysAgo(double days) {
        // Forgets the earlier answer, turns the clock back, asks once so that the device fixes
        // that moment as the install time, then turns the clock forward by the same amount. For 10
        // days that is 864000 s each way, so the present is unchanged.
        platform::Device::ResetForTests();
        AdvanceSeconds(-days * 86400);
        (void)platform::Device::FirstInstallTime();
        AdvanceSeconds(days * 86400);
    }

    // Returns the values in the order they were sent, repeats included, so a property sent twice
    // is seen as such.
    std::vector<std::string> Properties(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& r : analytics->Records())
            if (r.kind == platform::AnalyticsRecord::Kind::UserProperty && r.name == name) out.push_back(r.value);
        return out;
    }
    int HardCoreSwitches() const {
        int n = 0;
        for (const auto& e : analytics->Events()) {
            // The event has to match in full, with these two parameters in this order; an
            // audience_track event with other parameters is not counted.
            const std::vector<platform::AnalyticsParam> expected = {{"action_name", std::string("_switch")},
                                                                    {"event_name", std::string("level_hard")}};
            if (e.name == "audience_track" && e.params == expected) ++n;
        }
        return n;
    }
};

TEST_F(CampaignSegmentationTest, EachAnswerGivesItsAudience) {
    // No answer is different from an answer with an empty campaign: the former gives "no_info" and
    // leaves the player unchecked, the latter gives "ads" and marks the player as checked.
    const std::optional<AttributionInfo> NONE;
    auto campaign = [](const char* name) { return std::optional<AttributionInfo>{{"network", name}}; };
    struct Case {
        const char* name;
        std::optional<AttributionInfo> info;
        double firstActiveDays, installDays;
        // The number of days within which a blended player counts as a buyer. With 7, a player of
        // 3 days gets type 1 and one of 10 days type 0; without a profile there is no limit, and
        // 400 days still pass.
        std::optional<int> dayActive;  // of the first profile; none: no profile
        bool countryApplies;
        const char* prior;  // saved StrUserType before
        int priorType;
        // Expected.
        int userType;
        const char* strUserType;
        // Sent again even if the audience stays the same, as for a second in-app answer. The
        // exception is a missing answer for a player who already has an audience, which sends
        // nothing.
        std::vector<std::string> audience;  // "audience" properties sent
        // Follows the campaign and the country, not the age of the player: a blended player
        // outside the window keeps the coupon, one outside the country rule does not get it.
        bool x2Coupon;
        // Set by the campaign name apart from the audience, so both a blended and an ads player
        // can be hard-core.
        bool hardCore;
        bool checked;
        // True in the rows where StrUserType ends up different from the saved one. "ads" to "ads"
        // does not choose a profile again, an empty value to "ads" does.
        bool reloaded;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // Given: the answer, days since the first start and since the install, the first profile's
        // day_active ({}: no profile), whether the blended-country rule admits the player, the saved
        // StrUserType and UserType. Then: UserType, StrUserType, the "audience" properties sent, the
        // double coupon, hard-core, IsCheckedAdjust, whether the profile was chosen again.
        {"no attribution",                         NONE,                         0,    0,   7,  true,  "",        0,
             0, "no_info",     {"no_info"},     false, false, false, true},
        {"no attribution again",                   NONE,                         0,    0,   7,  true,  "no_info", 0,
             0, "no_info",     {"no_info"},     false, false, false, false},
        {"no attribution keeps a given audience",  NONE,                         0,    0,   7,  true,  "iap",     1,
             1, "iap",         {},              false, false, false, false},
        {"empty campaign",                         campaign(""),                 0,    0,   7,  true,  "",        0,
             0, "ads",         {"ads"},         false, false, true,  true},
        {"in-app campaign",                        campaign("Promo_IAP"),        0,    0,   7,  true,  "",        0,
             1, "iap",         {"iap"},         true,  false, true,  true},
        {"in-app campaign, lower case",            campaign("summer_iap"),       0,    0,   7,  true,  "",        0,
             1, "iap",         {"iap"},         true,  false, true,  true},
        {"in-app campaign, audience unchanged",    campaign("Promo_IAP"),        0,    0,   7,  true,  "iap",     1,
             1, "iap",         {"iap"},         true,  false, true,  false},
        {"blended inside the window",              campaign("x_hybrid"),         3,    3,   7,  true,  "",        0,
             1, "blended",     {"blended"},     true,  false, true,  true},
        {"blended, first start too long ago",      campaign("x_hybrid"),        10,    0,   7,  true,  "",        0,
             0, "blended_ads", {"blended_ads"}, true,  false, true,  true},
        {"blended, installed too long ago",        campaign("x_hybrid"),         0,   10,   7,  true,  "",        0,
             0, "blended_ads", {"blended_ads"}, true,  false, true,  true},
        {"blended without a profile",              campaign("x_hybrid"),       400,  400, {},   true,  "",        0,
             1, "blended",     {"blended"},     true,  false, true,  true},
        {"blended outside the country rule",       campaign("x_hybrid"),         0,    0,   7,  false, "",        0,
             0, "blended_ads", {"blended_ads"}, false, false, true,  true},
        {"hard-core blended",                      campaign("blended_minte"),    0,    0,   7,  true,  "",        0,
             1, "blended",     {"blended"},     true,  true,  true,  true},
        {"hard-core ads",                          campaign("MTG_video"),        0,    0,   7,  true,  "ads",     0,
             0, "ads",         {"ads"},         false, true,  true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share static state, so each one starts from the defaults and not from what the
        // row before left behind.
        Control::ResetToCompiledDefaults();
        // A marker: if the id differs after Apply, a profile was chosen again, and if it is still
        // there, none was.
        Control::monetData.id = NOT_CHOSEN;
        if (c.dayActive) {
            Control::listMonetDatas = {nGame::nRemoteConfig::MonetData{}};
            Control::listMonetDatas[0].day_active = *c.dayActive;
        }
        Control::blendedUserCountry = {};
        // The rule lists "us" while the player is placed in "vn". Switched on it shuts the player
        // out, switched off it lets the player in, hence the negation.
        Control::blendedUserCountry.isActive = !c.countryApplies;
        Control::blendedUserCountry.countries = std::vector<std::string>{"us"};
        Ads::CheckLocationManager::LocationCode = "vn";
        SetNow("2025-03-12T10:00:00Z");
        InstalledDaysAgo(c.installDays);
        // The first start is placed in the past in the same way as the install: clock back,
        // current time saved, clock forward. The two ages are set separately because either one
        // alone can end the blended window.
        AdvanceSeconds(-c.firstActiveDays * 86400);
        PersistentData::FirstActiveTime().SetValue(Now());
        AdvanceSeconds(c.firstActiveDays * 86400);
        PersistentData::UserType().SetValue(c.priorType);
        PersistentData::StrUserType().SetValue(std::string(c.prior));
        // Drops what the preparation may have recorded, so the counts below belong to Apply.
        analytics->Clear();
        // Starts false, so a true afterwards was set by Apply.
        bool checked = false;

        CampaignSegmentation::Apply(c.info, checked);

        EXPECT_EQ(PersistentData::UserType().Value(), c.userType);
        EXPECT_EQ(PersistentData::StrUserType().Value().value_or(""), c.strUserType);
        EXPECT_EQ(Properties("audience"), c.audience);
        EXPECT_EQ(Control::setX2Coupon, c.x2Coupon);
        EXPECT_EQ(Control::isHardCorePlayer, c.hardCore ? 1 : 0);
        EXPECT_EQ(HardCoreSwitches(), c.hardCore ? 1 : 0);
        EXPECT_EQ(Properties("audience_level"),
                  c.hardCore ? std::vector<std::string>{"level_hard"} : std::vector<std::string>{});
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(Control::monetData.id != NOT_CHOSEN, c.reloaded);
    }
}

// The second call meets a player who is already marked and must not send the switch event again.
// The campaign is written with a capital here and in lower case in the table, and both are
// recognised.
TEST_F(CampaignSegmentationTest, AHardCoreCampaignMarksThePlayerOnce) {
    bool checked = false;
    CampaignSegmentation::Apply(AttributionInfo{"net", "Minte_hybrid"}, checked);
    CampaignSegmentation::Apply(AttributionInfo{"net", "Minte_hybrid"}, checked);
    EXPECT_EQ(Control::isHardCorePlayer, 1);
    EXPECT_EQ(HardCoreSwitches(), 1);
}

// The ad manager asks the attribution service, which answers from the settings on a later frame.
TEST_F(CampaignSegmentationTest, TheAdManagerSegmentsOnTheServicesLaterAnswer) {
    platform::MainThread::Install();
    // The attribution settings have to be declared afresh before one of them can be overridden, so
    // reset, declaration and override come in this order.
    platform::Settings::ResetForTests();
    platform::DeclareAttributionSettings();
    platform::Settings::Override(platform::ATTRIBUTION_CAMPAIGN_SETTING, "Promo_IAP");
    platform::Attribution::Set(std::make_shared<platform::MemoryAttribution>());
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>();

    // Called directly, without Init, so the segmentation is tested apart from the rest of the ad
    // start-up.
    ads->GetCampaignInfo();
    EXPECT_EQ(PersistentData::StrUserType().Value().value_or(""), "") << "not inside the call";
    // The answer is delivered on a later frame, so nothing is saved until the game has stepped.
    Step(2);
    EXPECT_EQ(PersistentData::StrUserType().Value().value_or(""), "iap");
    EXPECT_EQ(PersistentData::UserType().Value(), 1);
    EXPECT_TRUE(ads->IsCheckedAdjust);

    // In the table an empty campaign gives "ads" and a missing answer keeps "iap"; this second
    // request has to end like the latter.
    platform::Settings::Override(platform::ATTRIBUTION_CAMPAIGN_SETTING, "");
    ads->GetCampaignInfo();
    Step(2);
    EXPECT_EQ(PersistentData::StrUserType().Value().value_or(""), "iap") << "a later empty answer changes nothing";
    EXPECT_EQ(PersistentData::UserType().Value(), 1);

    // The service reads the settings, so it is removed before they are reset.
    platform::Attribution::Set(nullptr);
    platform::Settings::ResetForTests();
}

}  // namespace
