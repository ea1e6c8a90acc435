/*
 * Checks when AdsManager shows interstitials, rewarded videos and banners, and what the game gets
 * back when it does not. The main fixture builds the ad service and the manager over a scripted
 * network, which loads, shows, fails or closes an ad only as the test tells it. Time moves only
 * through Step, so delays are checked by stepping to just before and just after them. A second,
 * barer fixture covers start-up, where the order in which services appear matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/GDPRScript.h"
#include "game/Ads/VexaSDKInit.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/Device.h"
#include "support/AdFakes.h"
#include "vexa/advertisement/max/AdServiceBase.h"
#include "vexa/advertisement/max/AdStatic.h"

using Ads::AdsManager;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using platform::AdShowAnswer;

namespace {

// The unit ids here are the names the tests use to address ads on the scripted network, so both
// must change together.
constexpr const char* AD_DATA =
    R"({"DefaultAdUnitData":{"interstitialId":"inter","rewardedVideoId":"rv","bannerId":"banner"}})";

// Records the popup calls in order, so a test can check that the popup was set up before it was
// shown, or that it was never touched.
struct FakeLoadingPopup : Ads::IAdsLoadingPopup {
    std::vector<std::string> calls;
    void SetupAdsBreak(bool isAdBreak) override { calls.push_back(isAdBreak ? "break" : "no break"); }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
};

class AdsManagerFixture : public gametest::GameFixture {
protected:
    // The network scope and the remote config come before the service and the manager, which
    // depend on them once frames run. The level, 10, is above inter_lv 3 and banner_level 2, so
    // the default state passes both level tests.
    void SetUp() override {
        GameFixture::SetUp();
        scope = std::make_unique<adfakes::NetworkScope>();
        platform::Device::ResetForTests();
        remote = std::make_shared<adfakes::FakeRemoteConfig>();
        remote->values["ad_max_data"] = AD_DATA;
        Vexa::IRemoteConfig::Register(remote);
        RemoteConfigControl::monetData = {};
        RemoteConfigControl::monetData.inter_lv = 3;
        RemoteConfigControl::monetData.inter_cd = 30;
        RemoteConfigControl::monetData.banner_level = 2;
        PersistentData::PlayingLevel().SetValue(9);  // level number 10
        popup = std::make_shared<FakeLoadingPopup>();
        AdsManager::loadingPopup = popup;
        service = engine::GameObject::Create("AdService")->AddComponent<Vexa::Advertisement::Max::VexaAd_MaxMaster>();
        manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        // One frame lets the new components start before Init is called by hand. The three frames
        // after it bring up the service's provider.
        Step();
        manager->Init();
        Step(3);
        ASSERT_NE(service->Provider(), nullptr);
        // Drops the events of start-up, so each test counts from zero.
        analytics->Clear();
    }
    // The base fixture is torn down before the scope, so the network outlives the objects that use
    // it.
    void TearDown() override {
        AdsManager::loadingPopup.reset();
        platform::Device::ResetForTests();
        GameFixture::TearDown();
        scope.reset();
    }

    platform::ScriptedAdNetwork& Net() { return scope->network; }
    // The cast truncates, so adding 0.5 rounds to the nearest frame: 0.9 s gives 54 frames and
    // 10.1 s gives 606.
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    // An interstitial ready to show (loads on the next frame).
    void FillInterstitial() {
        // The loader's first load is still waiting for its answer: give it one.
        Net().TriggerLoaded(platform::AdFormat::Interstitial, "inter");
        ASSERT_TRUE(manager->CheckInterAdsReady());
    }
    void FillRewarded() {
        Net().TriggerLoaded(platform::AdFormat::Rewarded, "rv");
        ASSERT_TRUE(service->IsRewardedVideoReady());
    }
    // Counts by parameter value and not by event name. get_if skips parameters that are not
    // strings, where std::get would throw.
    int NotReadyEvents() const {
        int n = 0;
        for (auto& e : analytics->Events())
            for (auto& p : e.params)
                if (p.name == "network_error_info" && std::get_if<std::string>(&p.value) &&
                    std::get<std::string>(p.value) == "ad_not_ready")
                    ++n;
        return n;
    }
    // Gives an empty string when no ad is on screen, so the tables can compare one value for both
    // outcomes.
    std::string ShownUnit() { return Net().CurrentAd() ? Net().CurrentAd()->adUnitId : ""; }

    std::unique_ptr<adfakes::NetworkScope> scope;
    std::shared_ptr<adfakes::FakeRemoteConfig> remote;
    std::shared_ptr<FakeLoadingPopup> popup;
    // Plain pointers to components that belong to their game objects. SetUp replaces them each
    // time it runs, so no copy should be kept across a new SetUp.
    Vexa::Advertisement::Max::VexaAd_MaxMaster* service = nullptr;
    AdsManager* manager = nullptr;
};

// The defaults of Case describe a request that shows, and each row changes only what its rule
// needs. A refused request must still run the continuation, or the game would wait for an ad that
// never comes.
TEST_F(AdsManagerFixture, InterstitialGatingTable) {
    struct Case {
        const char* name;
        bool adsRemoved = false;
        int level = 10;
        bool blended = false;
        bool cooldown = false;
        bool ignoreInterval = false;
        bool ready = true;
        bool adShowing = false;
        bool shows = true;
        bool notReadyEvent = false;
    };
    // "below inter_lv" is also not ready but expects no not-ready event, so the level is tested
    // before readiness. Level 3 passes, so inter_lv is inclusive.
    const std::vector<Case> cases = {
        {.name = "all rules pass"},
        {.name = "ads removed", .adsRemoved = true, .shows = false},
        {.name = "below inter_lv", .level = 2, .ready = false, .shows = false},
        {.name = "at inter_lv", .level = 3},
        {.name = "blended campaign", .blended = true, .shows = false},
        {.name = "cooldown running", .cooldown = true, .shows = false},
        {.name = "cooldown ignored", .cooldown = true, .ignoreInterval = true},
        {.name = "not ready", .ready = false, .shows = false, .notReadyEvent = true},
        {.name = "another ad showing", .adShowing = true, .shows = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new world. The framework has already run SetUp once and runs TearDown
        // after the last row, so the calls stay paired.
        TearDown();
        SetUp();
        if (c.adsRemoved) {
            // A stored 1 means ads were removed. The next line derives the flag from the key by
            // hand because Init has already run.
            engine::PlayerPrefs::SetInt(AdsManager::ADS_ENABLE_KEY, 1);
            manager->AdsEnable = engine::PlayerPrefs::GetInt(AdsManager::ADS_ENABLE_KEY, 0) == 0;
        }
        // The stored level counts from zero, so level 10 is saved as 9.
        PersistentData::PlayingLevel().SetValue(c.level - 1);
        if (c.ready) FillInterstitial();
        manager->doneAdsInterval = !c.cooldown;
        manager->isAdsShowing = c.adShowing;
        int ran = 0;
        manager->ShowInterstitial([&] { ++ran; }, "Win", c.blended, c.ignoreInterval, false);
        if (!c.shows) {
            EXPECT_EQ(ran, 1) << "at once";
            // Two seconds go well past the 1 s popup, so an ad that was merely delayed would be
            // caught here.
            Seconds(2);
            EXPECT_EQ(ShownUnit(), "");
            EXPECT_EQ(NotReadyEvents(), c.notReadyEvent ? 1 : 0);
            EXPECT_TRUE(popup->calls.empty());
            continue;
        }
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(popup->calls, (std::vector<std::string>{"no break", "show"}));
        // 54 frames, then 12 more: the ad must appear between 0.9 s and 1.1 s after the request.
        Seconds(0.9);
        EXPECT_EQ(ShownUnit(), "") << "the loading popup shows 1 s first";
        Seconds(0.2);
        EXPECT_EQ(ShownUnit(), "inter");
        EXPECT_EQ(ran, 0);
        Net().Close();
        Step(2);
        // The continuation waits for the close and runs once. By then the showing flag is cleared
        // and the cooldown runs, which doneAdsInterval reports as false.
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(popup->calls.back(), "hide");
        EXPECT_FALSE(manager->isAdsShowing);
        EXPECT_FALSE(manager->doneAdsInterval);
        EXPECT_EQ(NotReadyEvents(), 0);
    }
}

TEST_F(AdsManagerFixture, NotReadyRunsTheContinuationBeforeTheEventWithTheRefusedPlacement) {
    std::vector<std::string> order;
    platform::Device::SetInternetReachable(false);
    // The continuation notes how many not-ready events exist when it runs. "action 0" therefore
    // proves it ran before the event was sent.
    manager->ShowInterstitial([&] { order.push_back("action " + std::to_string(NotReadyEvents())); }, "replay");
    ASSERT_EQ(order, std::vector<std::string>{"action 0"});
    std::vector<platform::AnalyticsRecord> events;
    // The size is tested first, so index 5 exists when it is read.
    for (auto& e : analytics->Events())
        if (e.params.size() == 6 && e.params[5].name == "network_error_info") events.push_back(e);
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> params;
    for (auto& p : events[0].params)
        params.push_back(p.name + "=" + std::get<std::string>(p.value));
    // Compares order as well as content. With the device set offline above, status_internet is
    // "0".
    EXPECT_EQ(params,
              (std::vector<std::string>{"action_name=show_fail", "ad_format=inter", "ad_platform=AppLovin",
                                        "placement=replay", "status_internet=0", "network_error_info=ad_not_ready"}));
}

TEST_F(AdsManagerFixture, ADisplayFailureStillRunsTheContinuationOnceAndRestartsTheCooldown) {
    FillInterstitial();
    // The failure is queued ahead of the request, so the ad is accepted as ready and fails only
    // when the network tries to display it.
    Net().QueueShow("inter", AdShowAnswer::Fail("gone"));
    int ran = 0;
    manager->ShowInterstitial([&] { ++ran; }, "Lose");
    // Covers the 1 s popup and the failed display after it. The failure then leaves the same state
    // as a normal close: popup hidden, flag cleared, cooldown running.
    Seconds(1.5);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(popup->calls.back(), "hide");
    EXPECT_FALSE(manager->isAdsShowing);
    EXPECT_FALSE(manager->doneAdsInterval);
}

TEST_F(AdsManagerFixture, CooldownLastsInterCdRealSecondsAndRestartsDoNotLengthenIt) {
    FillInterstitial();
    manager->ShowInterstitial([] {}, "Win");
    // 1.2 s is past the loading popup, so the ad is on screen and Close has something to close.
    Seconds(1.2);
    Net().Close();
    Step(2);
    EXPECT_FALSE(manager->doneAdsInterval);
    int ran = 0;
    manager->ShowInterstitial([&] { ++ran; }, "Win");
    EXPECT_EQ(ran, 1) << "refused during the cooldown";
    engine::Time::SetTimeScale(0.0f);  // a paused game still counts down
    Seconds(20);
    // The first cooldown ends 30 s after it began and this one would end at 50 s. The check at
    // about 30.1 s passes only if the earlier end counts.
    manager->SetAdsInterval();  // a second restart 20 s in
    Seconds(10.1);
    EXPECT_TRUE(manager->doneAdsInterval) << "the first cooldown to end opens the way";
    // The time scale is global, so it goes back to normal for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdsManagerFixture, RewardArrivesThreeTenthsOfASecondAfterTheCallback) {
    FillRewarded();
    int paid = 0, fallback = 0;
    manager->ShowRewardVideo([&] { ++paid; }, [&] { ++fallback; }, "revive");
    EXPECT_TRUE(manager->isAdsShowing);
    Step(2);
    ASSERT_EQ(ShownUnit(), "rv");
    Net().TriggerRewardReceived("rv");
    // 0.25 s is just short of the 0.3 s delay. The 0.1 s step further down brings the total to
    // 0.35 s, just past it.
    Seconds(0.25);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(manager->doneAdsInterval);
    Seconds(0.1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(manager->doneAdsInterval) << "the cooldown restarts with the reward";
    EXPECT_FALSE(manager->isAdsShowing);
    // Closing after the payout must neither pay again nor run the fallback.
    Net().Close();
    Step(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(fallback, 0);
}

TEST_F(AdsManagerFixture, RewardedVideoEndsWithoutRewardOrWithoutAnAd) {
    Net().SetScreenRules(platform::AdFormat::Rewarded, {5.0, true});
    FillRewarded();
    int paid = 0;
    manager->ShowRewardVideo([&] { ++paid; }, nullptr, "Heart");
    Step(2);
    Net().Close();  // closed before the countdown paid
    Step(2);
    EXPECT_FALSE(manager->isAdsShowing) << "cleared on every end";
    // The pending reward is dropped with the close, so it cannot be paid by a later ad.
    EXPECT_FALSE(AdsManager::HasPendingReward());
    // One second is longer than the 0.3 s reward delay, so a late payout would show up.
    Seconds(1);
    EXPECT_EQ(paid, 0);

    int fallback = 0;
    // The loaded ad has been used and no new load has been answered. The request therefore ends at
    // once in the fallback and a toast, and the showing flag stays clear.
    manager->ShowRewardVideo([&] { ++paid; }, [&] { ++fallback; }, "Heart");
    EXPECT_EQ(fallback, 1);
    EXPECT_FALSE(manager->isAdsShowing);
    EXPECT_EQ(platform::Device::Toasts().back(), "No ads available");
}

TEST_F(AdsManagerFixture, RewardedVideosIgnoreRemovedAdsAndTheLevel) {
    manager->AdsEnable = false;
    // A stored 0 is level 1, below inter_lv 3, and ads are switched off as well. An interstitial
    // would be refused on either ground.
    PersistentData::PlayingLevel().SetValue(0);
    FillRewarded();
    manager->ShowRewardVideo([] {}, nullptr, "WinCoin");
    Step(2);
    EXPECT_EQ(ShownUnit(), "rv");
}

// The defaults of Case are a resume that shows an ad, and each other row breaks one condition. All
// conditions must hold together, so a new one needs a row of its own here.
TEST_F(AdsManagerFixture, QuickBreakMatrix) {
    struct Case {
        const char* name;
        bool pause = false;
        int userType = 0;
        int profileId = 1;
        bool adsEnable = true;
        bool cooldown = false;
        bool ready = true;
        int level = 10;
        bool adShowing = false;
        bool inIap = false;
        bool shows = true;
    };
    const std::vector<Case> cases = {
        {.name = "resume, every test passes"},
        {.name = "pausing", .pause = true, .shows = false},
        {.name = "blended user type", .userType = 1, .shows = false},
        {.name = "profile 3", .profileId = 3, .shows = false},
        {.name = "ads removed", .adsEnable = false, .shows = false},
        {.name = "cooldown running", .cooldown = true, .shows = false},
        {.name = "not ready", .ready = false, .shows = false},
        {.name = "below inter_lv", .level = 2, .shows = false},
        {.name = "ad showing", .adShowing = true, .shows = false},
        {.name = "in a purchase", .inIap = true, .shows = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PersistentData::UserType().SetValue(c.userType);
        RemoteConfigControl::monetData.id = c.profileId;
        manager->AdsEnable = c.adsEnable;
        manager->doneAdsInterval = !c.cooldown;
        PersistentData::PlayingLevel().SetValue(c.level - 1);
        if (c.ready) FillInterstitial();
        // Set after the ad is loaded, so in the "ad showing" row the refusal comes from the flag
        // and not from a missing ad.
        manager->isAdsShowing = c.adShowing;
        manager->isInIAP = c.inIap;
        manager->CheckResumeInterstitial(c.pause);
        // Longer than the 1 s loading popup, so an empty screen means the break was refused and is
        // not still waiting.
        Seconds(1.2);
        EXPECT_EQ(ShownUnit(), c.shows ? "inter" : "");
        if (c.shows) {
            EXPECT_EQ(Vexa::Advertisement::Max::AdStatic::GetAdsPosition(), "quick_break");
        }
        // Even the "not ready" row sends no event: a resume without an ad stays silent, unlike a
        // direct ShowInterstitial call.
        EXPECT_EQ(NotReadyEvents(), 0);
    }
}

TEST_F(AdsManagerFixture, BannerShowsTwoSecondsAfterTheNetworkStartedFromBannerLevel) {
    // The network started during set-up; show the banner it raised its event for.
    EXPECT_EQ(Net().CountOf("ShowBanner"), 0);
    // 126 frames, just over the two-second delay. No banner call had been made before it.
    Seconds(2.1);
    EXPECT_EQ(Net().CountOf("ShowBanner"), 1);
    EXPECT_TRUE(service->IsBannerShowing());
    manager->HideBanner();
    EXPECT_FALSE(service->IsBannerShowing());

    PersistentData::PlayingLevel().SetValue(0);  // level 1, below banner_level 2
    // An explicit request is held to banner_level too. Compare ToggleBannerVisibility, which is
    // not.
    manager->ShowBanner();
    EXPECT_FALSE(service->IsBannerShowing());
}

TEST_F(AdsManagerFixture, HidingTheBannerShowsTheHudPlaceholderOnlyWhileAdsAreOn) {
    std::vector<bool> placeholder;
    AdsManager::setBannerPlaceholderVisible = [&](bool visible) { placeholder.push_back(visible); };
    manager->HideBanner();
    manager->AdsEnable = false;
    manager->HideBanner();
    // Both calls reach the hook, but the second passes false because ads are off by then.
    EXPECT_EQ(placeholder, (std::vector<bool>{true, false}));
    // The hook refers to a local vector, so it must be cleared before the test returns.
    AdsManager::setBannerPlaceholderVisible = nullptr;

    manager->ToggleBannerVisibility();  // no level or removed-ads test
    EXPECT_TRUE(service->IsBannerShowing());
    manager->ToggleBannerVisibility();
    EXPECT_FALSE(service->IsBannerShowing());
}

TEST_F(AdsManagerFixture, ASecondManagerDestroysItself) {
    auto* second = engine::GameObject::Create("AdsManager 2")->AddComponent<AdsManager>();
    (void)second;
    // The duplicate removes itself once a frame has run, and the first manager must stay the
    // shared instance.
    Step();
    EXPECT_EQ(AdsManager::Instance(), manager);
}

// Provides only the scripted network. The tests create the services and components themselves, so
// they decide what exists at each step of start-up.
class AdsStartUp : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scope = std::make_unique<adfakes::NetworkScope>();
    }
    void TearDown() override {
        GameFixture::TearDown();
        scope.reset();
    }
    std::unique_ptr<adfakes::NetworkScope> scope;
};

// The services are added one at a time with a few frames between, so the count shows which of them
// still holds the start back.
TEST_F(AdsStartUp, SdkInitWaitsForTrackingAntiCheatAndRemoteConfigThenStartsTheService) {
    auto* service = engine::GameObject::Create("AdService")->AddComponent<Vexa::Advertisement::Max::VexaAd_MaxMaster>();
    engine::GameObject::Create("Init")->AddComponent<Ads::VexaSDKInit>();
    Step(3);
    EXPECT_EQ(scope->network.CountOf("InitializeSdk"), 0) << "no anti-cheat, no remote reader yet";
    struct Honest : Vexa::IAntiCheat {
        bool IsCheater() override { return false; }
    };
    Vexa::IAntiCheat::Register(std::make_shared<Honest>());
    Step(3);
    EXPECT_EQ(scope->network.CountOf("InitializeSdk"), 0);
    auto remote = std::make_shared<adfakes::FakeRemoteConfig>();
    remote->values["ad_max_data"] = AD_DATA;
    Vexa::IRemoteConfig::Register(remote);
    Step(4);
    EXPECT_NE(service->Provider(), nullptr);
    // Exactly one start, although the init component was polled over many frames by then.
    EXPECT_EQ(scope->network.CountOf("InitializeSdk"), 1);
}

TEST_F(AdsStartUp, GdprScriptInitsTheManagerOnceWhenItExists) {
    auto remote = std::make_shared<adfakes::FakeRemoteConfig>();
    Vexa::IRemoteConfig::Register(remote);
    // The script is created before any manager exists, so it has to keep looking and call Init
    // once one appears.
    engine::GameObject::Create("GDPR")->AddComponent<Ads::GDPRScript>();
    Step(3);
    ASSERT_NE(Ads::GDPRScript::Instance(), nullptr);
    auto attribution = std::make_shared<adfakes::CountingAttribution>();
    platform::Attribution::Set(attribution);
    engine::PlayerPrefs::SetInt(AdsManager::ADS_ENABLE_KEY, 1);
    auto* m = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // Set to true by hand, so only Init reading the stored 1 can turn it to false.
    m->AdsEnable = true;
    Step(2);
    EXPECT_FALSE(m->AdsEnable) << "Init read the removed-ads key";
    // 31 s is just past the third campaign check. A second Init would have added requests of its
    // own and raised the count above 3.
    Step(31 * 60);
    EXPECT_EQ(attribution->requests, 3) << "Init ran once: campaign checks at 10, 20 and 30 s";
    platform::Attribution::Set(nullptr);
}

}  // namespace
