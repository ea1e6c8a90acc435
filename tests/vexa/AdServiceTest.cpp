/*
 * Drives the ad service from provider selection through to the tracking events it sends. The
 * master component waits for remote values, picks a provider from the remote or stored key, and
 * builds it from remote data or a bundled fallback; requests then pass through it to that
 * provider. Other tests use the parts below it directly: ad units, the callback dispatcher, the
 * shared ad position and the tracking records. Much of this state is static, so tests go through
 * the fixture's SetUp and TearDown to start afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "engine/PlayerPrefs.h"
#include "platform/Device.h"
#include "vexa/advertisement/max/AdCallback.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/advertisement/max/AdTrack.h"

using namespace Vexa;
using namespace Vexa::Advertisement::Max;
using platform::AdFormat;
using platform::AdLoadAnswer;
using Lines = std::vector<std::string>;

namespace {

// Stands in for the bid-floor provider: it only says which ids it was given.
struct FakeBidfloor : IAdProvider {
    std::string interstitialId;
    void Init() override {}
    bool IsInterstitialReady() override { return false; }
    // Refuses like a provider with no ad: the continuation runs at once and the result is false.
    bool ShowInterstitial(std::function<void()> onClose) override {
        if (onClose) onClose();
        return false;
    }
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo(std::function<void()>) override {}
    bool IsBannerShowing() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
};

// Holds settings for both providers, with different interstitial ids, so the id that turns up
// tells which part was used: "remote_inter" or "bf_inter".
constexpr const char* VALID_DATA =
    R"({"DefaultAdUnitData":{"interstitialId":"remote_inter","rewardedVideoId":"remote_rv",
    "bannerId":"remote_banner"},"BidfloorConfig":{"Interstitial":{"DefaultId":"bf_inter","BidfloorIds":["a","b"]},
    "Rewarded":{"DefaultId":"bf_rv"},"Banner":"bf_banner"}})";
// Has plain unit ids only and no bid-floor settings, so a start from the fallback ends with the
// default provider whichever one was selected.
constexpr const char* FALLBACK = R"({"fallbackAndroid":{"interstitialId":"fb_inter","rewardedVideoId":"fb_rv",
    "bannerId":"fb_banner"},"fallbackIos":{"interstitialId":"ios_inter"}})";

class AdService : public vexatest::AdLayerFixture {
protected:
    void SetUp() override {
        AdLayerFixture::SetUp();
        // The factory is static and captures this fixture, so TearDown must remove it before the
        // fixture is destroyed.
        VexaAd_MaxMaster::SetBidfloorFactory([this](const BFSuperConfig& c) {
            auto p = std::make_unique<FakeBidfloor>();
            bidfloorBuilt = c.Interstitial.DefaultId;
            return p;
        });
    }
    void TearDown() override {
        VexaAd_MaxMaster::SetBidfloorFactory(nullptr);
        AdLayerFixture::TearDown();
    }
    VexaAd_MaxMaster* Master() { return engine::GameObject::Create("Ads")->AddComponent<VexaAd_MaxMaster>(); }
    // Interstitial id from the configuration last handed to the factory. SetUp does not clear it,
    // so it carries over between the rows of the table test.
    std::string bidfloorBuilt;
};

TEST_F(AdService, ProviderSelectionTable) {
    // Each row combines a stored key, a remote key, the remote data and an optional fallback
    // asset. "MaxBidfloorSuper" and "4" select the bid-floor provider; the other accepted names
    // and "2" end with the default one. A remote key that parses wins over the stored one. An
    // empty key or one in the wrong case, such as "maxbidfloorsuper", does not parse and leaves
    // the stored choice in place. Unusable data falls back to the asset, or to no provider at all.
    struct Case {
        const char* name;
        const char* stored;  // nullptr: nothing stored
        const char* remoteKey;
        const char* data;  // nullptr: missing; "" empty
        bool fallback;
        const char* expect;  // "bidfloor", the interstitial id of the default provider, or "" for none
        const char* errorLine;
    };
    const std::vector<Case> cases = {
        {"remote bid-floor, valid data", nullptr, "MaxBidfloorSuper", VALID_DATA, true, "bidfloor", nullptr},
        {"remote 4, valid data", nullptr, "4", VALID_DATA, false, "bidfloor", nullptr},
        {"remote Default", nullptr, "Default", VALID_DATA, true, "remote_inter", nullptr},
        {"remote MaxDefault", nullptr, "MaxDefault", VALID_DATA, true, "remote_inter", nullptr},
        {"remote Admob", nullptr, "Admob", VALID_DATA, true, "remote_inter", nullptr},
        {"remote number 2", nullptr, "2", VALID_DATA, true, "remote_inter", nullptr},
        {"stored bid-floor, remote empty", "MaxBidfloorSuper", "", VALID_DATA, true, "bidfloor", nullptr},
        {"remote wins over stored", "MaxBidfloorSuper", "Default", VALID_DATA, true, "remote_inter", nullptr},
        {"unparsable remote keeps stored", "MaxBidfloorSuper", "maxbidfloorsuper", VALID_DATA, true, "bidfloor",
         nullptr},
        {"bid-floor, data empty, fallback", nullptr, "MaxBidfloorSuper", "", true, "fb_inter",
         "[Ads] Raw data is empty or null."},
        {"bid-floor, data missing, fallback", "MaxBidfloorSuper", "", nullptr, true, "fb_inter",
         "[Ads] Raw data is empty or null."},
        {"bad data, fallback", nullptr, "Default", "{not json", true, "fb_inter", nullptr},
        {"data not an object, fallback", nullptr, "Default", "[1,2]", true, "fb_inter", nullptr},
        {"empty data, no fallback", nullptr, "Default", "", false, "", "[Ads] Failed to init ad"},
        {"bad data, no fallback", nullptr, "MaxBidfloorSuper", "{", false, "", "[Ads] Failed to init ad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Has to follow SetUp, which switches the preferences to a memory store.
        if (c.stored) engine::PlayerPrefs::SetString("ad_provider_key", c.stored);
        remote->values["ad_provider_key"] = c.remoteKey;
        // A null entry leaves the key out altogether, which is a different input from an empty
        // string but logs the same line.
        if (c.data) remote->values["ad_max_data"] = c.data;
        if (c.fallback) WriteAsset("settings/AdConfigMax", FALLBACK);
        auto* m = Master();
        m->Init();
        Step(3);
        const std::string expect = c.expect;
        if (expect.empty()) {
            EXPECT_EQ(m->Provider(), nullptr);
        } else if (expect == "bidfloor") {
            EXPECT_EQ(bidfloorBuilt, "bf_inter");
            // The cast shows what this row built; the id checked above could still be one left by
            // an earlier row.
            EXPECT_NE(dynamic_cast<FakeBidfloor*>(m->Provider()), nullptr);
        } else {
            auto* d = dynamic_cast<AdMaxDefault*>(m->Provider());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->ADUnitData.interstitialId, expect);
            // Checked only here, because the fake bid-floor provider never touches the network.
            EXPECT_EQ(Net().CountOf("InitializeSdk"), 1);
        }
        if (c.errorLine) {
            EXPECT_EQ(CountLines(c.errorLine), 1);
        }
        // The null check comes first because building a std::string from a null pointer is
        // undefined.
        if (std::string(c.data ? c.data : "") == "{not json") {
            bool logged = false;
            // Only the start of the line is compared, since what follows it is not fixed by this
            // test. rfind with position 0 can match nowhere but at the beginning.
            for (auto& l : Texts())
                logged |= l.rfind("[Ads] Failed to parse raw data: ", 0) == 0;
            EXPECT_TRUE(logged);
        }
    }
}

TEST_F(AdService, SelectionWaitsForTheRemoteValuesAtMostTwentySeconds) {
    // While the values are not fetched the master keeps waiting and has no provider, even though
    // usable data is already there. Once the flag turns true, 1.1 s is enough for the wait to
    // notice it and build one.
    remote->fetched = false;
    remote->values["ad_max_data"] = VALID_DATA;
    auto* m = Master();
    m->Init();
    Seconds(10);
    EXPECT_EQ(m->Provider(), nullptr);
    remote->fetched = true;
    Seconds(1.1);
    ASSERT_NE(m->Provider(), nullptr);
}

TEST_F(AdService, StartsOnceAndAgainOnlyAfterNoRemoteReaderWasThere) {
    // SetUp reads this flag, and gtest has already run SetUp with it true, so the pair is run
    // again. The data is written afterwards because SetUp replaces the remote object.
    registerRemote = false;
    TearDown();
    SetUp();
    remote->values["ad_max_data"] = VALID_DATA;
    auto* m = Master();
    // With no remote reader registered this Init logs and gives up without marking the master as
    // started, which is what lets the next Init succeed.
    m->Init();
    Step(2);
    EXPECT_EQ(CountLines("[Ads] Remote config is not exist."), 1);
    EXPECT_EQ(m->Provider(), nullptr);
    IRemoteConfig::Register(remote);
    m->Init();
    Step(2);
    ASSERT_NE(m->Provider(), nullptr);
    // Now a start has succeeded, so this call only logs; the SDK count below stays at 1.
    m->Init();
    EXPECT_EQ(CountLines("[Ads] Already initialized"), 1);
    Step(2);
    EXPECT_EQ(Net().CountOf("InitializeSdk"), 1);
}

TEST_F(AdService, RemovedAdsCloseAtOnceButRewardedStillShows) {
    struct RemoveAds : IRemoveAdsStatus {
        bool IsRemoveAds() override { return true; }
    };
    IRemoveAdsStatus::Register(std::make_shared<RemoveAds>());
    remote->values["ad_max_data"] = VALID_DATA;
    Net().Queue("remote_rv", AdLoadAnswer::Fill(1.0));
    auto* m = Master();
    m->Init();
    Step(4);
    // A marker value: the refused interstitial must leave it alone, while the rewarded request
    // below replaces it with "revive".
    AdStatic::SetCurrentAdPosition("before", EAdFormat::RewardedVideo);
    int closed = 0;
    EXPECT_FALSE(m->ShowInterstitial("Win", [&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(*AdStatic::CurrentAdPosition(), "before") << "AdStatic untouched";
    // Rewarded videos are the player's own choice, so removed ads do not block them.
    m->ShowRewardedVideo("revive", [] {});
    Step(2);
    ASSERT_NE(Net().CurrentAd(), nullptr);
    EXPECT_EQ(AdStatic::GetAdsPosition(), "revive");
}

// Init is never called, so there is no provider. The interstitial continuation still runs, so the
// game can go on, but the rewarded one does not, since it would pay for an ad nobody saw.
TEST_F(AdService, WithoutAProviderRequestsWarnAndCloseAtOnce) {
    auto* m = Master();
    int closed = 0, rewarded = 0;
    EXPECT_FALSE(m->ShowInterstitial("Win", [&] { ++closed; }));
    m->ShowRewardedVideo("revive", [&] { ++rewarded; });
    m->ShowBanner();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(CountLines("Ad provider is not initialized."), 3);
    EXPECT_FALSE(m->IsInterstitialReady());
}

TEST_F(AdService, AdsPositionOnlyForFullscreenFormats) {
    AdStatic::SetCurrentAdPosition("home", EAdFormat::Banner);
    // The stored position is given out only when the format set with it is a fullscreen one; a
    // banner reads as empty.
    EXPECT_EQ(AdStatic::GetAdsPosition(), "");
    AdStatic::SetCurrentAdPosition("home", EAdFormat::RewardedVideo);
    EXPECT_EQ(AdStatic::GetAdsPosition(), "home");
}

TEST_F(AdService, OneInterstitialSendsTheWholeAdTrackSequence) {
    remote->values["ad_max_data"] = VALID_DATA;
    // Only one answer is queued. The reload after the close stays open, so the sequence ends with
    // its request.
    Net().Queue("remote_inter", AdLoadAnswer::Fill(2.5, 0.0, "AdMob"));
    auto* m = Master();
    m->Init();
    Step(4);
    ASSERT_TRUE(m->IsInterstitialReady());
    EXPECT_EQ(tracker->properties, Lines{"ad_provider=max_default"});
    m->ShowInterstitial("Win", [] {});
    Step(2);
    Net().Close();
    Step(2);
    // The rewarded unit tracks its own events in the same list, so they are filtered out to make
    // the indexes below stable.
    std::vector<adfakes::TrackedEvent> inter;
    for (auto& e : tracker->events)
        if (e.Param("ad_format") == "Interstitial") inter.push_back(e);
    ASSERT_EQ(inter.size(), 8u);
    // Two opportunities overlap in the list: the first covers load and show, and the second opens
    // at index 5, before the close is reported at index 6. That show_end carries no opportunity
    // id.
    const std::string a = inter[0].Param("opportunity_id");
    const std::string b = inter[5].Param("opportunity_id");
    // The length of a hyphenated GUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    using P = std::vector<std::string>;
    EXPECT_EQ(inter[0].params,
              (P{"action_name=opportunity", "ad_format=Interstitial", "opportunity_id=" + a, "status_internet=1"}));
    EXPECT_EQ(inter[1].params, (P{"action_name=request", "ad_format=Interstitial", "ad_unit_id=remote_inter",
                                  "opportunity_id=" + a, "status_internet=1"}));
    EXPECT_EQ(inter[2].params,
              (P{"action_name=sdk_success", "ad_format=Interstitial", "opportunity_id=" + a, "status_internet=1"}));
    // An eCPM is the price of a thousand impressions, so 2.5 becomes a value of 0.0025 for this
    // one. The expected text uses std::to_string, which writes six decimals: 0.002500.
    EXPECT_EQ(inter[3].params,
              (P{"action_name=load_success", "ad_format=Interstitial", "ad_unit_id=remote_inter", "ad_network=AdMob",
                 "opportunity_id=" + a, "status_internet=1", "value=" + std::to_string(0.0025)}));
    EXPECT_EQ(inter[4].params,
              (P{"action_name=show", "ad_format=Interstitial", "opportunity_id=" + a, "status_internet=1"}));
    EXPECT_EQ(inter[5].params,
              (P{"action_name=opportunity", "ad_format=Interstitial", "opportunity_id=" + b, "status_internet=1"}));
    EXPECT_EQ(inter[6].Param("action_name"), "show_end");
    EXPECT_FALSE(inter[6].Has("opportunity_id"));
    EXPECT_EQ(inter[6].Param("ad_unit_id"), "remote_inter");
    // The reload after the close already belongs to the second opportunity.
    EXPECT_EQ(inter[7].params, (P{"action_name=request", "ad_format=Interstitial", "ad_unit_id=remote_inter",
                                  "opportunity_id=" + b, "status_internet=1"}));
}

TEST_F(AdService, ADisplayFailureWithAnErrorReportsAndOpensTheNextOpportunity) {
    remote->values["ad_max_data"] = VALID_DATA;
    Net().Queue("remote_inter", AdLoadAnswer::Fill(1.0));
    Net().QueueShow("remote_inter", platform::AdShowAnswer::Fail("expired", "net said no"));
    // Makes the records carry status_internet=0. The setting is global, hence the reset at the
    // end.
    platform::Device::SetInternetReachable(false);
    auto* m = Master();
    m->Init();
    Step(4);
    // Read before the show, because the failure opens a new opportunity and replaces the current
    // id.
    const std::string a = *AdTrack::CurrentId(EAdFormat::Interstitial);
    tracker->events.clear();
    m->ShowInterstitial("Lose", [] {});
    Step(3);
    size_t i = 0;
    // The position of show_fail among the other events is not fixed here, so it is searched for.
    // The check after the loop proves both that it was found and that another event follows it.
    while (i < tracker->events.size() && tracker->events[i].Param("action_name") != "show_fail")
        ++i;
    ASSERT_LT(i + 1, tracker->events.size());
    auto& fail = tracker->events[i];
    EXPECT_EQ(fail.params, (std::vector<std::string>{"action_name=show_fail", "ad_format=Interstitial",
                                                     "opportunity_id=" + a, "network_error_info=expired",
                                                     "mediation_error_info=net said no", "status_internet=0"}));
    EXPECT_EQ(tracker->events[i + 1].Param("action_name"), "opportunity");
    platform::Device::ResetForTests();
}

// The reports fall at about 0, 5.1, 8.1 and 11.1 s. The first is too early and the third comes
// only 3 s after an accepted one, so both are dropped. The last is 6 s after the accepted one and
// passes, which also shows that a dropped report does not restart the five seconds.
TEST_F(AdService, NotReadyReportIsThrottledToOnePerFiveSeconds) {
    AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial);
    EXPECT_TRUE(tracker->events.empty()) << "nothing in the first 5 s";
    Seconds(5.1);
    AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial);
    EXPECT_EQ(tracker->AdActions(), (Lines{"opportunity Interstitial"})) << "no opportunity yet: no show_fail";
    Seconds(3);
    AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial);
    EXPECT_EQ(tracker->events.size(), 1u);
    Seconds(3);
    AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial);
    // The second accepted report finds the opportunity opened by the first, so it can send
    // show_fail for it and then opens the next.
    EXPECT_EQ(tracker->AdActions(),
              (Lines{"opportunity Interstitial", "show_fail Interstitial", "opportunity Interstitial"}));
    EXPECT_EQ(tracker->events[1].Param("placement"), "debugger");
    EXPECT_EQ(tracker->events[1].Param("network_error_info"), "not_ready");
}

TEST_F(AdService, SdkSuccessOncePerOpportunity) {
    AdTrack::StartOpportunity(EAdFormat::RewardedVideo);
    AdTrack::OpportunitySuccess(EAdFormat::RewardedVideo);
    // The repeat sends nothing, because the current opportunity has already had its success; a new
    // one would have to start first.
    AdTrack::OpportunitySuccess(EAdFormat::RewardedVideo);
    EXPECT_EQ(tracker->AdActions(), (Lines{"opportunity RewardedVideo", "sdk_success RewardedVideo"}));
}

TEST_F(AdService, RecordsLeaveOutEmptyFieldsAndKeepStatusLast) {
    TrackingScript_AdTrack r;
    r.action_name = TrackingScript_AdTrack::ACTION_NAME::click;
    r.ad_format = EAdFormat::Banner;
    r.value = 0.0;
    r.ad_unit_id = "b";
    auto params = r.Parameters();
    // Action, format, unit id and status make four. The value of 0.0 is left out, and so is the
    // negative one tried next: only a positive value is sent.
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[3].name, "status_internet");
    r.value = -1.0;
    EXPECT_EQ(r.Parameters().size(), 4u);
    r.value = 0.5;
    r.ad_platform = EAdPlatform::Admob;
    params = r.Parameters();
    // The platform and the positive value bring it to six. The value goes after status_internet,
    // so the status is the last entry only in records without a value.
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[2].name, "ad_platform");
    EXPECT_EQ(params[5].name, "value");
    EXPECT_EQ(params[4].name, "status_internet");
}

TEST_F(AdService, DispatchRunsPerIdHandlersInOrderThenTheAnyIdOnes) {
    Lines calls;
    // Registered first but expected last: handlers for the exact id run before the "*" ones
    // whatever the order of registration, and among themselves in the order they were added.
    AdCallback::RegisterOnAdLoadedEvent("*", [&](EAdFormat, const platform::AdInfo&) { calls.push_back("any"); });
    AdCallback::RegisterOnAdLoadedEvent("u1", [&](EAdFormat f, const platform::AdInfo&) {
        calls.push_back(std::string("first ") + Vexa::ToString(f));
    });
    AdCallback::RegisterOnAdLoadedEvent("u1", [&](EAdFormat, const platform::AdInfo&) { calls.push_back("second"); });
    Net().TriggerLoaded(AdFormat::Rewarded, "u1");
    EXPECT_EQ(calls, (Lines{"first RewardedVideo", "second", "any"}));
    calls.clear();
    // No handler is registered for this id, so only the "*" one hears of it.
    Net().TriggerLoaded(AdFormat::Interstitial, "other");
    EXPECT_EQ(calls, Lines{"any"});
}

TEST_F(AdService, UnitStatesAndCallbacks) {
    // Used without a provider, so every state change below comes from the unit's own calls or a
    // network trigger.
    AdUnitInterstitial unit;
    unit.SetAdId("u");
    unit.Init();
    Net().TriggerLoaded(AdFormat::Interstitial, "u", 2.5);
    // The network has an ad, but a unit that never asked for one does not count it as its own.
    EXPECT_FALSE(unit.IsReady()) << "never asked to load";
    Lines calls;
    unit.Load([&](const platform::AdInfo*) { calls.push_back("loaded"); }, nullptr);
    EXPECT_EQ(unit.State(), EAdUnitState::Loading);
    // Readiness does not wait for the Loaded state: once the unit has asked, the ad already held
    // by the network is enough, even while the state is Loading.
    EXPECT_TRUE(unit.IsReady());
    // Asking again while ready starts nothing and calls the failure callback with a null error, so
    // handlers must tell null apart from a real error. The first call's success callback stays in
    // place and runs on the next trigger.
    unit.Load(nullptr, [&](const platform::AdErrorInfo* e) { calls.push_back(e ? "error" : "ready already"); });
    EXPECT_EQ(calls, Lines{"ready already"});
    Net().TriggerLoaded(AdFormat::Interstitial, "u", 2.5);
    EXPECT_DOUBLE_EQ(unit.Ecpm(), 2.5);
    EXPECT_EQ(unit.State(), EAdUnitState::Loaded);

    unit.SetOnClose([&] { calls.push_back("close"); });
    // Records the state as the handler sees it. On a failed display the close handler runs first,
    // then this one while the state is still Showing; DisplayFailed is set only afterwards.
    unit.SetOnShowFail(
        [&](const platform::AdErrorInfo*) { calls.push_back(std::string("fail ") + ToString(unit.State())); });
    ASSERT_TRUE(unit.Show());
    EXPECT_EQ(unit.State(), EAdUnitState::Showing);
    EXPECT_FALSE(unit.IsReady());
    Net().TriggerDisplayFailed(AdFormat::Interstitial, "u", {"x", ""});
    EXPECT_EQ(calls, (Lines{"ready already", "loaded", "close", "fail Showing"}));
    EXPECT_EQ(unit.State(), EAdUnitState::DisplayFailed);
    EXPECT_DOUBLE_EQ(unit.Ecpm(), 2.5) << "left as it was";

    // A display uses the ad up, so its eCPM and info are cleared, whereas the failure above left
    // the eCPM at 2.5.
    Net().TriggerDisplayed(AdFormat::Interstitial, "u");
    EXPECT_EQ(unit.State(), EAdUnitState::Displayed);
    EXPECT_DOUBLE_EQ(unit.Ecpm(), 0.0);
    EXPECT_FALSE(unit.AdInfo().has_value());
    tracker->events.clear();
    unit.SetOnClose([&] { calls.push_back("close 2"); });
    Net().TriggerHidden(AdFormat::Interstitial, "u");
    // The close handler is used up by the first hidden callback, so the list stays at five
    // entries: four from before and "close 2". The show_end event has no such guard and is sent
    // for both.
    Net().TriggerHidden(AdFormat::Interstitial, "u");
    EXPECT_EQ(calls.back(), "close 2");
    EXPECT_EQ(calls.size(), 5u) << "the second hidden runs no close";
    EXPECT_EQ(tracker->AdActions(), (Lines{"show_end Interstitial", "show_end Interstitial"}));
    // Hiding does not change the state, which stays Displayed.
    EXPECT_EQ(unit.State(), EAdUnitState::Displayed);
}

}  // namespace
