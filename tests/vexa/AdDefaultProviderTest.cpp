/*
 * Checks how the default provider loads, shows and reloads interstitials, rewarded videos and a
 * banner. Answers for the first loads are queued before the provider starts, because starting it
 * sends those loads and steps two frames in which they are answered. Requests then go through the
 * provider to its units, and network triggers or stepped frames bring back closes, rewards and
 * retries. Results are read from the provider, from counts of network calls and from log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "engine/Time.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/core/EventBinding.h"
#include "vexa/core/EventBus.h"
#include "vexa/core/Events.h"

using namespace Vexa;
using namespace Vexa::Advertisement::Max;
using platform::AdFormat;
using platform::AdLoadAnswer;
using platform::AdShowAnswer;
using Lines = std::vector<std::string>;

namespace {

struct RemoveAds : IRemoveAdsStatus {
    bool IsRemoveAds() override { return true; }
};

class DefaultProvider : public vexatest::AdLayerFixture {};

// Init alone sends no load. The loads go out from the network's initialized callback, which is why
// both counts are 1 right after the trigger, with no frame stepped in between.
TEST_F(DefaultProvider, NothingIsReadyBeforeTheNetworkHasStarted) {
    Net().SetAutoInitialize(false);
    AdMaxDefault p(AdUnitData{"inter", "rv", "banner", ""});
    p.Init();
    Step(3);
    EXPECT_FALSE(p.IsInterstitialReady());
    EXPECT_FALSE(p.IsRewardedVideoReady());
    int closed = 0;
    // A refused request returns false and still runs the continuation before returning, so a
    // caller that waits for the close is never left hanging.
    EXPECT_FALSE(p.ShowInterstitial([&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 0);
    Net().TriggerInitialized();
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 1);
    EXPECT_EQ(Net().CountOf("LoadRewardedAd"), 1);
    EXPECT_EQ(CountLines("[Ads] MAX SDK Initialized"), 1);
}

// The close continuation of an interstitial runs exactly once, whatever happens.
TEST_F(DefaultProvider, InterstitialCloseContinuationRunsOnceOnEveryPath) {
    struct Case {
        const char* name;
        // Only the first case has an ad left open that must be closed by hand; in the others the
        // continuation has to run without help.
        std::function<void(DefaultProvider&, AdMaxDefault&)> act;  // after the request
        bool fill;
        bool removeAds;
    };
    const std::vector<Case> cases = {
        {"closed by the player", [](DefaultProvider& t, AdMaxDefault&) { t.Net().Close(); }, true, false},
        {"display failed", [](DefaultProvider&, AdMaxDefault&) {}, true, false},
        {"not ready", [](DefaultProvider&, AdMaxDefault&) {}, false, false},
        {"ads removed", [](DefaultProvider&, AdMaxDefault&) {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one gtest body, so each one tears down the previous state and sets up a
        // new network. TearDown comes first because gtest has already called SetUp once.
        TearDown();
        SetUp();
        if (c.removeAds) IRemoveAdsStatus::Register(std::make_shared<RemoveAds>());
        if (c.fill) Net().Queue("inter", AdLoadAnswer::Fill(2.0));
        // The show answer is separate from the load answer: this ad fills and counts as ready, and
        // fails only when it is displayed.
        if (std::string(c.name) == "display failed") Net().QueueShow("inter", AdShowAnswer::Fail("boom", "net"));
        auto p = StartDefault();
        int closed = 0;
        p->ShowInterstitial([&] { ++closed; });
        Step(2);
        c.act(*this, *p);
        Seconds(1);
        EXPECT_EQ(closed, 1);
        // 70 s goes past the one-minute periodic load, so a continuation kept by mistake would get
        // a chance to run a second time.
        Seconds(70);  // reloads and periodic loads run no continuation again
        EXPECT_EQ(closed, 1);
    }
}

// The first Show makes the unit unready within the same frame, before the network has displayed
// anything. The second request is therefore refused and closed at once, while the first
// continuation waits for the real close.
TEST_F(DefaultProvider, AShowingUnitIsNotReadySoTwoRequestsInOneFrameDoNotShareIt) {
    Net().Queue("inter", AdLoadAnswer::Fill(2.0));
    auto p = StartDefault();
    ASSERT_TRUE(p->IsInterstitialReady());
    int first = 0, second = 0;
    EXPECT_TRUE(p->ShowInterstitial([&] { ++first; }));
    EXPECT_FALSE(p->ShowInterstitial([&] { ++second; }));
    EXPECT_EQ(second, 1) << "refused at once";
    Step(2);
    Net().Close();
    Step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(DefaultProvider, CompareRuleChoosesTheBetterPayingAd) {
    // One row sets the remote switch and the two eCPMs and names the unit that a rewarded request
    // must show. The interstitial wins only when the switch is exactly "1" and it pays strictly
    // more: 5.0 against 3.0 shows "inter", 4.0 against 4.0 stays with "rv". A rewarded ad that is
    // not ready loses to a ready interstitial, even one at 0.5, but with the switch off nothing
    // replaces it.
    struct Case {
        const char* name;
        std::string compareValue;
        double inter;  // eCPM, < 0: no fill
        double rv;
        const char* shown;  // "inter", "rv" or ""
    };
    const std::vector<Case> cases = {
        {"interstitial pays more", "1", 5.0, 3.0, "inter"},
        {"equal eCPMs", "1", 4.0, 4.0, "rv"},
        {"rewarded pays more", "1", 3.0, 5.0, "rv"},
        {"rewarded not ready", "1", 0.5, -1, "inter"},
        {"off, rewarded not ready", "0", 5.0, -1, ""},
        {"off, interstitial pays more", "0", 5.0, 3.0, "rv"},
        {"the word true is off", "true", 5.0, 3.0, "rv"},
        {"1 and a space is off", "1 ", 5.0, 3.0, "rv"},
        {"nothing ready", "1", -1, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        remote->values[CompareWithInterWhenShowRewardedPermission::RemoteConfigKey] = c.compareValue;
        // A negative eCPM queues no answer, so that load stays open and the unit never becomes
        // ready.
        if (c.inter >= 0) Net().Queue("inter", AdLoadAnswer::Fill(c.inter));
        if (c.rv >= 0) Net().Queue("rv", AdLoadAnswer::Fill(c.rv));
        auto p = StartDefault();
        int rewarded = 0;
        p->ShowRewardedVideo([&] { ++rewarded; });
        Step(2);
        // Null when no ad is on screen; the next check turns that into "" to match the rows that
        // expect nothing.
        const platform::AdShowing* ad = Net().CurrentAd();
        EXPECT_EQ(ad ? ad->adUnitId : "", c.shown);
        if (!ad) {
            EXPECT_EQ(CountLines("[Ads] Rewarded video is not ready"), 1);
            continue;
        }
        // A rewarded video pays on the network's reward signal, so it has to be sent before the
        // close. An interstitial shown in its place has no such signal and pays on its close.
        if (std::string(c.shown) == "rv") Net().TriggerRewardReceived("rv");
        Net().Close();
        Step(2);
        EXPECT_EQ(rewarded, 1) << "the reward, or the interstitial's close";
    }
}

// A plain interstitial request runs its continuation even when the display fails. Here the
// continuation is the player's reward, so the same failure must leave it unpaid.
TEST_F(DefaultProvider, CompareRuleNeverPaysForAnInterstitialThatFailedToDisplay) {
    remote->values[CompareWithInterWhenShowRewardedPermission::RemoteConfigKey] = "1";
    Net().Queue("inter", AdLoadAnswer::Fill(5.0));
    Net().QueueShow("inter", AdShowAnswer::Fail("gone"));
    auto p = StartDefault();
    int rewarded = 0;
    p->ShowRewardedVideo([&] { ++rewarded; });
    Seconds(1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(p->Interstitial()->Unit().State(), EAdUnitState::DisplayFailed);
}

TEST_F(DefaultProvider, FailedLoadsBackOffInGameTimeAndASuccessStartsAgain) {
    // The default answer serves each load that finds no queued answer, so loads keep failing until
    // a Fill is queued below.
    Net().SetDefaultAnswer("inter", AdLoadAnswer::NoFill());
    auto p = StartDefault();
    std::vector<double> at;
    double start = engine::Time::ScaledTime();
    // The limit is 3600 frames, or 60 s at 60 frames a second. Four retries need about 2 + 4 + 8 +
    // 16 = 30 s, so the loop normally ends through the break.
    for (int i = 0; i < 3 * 60 * 20; ++i) {
        int before = Net().CountOf("LoadInterstitial");
        Step();
        // A load is noticed by the counter rising during one frame, which dates it to within a
        // frame. The first load went out in StartDefault and is not recorded, so at[0] is the
        // first retry.
        if (Net().CountOf("LoadInterstitial") > before) at.push_back(engine::Time::ScaledTime() - start);
        if (at.size() == 4) break;
    }
    ASSERT_EQ(at.size(), 4u);
    // each retry waits 2^n s after the failure that answered on the frame after its load
    EXPECT_NEAR(at[1] - at[0], 4.0, 0.1);
    EXPECT_NEAR(at[2] - at[1], 8.0, 0.1);
    EXPECT_NEAR(at[3] - at[2], 16.0, 0.1);
    EXPECT_NEAR(at[0], 2.0, 0.1);

    // With the game paused nothing is retried.
    engine::Time::SetTimeScale(0.0f);
    int before = Net().CountOf("LoadInterstitial");
    // The frames go on, but at time scale 0 they add no game time, so the pending wait makes no
    // progress.
    Seconds(100);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), before);
    engine::Time::SetTimeScale(1.0f);

    // A success in between resets the count.
    Net().Queue("inter", AdLoadAnswer::Fill(1.0));
    // By the same doubling the next wait is 32 s, which 40 s covers.
    Seconds(40);
    ASSERT_TRUE(p->IsInterstitialReady());
    EXPECT_EQ(p->Interstitial()->RetryCount(), 0);
    // Expiring takes the ad away at the network. Otherwise the unit would still be ready and the
    // Load below would have no reason to ask again.
    Net().Expire(AdFormat::Interstitial, "inter");
    p->Interstitial()->Load();  // fails now
    Step(2);
    EXPECT_EQ(p->Interstitial()->RetryCount(), 1);
    before = Net().CountOf("LoadInterstitial");
    // 1.9 s and then 0.2 s more bracket the 2 s wait. Had the earlier failures still counted, the
    // wait would be far longer and the second check would fail.
    Seconds(1.9);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), before);
    Seconds(0.2);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), before + 1) << "2 s again";
}

TEST_F(DefaultProvider, ALoadInFlightIsNotRepeatedAndThePeriodicLoadWaitsForIt) {
    auto p = StartDefault();  // no answers queued: the loads never answer
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 1);
    // Two one-minute periods pass while the first load is still open, and neither sends another.
    // The direct Load call below is held back in the same way.
    Seconds(130);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 1);
    p->Interstitial()->Load();
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 1);
}

TEST_F(DefaultProvider, ThePeriodicLoadReloadsAnExpiredAdEveryMinute) {
    Net().Queue("inter", AdLoadAnswer::Fill(1.0));
    auto p = StartDefault();
    ASSERT_TRUE(p->IsInterstitialReady());
    Net().Expire(AdFormat::Interstitial, "inter");
    Net().Queue("inter", AdLoadAnswer::Fill(1.0));
    // 59 s stays just short of the periodic load and the 2 s after it go past. The second Fill was
    // queued beforehand so that the reload has an answer waiting.
    Seconds(59);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 1);
    Seconds(2);
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 2);
    EXPECT_TRUE(p->IsInterstitialReady());
}

TEST_F(DefaultProvider, BannerIsCreatedHiddenAndFollowsItsFlag) {
    auto p = StartDefault();
    EXPECT_EQ(Net().CountOf("CreateBanner"), 1);
    EXPECT_EQ(Net().UnitExtraParameter(AdFormat::Banner, "banner", "adaptive_banner"), "true");
    EXPECT_EQ(Net().CountOf("HideBanner"), 1) << "set-up ends hidden";
    // Set-up has already left the banner hidden, so neither call reaches the network and the count
    // stays at 1. Show follows the same rule: repeating the current state sends nothing.
    p->HideBanner();
    p->HideBanner();
    EXPECT_EQ(Net().CountOf("HideBanner"), 1);
    p->ShowBanner();
    EXPECT_TRUE(p->IsBannerShowing());
    p->ShowBanner();
    EXPECT_EQ(Net().CountOf("ShowBanner"), 1);
    p->DestroyBanner();
    EXPECT_FALSE(p->IsBannerShowing());
    p->ShowBanner();
    EXPECT_EQ(Net().CountOf("ShowBanner"), 1) << "a destroyed banner stays destroyed";
    EXPECT_FALSE(p->IsBannerShowing());
}

TEST_F(DefaultProvider, BannerIsNeverCreatedWhileAdsAreRemoved) {
    // Registered before the provider starts, because banner set-up already asks for this status.
    // ShowBanner asks again and logs its own line.
    IRemoveAdsStatus::Register(std::make_shared<RemoveAds>());
    auto p = StartDefault();
    EXPECT_EQ(Net().CountOf("CreateBanner"), 0);
    EXPECT_EQ(CountLines("[Ads] Dont init banner: Remove ads"), 1);
    p->ShowBanner();
    EXPECT_EQ(CountLines("[Ads] Dont show banner: Remove ads"), 1);
    EXPECT_EQ(Net().CountOf("ShowBanner"), 0);
}

TEST_F(DefaultProvider, BannerExpandCountsAsFullscreenAndRaisesAnImpression) {
    auto p = StartDefault();
    std::vector<AdImpressionEvent> seen;
    // The handler writes to the local list by reference, so the binding is deregistered at the end
    // of the test; left on the bus it would refer to a dead variable.
    auto binding = std::make_shared<EventBinding<AdImpressionEvent>>(
        std::function<void(AdImpressionEvent)>([&](AdImpressionEvent e) { seen.push_back(e); }));
    EventBus<AdImpressionEvent>::Register(binding);
    Net().TriggerBannerExpanded("banner");
    // The flag is raised by the expand callback and lowered by the collapse callback, both before
    // the trigger returns, so no frame is stepped.
    EXPECT_TRUE(AdStatic::IsFullscreenAdsShowing());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Format, EAdFormat::Banner);
    Net().TriggerBannerCollapsed("banner");
    EXPECT_FALSE(AdStatic::IsFullscreenAdsShowing());
    EventBus<AdImpressionEvent>::Deregister(binding);
}

}  // namespace
