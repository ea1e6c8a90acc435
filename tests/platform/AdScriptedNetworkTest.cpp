/*
 * Drives an ad network whose answers are set by the test, and checks what it calls back, in which
 * order and on which frame. A test queues an answer for a unit, makes a load or show call, steps
 * frames, and compares the recorder's lines. Loads and shows answer on a later frame, whereas the
 * Trigger methods raise their callback at once. Order matters: start-up must finish before a load
 * is accepted, and an ad must load before it shows and close before the next one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AdRecorder.h"
#include "engine/Time.h"
#include "platform/MainThread.h"
#include "platform/ScriptedAdNetwork.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

class ScriptedNetwork : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MainThread::Install();
    }
    // A network that has finished starting up.
    std::unique_ptr<ScriptedAdNetwork> Started() {
        auto n = std::make_unique<ScriptedAdNetwork>();
        n->InitializeSdk();
        // This frame delivers the start-up answer, so a recorder attached to the returned network
        // does not see the initialized line.
        Step();
        return n;
    }
    // Turns seconds into frames at 60 a second; the added 0.5 rounds to the nearest, so 0.9 gives
    // 54 frames even if the product falls a hair short.
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(ScriptedNetwork, StartUpAndLoadAnswerOnALaterFrameAfterTheirLatency) {
    ScriptedAdNetwork net;
    adtest::AdRecorder rec(net);
    net.InitializeSdk();
    EXPECT_TRUE(rec.entries.empty()) << "never inside the call";
    EXPECT_FALSE(net.IsInitialized());
    Step();
    EXPECT_EQ(rec.Lines(), Lines{"initialized"});
    EXPECT_TRUE(net.IsInitialized());
    rec.Clear();

    // The bid is per thousand impressions, so 2.5 is recorded as a revenue of 0.0025. The latency
    // of 1.0 s is 60 frames: 54 pass in silence, and 12 more take the wait to 66.
    net.Queue("inter", AdLoadAnswer::Fill(2.5, 1.0, "AdMob", "ca-app-1"));
    int64_t asked = engine::Time::FrameCount();
    net.LoadInterstitial("inter");
    EXPECT_TRUE(rec.entries.empty());
    EXPECT_FALSE(net.IsInterstitialReady("inter"));
    Seconds(0.9);
    EXPECT_TRUE(rec.entries.empty()) << "not before the latency";
    Seconds(0.2);
    ASSERT_EQ(rec.Lines(), Lines{"interstitial.loaded inter"});
    EXPECT_GT(rec.entries[0].frame, asked);
    EXPECT_EQ(rec.infos[0].adUnitId, "inter");
    EXPECT_EQ(rec.infos[0].networkName, "AdMob");
    EXPECT_EQ(rec.infos[0].networkPlacement, "ca-app-1");
    EXPECT_DOUBLE_EQ(rec.infos[0].revenue, 0.0025);
    EXPECT_TRUE(net.IsInterstitialReady("inter"));
    EXPECT_FALSE(net.IsRewardedAdReady("inter")) << "readiness is per format";

    // A callback that asks again from inside a callback is answered on a later frame still.
    rec.Clear();
    net.Queue("rv", AdLoadAnswer::Fill(1.0));
    // This handler also runs when rv2 loads. The check on the queue stops it there: the one answer
    // is used up by then, so it does not ask a second time.
    net.Callbacks().rewarded.loaded.Add([&](const std::string&, const AdInfo&) {
        if (net.QueuedAnswers("rv2") == 1) net.LoadRewardedAd("rv2");
    });
    net.Queue("rv2", AdLoadAnswer::Fill(1.0));
    net.LoadRewardedAd("rv");
    // The first frame answers rv, whose handler requests rv2 from inside the raise; that answer
    // has to wait for the second frame even with no latency set.
    Step();
    ASSERT_EQ(rec.Lines(), Lines{"rewarded.loaded rv"});
    Step();
    ASSERT_EQ(rec.Lines(), (Lines{"rewarded.loaded rv", "rewarded.loaded rv2"}));
    EXPECT_GT(rec.entries[1].frame, rec.entries[0].frame);
}

TEST_F(ScriptedNetwork, NoFillNeverAnswersAndTheFloorRule) {
    auto net = Started();
    adtest::AdRecorder rec(*net);
    net->Queue("inter", AdLoadAnswer::NoFill("No Fill", "network said no", 0.5));
    net->LoadInterstitial("inter");
    Seconds(0.6);
    ASSERT_EQ(rec.Lines(), Lines{"interstitial.loadFailed inter"});
    EXPECT_EQ(rec.errors[0].message, "No Fill");
    EXPECT_EQ(rec.errors[0].mediatedNetworkMessage, "network said no");
    EXPECT_FALSE(net->IsInterstitialReady("inter"));

    // A silent load stays silent; the next request is answered on its own.
    rec.Clear();
    // Each load takes the next queued answer. The first takes Never, the second the fill with its
    // 2.0 s latency, so an unanswered request does not block the unit.
    net->Queue("inter", AdLoadAnswer::Never());
    net->Queue("inter", AdLoadAnswer::Fill(1.0, 2.0));
    net->LoadInterstitial("inter");
    Seconds(30);
    EXPECT_TRUE(rec.entries.empty());
    net->LoadInterstitial("inter");
    Seconds(2.1);
    EXPECT_EQ(rec.Lines(), Lines{"interstitial.loaded inter"});

    // Without a queued or default answer a unit never answers; a default answers every load.
    rec.Clear();
    net->LoadRewardedAd("nothing");
    net->SetDefaultAnswer("always", AdLoadAnswer::Fill(3.0));
    net->LoadRewardedAd("always");
    Step(3);
    EXPECT_EQ(rec.Lines(), Lines{"rewarded.loaded always"});

    // A floor-priced unit fills only when the bid reaches its floor.
    struct Case {
        double ecpm;
        bool fills;
    };
    // With the floor at 2.0 a bid of 1.99 fails and 2.0 itself fills, so the comparison includes
    // the floor.
    for (Case c : {Case{1.99, false}, Case{2.0, true}, Case{5.0, true}}) {
        SCOPED_TRACE(c.ecpm);
        rec.Clear();
        // The 2.0 pass leaves a loaded ad behind; dropping it keeps the readiness check of the 5.0
        // pass from seeing the old one.
        net->Expire(AdFormat::Interstitial, "floor2");
        net->SetFloor("floor2", 2.0);
        net->Queue("floor2", AdLoadAnswer::Fill(c.ecpm));
        net->LoadInterstitial("floor2");
        Step();
        EXPECT_EQ(rec.Lines(), Lines{c.fills ? "interstitial.loaded floor2" : "interstitial.loadFailed floor2"});
        EXPECT_EQ(net->IsInterstitialReady("floor2"), c.fills);
    }
}

// With automatic start-up off, InitializeSdk alone does not complete it. The load and the banner
// are refused in call order, and both refusals arrive as ordinary loadFailed callbacks.
TEST_F(ScriptedNetwork, CallsBeforeStartUpFailAndStartUpCanBeHeldBack) {
    ScriptedAdNetwork net;
    adtest::AdRecorder rec(net);
    net.SetAutoInitialize(false);
    net.Queue("inter", AdLoadAnswer::Fill(1.0));
    net.LoadInterstitial("inter");
    net.CreateBanner("banner", AdBannerPosition::BottomCenter);
    net.InitializeSdk();
    Step(5);
    EXPECT_EQ(rec.Lines(), (Lines{"interstitial.loadFailed inter", "banner.loadFailed banner"}));
    EXPECT_EQ(rec.errors[0].message, "SDK is not initialized");
    EXPECT_EQ(net.QueuedAnswers("inter"), 1u) << "the refused load consumed no answer";
    net.TriggerInitialized();
    EXPECT_TRUE(net.IsInitialized());
    // No frame is stepped after the trigger, so the callback must have run inside the call.
    EXPECT_EQ(rec.Lines().back(), "initialized");
}

// Takes one unit through its states: loaded, shown, closed, shown again with nothing loaded, and
// at last left to expire. Readiness drops inside the show call itself, without waiting for the
// displayed callback.
TEST_F(ScriptedNetwork, ReadinessIsConsumedAtShowAndExpires) {
    auto net = Started();
    adtest::AdRecorder rec(*net);
    net->SetDefaultAnswer("inter", AdLoadAnswer::Fill(4.0));
    net->LoadInterstitial("inter");
    Step();
    ASSERT_TRUE(net->IsInterstitialReady("inter"));
    net->ShowInterstitial("inter", "Win");
    EXPECT_FALSE(net->IsInterstitialReady("inter")) << "one loaded ad, one show";
    Step();
    EXPECT_EQ(rec.Lines().back(), "interstitial.revenue inter");
    EXPECT_EQ(rec.infos.back().placement, "Win");
    ASSERT_TRUE(net->Close());
    Step();

    rec.Clear();
    net->ShowInterstitial("inter", "Lose");
    Step();
    ASSERT_EQ(rec.Lines(), Lines{"interstitial.displayFailed inter"});
    EXPECT_EQ(rec.errors[0].message, "Ad is not ready");
    EXPECT_EQ(rec.infos[0].placement, "Lose");

    // Expiry on the network's clock.
    net->SetExpiry("inter", 10.0);
    // The load is answered in one frame; 540 frames later the ad is still ready, and 60 more reach
    // the 10 s limit and drop it.
    net->LoadInterstitial("inter");
    Step();
    Seconds(9.0);
    EXPECT_TRUE(net->IsInterstitialReady("inter"));
    Seconds(1.0);
    EXPECT_FALSE(net->IsInterstitialReady("inter"));
    rec.Clear();
    net->ShowInterstitial("inter");
    Step();
    EXPECT_EQ(rec.Lines(), Lines{"interstitial.displayFailed inter"});
}

// The screen rules pair a countdown in seconds with whether the ad may be closed before it ends:
// 15 s and closable for rewarded, 5 s and locked for interstitials. The reward depends on the
// countdown having run out before the close.
TEST_F(ScriptedNetwork, DisplayThenHiddenAndTheRewardOnlyAfterTheCountdown) {
    auto net = Started();
    adtest::AdRecorder rec(*net);
    net->SetScreenRules(AdFormat::Rewarded, {15.0, true});
    net->SetScreenRules(AdFormat::Interstitial, {5.0, false});
    net->SetDefaultAnswer("rv", AdLoadAnswer::Fill(10.0));
    net->SetDefaultAnswer("inter", AdLoadAnswer::Fill(3.0));

    // Closed early: no reward.
    net->LoadRewardedAd("rv");
    Step();
    rec.Clear();
    net->ShowRewardedAd("rv", "WinCoin");
    EXPECT_EQ(net->CurrentAd(), nullptr) << "on screen from the displayed callback on";
    EXPECT_FALSE(net->Close());
    Step();
    ASSERT_NE(net->CurrentAd(), nullptr);
    EXPECT_EQ(net->CurrentAd()->format, AdFormat::Rewarded);
    EXPECT_EQ(net->CurrentAd()->placement, "WinCoin");
    EXPECT_TRUE(net->CurrentAd()->CanClose());
    // 840 of the 900 frames pass, leaving 1.0 s; the tolerance of 0.05 allows for three frames.
    // Closing now gives hidden but no reward line.
    Seconds(14.0);
    EXPECT_NEAR(net->CurrentAd()->SecondsLeft(), 1.0, 0.05);
    EXPECT_TRUE(net->Click());
    EXPECT_TRUE(net->Close());
    EXPECT_EQ(net->CurrentAd(), nullptr);
    Step();
    EXPECT_EQ(rec.Lines(),
              (Lines{"rewarded.displayed rv", "rewarded.revenue rv", "rewarded.clicked rv", "rewarded.hidden rv"}));

    // Watched to the end, with the game paused: the countdown runs on the wall clock.
    rec.Clear();
    net->LoadRewardedAd("rv");
    Step();
    net->ShowRewardedAd("rv", "revive");
    Step();
    // Scale 0 stops game time, yet 15 s of frames still finish the countdown. The reward line
    // comes before hidden, so a listener already knows the outcome when the ad closes.
    engine::Time::SetTimeScale(0.0f);
    Seconds(15.0);
    EXPECT_TRUE(net->CurrentAd()->CountdownDone());
    EXPECT_TRUE(net->Close());
    Step();
    EXPECT_EQ(rec.Lines(), (Lines{"rewarded.loaded rv", "rewarded.displayed rv", "rewarded.revenue rv",
                                  "rewarded.reward rv", "rewarded.hidden rv"}));
    engine::Time::SetTimeScale(1.0f);

    // An interstitial cannot be closed during its countdown; a second show while it is up fails.
    rec.Clear();
    net->LoadInterstitial("inter");
    // Both ads are loaded in advance, so only the interstitial on screen can make the rewarded
    // show fail.
    net->LoadRewardedAd("rv");
    Step();
    net->ShowInterstitial("inter", "Win");
    Step();
    net->ShowRewardedAd("rv", "Heart");
    EXPECT_FALSE(net->Close());
    Step();
    EXPECT_EQ(rec.Lines().back(), "rewarded.displayFailed rv");
    EXPECT_EQ(rec.errors.back().message, "Another ad is already showing");
    EXPECT_TRUE(net->IsRewardedAdReady("rv")) << "a refused show leaves the ad loaded";
    Seconds(5.0);
    EXPECT_TRUE(net->Close());
    Step();
    EXPECT_EQ(rec.Lines().back(), "interstitial.hidden inter");
}

TEST_F(ScriptedNetwork, ShowAnswersAndTriggers) {
    auto net = Started();
    adtest::AdRecorder rec(*net);
    net->SetDefaultAnswer("inter", AdLoadAnswer::Fill(2.0));
    // One answer is used per show: the first fails, the second says nothing, and the third finds
    // the queue empty and displays as usual. The silent show does not hold the screen, since the
    // third gets through.
    net->QueueShow("inter", AdShowAnswer::Fail("Display error", "network crashed"));
    net->QueueShow("inter", AdShowAnswer::Silent());
    for (int i = 0; i < 3; ++i) {
        net->LoadInterstitial("inter");
        Step();
        net->ShowInterstitial("inter", "p" + std::to_string(i));
        Step();
    }
    EXPECT_EQ(rec.Lines(),
              (Lines{"interstitial.loaded inter", "interstitial.displayFailed inter", "interstitial.loaded inter",
                     "interstitial.loaded inter", "interstitial.displayed inter", "interstitial.revenue inter"}));
    EXPECT_EQ(rec.errors[0].mediatedNetworkMessage, "network crashed");
    EXPECT_EQ(rec.infos[1].placement, "p0");

    // Triggers act at once, carry the last info of the unit, and hidden ends the ad on screen.
    rec.Clear();
    ASSERT_NE(net->CurrentAd(), nullptr);
    // No frame is stepped from here to the check, so every line must have been written inside its
    // Trigger call.
    net->TriggerClicked(AdFormat::Interstitial, "inter");
    net->TriggerHidden(AdFormat::Interstitial, "inter");
    EXPECT_EQ(net->CurrentAd(), nullptr);
    // A triggered load also makes the ad ready, and its bid of 7.0 becomes a revenue of 0.007 in
    // the unit's info.
    net->TriggerLoaded(AdFormat::Rewarded, "rv", 7.0);
    EXPECT_TRUE(net->IsRewardedAdReady("rv"));
    net->TriggerDisplayed(AdFormat::Rewarded, "rv");
    net->TriggerRevenuePaid(AdFormat::Rewarded, "rv");
    net->TriggerRewardReceived("rv");
    net->TriggerDisplayFailed(AdFormat::Rewarded, "rv", {"e", "n"});
    net->TriggerLoadFailed(AdFormat::Rewarded, "rv", {"e", "n"});
    net->TriggerLoaded(AdFormat::Banner, "b");
    net->TriggerLoadFailed(AdFormat::Banner, "b", {"e", ""});
    net->TriggerClicked(AdFormat::Banner, "b");
    net->TriggerBannerExpanded("b");
    net->TriggerBannerCollapsed("b");
    net->TriggerRevenuePaid(AdFormat::Banner, "b");
    EXPECT_EQ(rec.Lines(),
              (Lines{"interstitial.clicked inter", "interstitial.hidden inter", "rewarded.loaded rv",
                     "rewarded.displayed rv", "rewarded.revenue rv", "rewarded.reward rv", "rewarded.displayFailed rv",
                     "rewarded.loadFailed rv", "banner.loaded b", "banner.loadFailed b", "banner.clicked b",
                     "banner.expanded b", "banner.collapsed b", "banner.revenue b"}));
    EXPECT_EQ(rec.infos[0].placement, "p2");
    EXPECT_DOUBLE_EQ(rec.infos[2].revenue, 0.007);
}

// Handlers change the list while it is being raised. In the first raise a removes c and adds late,
// b throws, and d still runs, giving a, b, d. In the second, late runs once: the copy that a adds
// this time waits for a further raise.
TEST_F(ScriptedNetwork, MulticastRunsInOrderAndSurvivesChangesAndThrowingHandlers) {
    auto net = Started();
    Lines order;
    auto& loaded = net->Callbacks().interstitial.loaded;
    int c = 0;
    loaded.Add([&](const std::string&, const AdInfo&) {
        order.push_back("a");
        // The id is captured by reference because it is assigned further down, after this handler
        // was added. The second raise removes it again, which does not disturb the others.
        loaded.Remove(c);
        loaded.Add([&](const std::string&, const AdInfo&) { order.push_back("late"); });
    });
    loaded.Add([&](const std::string&, const AdInfo&) {
        order.push_back("b");
        throw std::runtime_error("broken listener");
    });
    c = loaded.Add([&](const std::string&, const AdInfo&) { order.push_back("c"); });
    loaded.Add([&](const std::string&, const AdInfo&) { order.push_back("d"); });
    // b throws once per raise and there are two raises, hence two faults.
    ExpectFaults(2);
    net->TriggerLoaded(AdFormat::Interstitial, "inter");
    EXPECT_EQ(order, (Lines{"a", "b", "d"})) << "removed during the raise: skipped; added: next time";
    order.clear();
    Step();
    net->TriggerLoaded(AdFormat::Interstitial, "inter");
    EXPECT_EQ(order, (Lines{"a", "b", "d", "late"}));
    EXPECT_EQ(Faults().size(), 2u);
}

// A banner starts loading when it is created, whether shown or hidden, and pays an impression only
// once it is both loaded and shown. Here it is created hidden with 1.0 s of latency, shown early,
// and pays right after its loaded callback.
TEST_F(ScriptedNetwork, BannerLifecycle) {
    auto net = Started();
    adtest::AdRecorder rec(*net);
    net->SetBannerHeight(168);
    net->Queue("banner", AdLoadAnswer::Fill(0.8, 1.0));
    net->CreateBanner("banner", AdBannerPosition::BottomCenter);
    net->SetBannerExtraParameter("banner", "adaptive_banner", "true");
    net->HideBanner("banner");
    // This pointer is read again after the banner is destroyed and re-created, so the network has
    // to keep the unit's state at the same address throughout.
    const AdBannerState* b = net->Banner("banner");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->status, AdBannerStatus::Hidden);
    EXPECT_EQ(b->position, AdBannerPosition::BottomCenter);
    EXPECT_EQ(b->height, 168);
    EXPECT_EQ(net->UnitExtraParameter(AdFormat::Banner, "banner", "adaptive_banner"), "true");
    EXPECT_EQ(net->ShownBanner(), nullptr);

    net->ShowBanner("banner");
    EXPECT_EQ(net->ShownBanner(), b);
    Step();
    EXPECT_TRUE(rec.entries.empty()) << "no impression before the banner has loaded";
    Seconds(1.0);
    EXPECT_EQ(rec.Lines(), (Lines{"banner.loaded banner", "banner.revenue banner"}));
    EXPECT_TRUE(b->loaded);
    EXPECT_TRUE(net->ClickBanner());
    // Hiding and showing a loaded banner counts as a new impression: a second revenue line without
    // a second loaded line.
    net->HideBanner("banner");
    net->ShowBanner("banner");
    Step();
    EXPECT_EQ(rec.Lines(), (Lines{"banner.loaded banner", "banner.revenue banner", "banner.clicked banner",
                                  "banner.revenue banner"}));

    // Destroyed stays destroyed, and an answer still in flight is dropped, until it is created again.
    rec.Clear();
    net->DestroyBanner("banner");
    {
        testsupport::LogCapture log;
        net->ShowBanner("banner");
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no banner 'banner'"));
    }
    EXPECT_EQ(b->status, AdBannerStatus::Destroyed);
    EXPECT_FALSE(net->ClickBanner());
    // The answer is due after 1.0 s, but the banner is destroyed in the same frame. Waiting 2.0 s
    // shows that the answer was dropped and not just late.
    net->Queue("banner", AdLoadAnswer::Fill(0.8, 1.0));
    net->CreateBanner("banner", AdBannerPosition::BottomCenter);
    net->DestroyBanner("banner");
    Seconds(2.0);
    EXPECT_TRUE(rec.entries.empty());
    net->Queue("banner", AdLoadAnswer::NoFill());
    net->CreateBanner("banner", AdBannerPosition::BottomCenter);
    EXPECT_EQ(b->status, AdBannerStatus::Created);
    // Status and loaded are separate: after a failed load the banner counts as shown, yet no
    // revenue line follows.
    net->ShowBanner("banner");
    Step();
    EXPECT_EQ(rec.Lines(), Lines{"banner.loadFailed banner"});
    EXPECT_EQ(b->status, AdBannerStatus::Shown);
    EXPECT_FALSE(b->loaded);
}

// The network is built here and not by Started, so the set-up calls made before InitializeSdk come
// first in the journal. Queries such as IsRewardedAdReady are entered too, and so are shows of
// units with nothing loaded.
TEST_F(ScriptedNetwork, JournalHoldsEveryCallWithItsArgumentsAndFrame) {
    ScriptedAdNetwork net;
    net.SetTestDeviceAdvertisingIds({"dev-1", "dev-2"});
    net.SetExtraParameter("disable_b2b_ad_unit_ids", "i0,i1,r0");
    net.InitializeSdk();
    Step();
    int64_t frame = engine::Time::FrameCount();
    net.SetRewardedAdExtraParameter("r0", "disable_auto_retries", "true");
    net.LoadRewardedAd("r0");
    net.IsRewardedAdReady("r0");
    net.ShowRewardedAd("r0", "revive");
    net.ShowInterstitial("i0");
    net.ShowMediationDebugger();
    Lines text;
    for (const auto& c : net.Journal())
        text.push_back(c.Text());
    // Arguments left out appear as empty text, hence the trailing separators. Commas within an
    // argument stay as they are, so args is the form to compare when the parts matter.
    EXPECT_EQ(text, (Lines{"SetTestDeviceAdvertisingIds(dev-1, dev-2)",
                           "SetExtraParameter(disable_b2b_ad_unit_ids, i0,i1,r0)", "InitializeSdk()",
                           "SetRewardedAdExtraParameter(r0, disable_auto_retries, true)", "LoadRewardedAd(r0)",
                           "IsRewardedAdReady(r0)", "ShowRewardedAd(r0, revive, )", "ShowInterstitial(i0, , )",
                           "ShowMediationDebugger()"}));
    EXPECT_EQ(net.Journal()[0].frame, frame - 1);
    EXPECT_EQ(net.Journal()[3].frame, frame);
    ASSERT_EQ(net.Calls("ShowRewardedAd").size(), 1u);
    EXPECT_EQ(net.Calls("ShowRewardedAd")[0].args, (Lines{"r0", "revive", ""}));
    EXPECT_EQ(net.CountOf("IsRewardedAdReady"), 1);

    EXPECT_EQ(net.TestDeviceAdvertisingIds(), (Lines{"dev-1", "dev-2"}));
    EXPECT_EQ(net.ExtraParameter("disable_b2b_ad_unit_ids"), "i0,i1,r0");
    EXPECT_EQ(net.ExtraParameter("adaptive_banner"), std::nullopt);
    EXPECT_EQ(net.UnitExtraParameter(AdFormat::Rewarded, "r0", "disable_auto_retries"), "true");
    // Unit parameters are kept per format as well as per unit id, so the rewarded r0 setting is
    // not found under Interstitial.
    EXPECT_EQ(net.UnitExtraParameter(AdFormat::Interstitial, "r0", "disable_auto_retries"), std::nullopt);
    EXPECT_TRUE(net.IsMediationDebuggerOpen());
    net.CloseMediationDebugger();
    EXPECT_FALSE(net.IsMediationDebuggerOpen());
    EXPECT_EQ(net.MediationDebuggerOpenCount(), 1);
    net.ClearJournal();
    EXPECT_TRUE(net.Journal().empty());
}

// The network is destroyed with an answer due in 1.0 s. Two seconds of frames must then neither
// reach the handler nor leave work waiting on the main-thread queue.
TEST_F(ScriptedNetwork, AnswersInFlightAreDroppedWithTheNetwork) {
    auto net = Started();
    net->Queue("inter", AdLoadAnswer::Fill(1.0, 1.0));
    bool heard = false;
    net->Callbacks().interstitial.loaded.Add([&](const std::string&, const AdInfo&) { heard = true; });
    net->LoadInterstitial("inter");
    net.reset();
    Seconds(2.0);
    EXPECT_FALSE(heard);
    EXPECT_EQ(MainThread::Pending(), 0u);
}

}  // namespace
