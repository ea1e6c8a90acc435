/*
 * Checks an ad network that works out its own answers from a profile: chance of a fill, latency,
 * bid, floor and display failure, per unit or by default. Each test parses a small JSON profile,
 * builds the network, lets Start wait out the start-up latency, then loads ads while stepping
 * frames. A seeded random stream makes the draws repeatable; the tests without one use fixed
 * values and a certain fill, so their results do not hang on chance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AdRecorder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/MainThread.h"
#include "platform/SimulatedAdNetwork.h"
#include "support/EngineFixture.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

class SimulatedNetwork : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MainThread::Install();
    }
    void TearDown() override {
        // A test may stop time; the scale goes back to 1 before the base fixture tears down, even
        // when the test ends early.
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    void Start(SimulatedAdNetwork& net) {
        net.InitializeSdk();
        // The extra 0.05 s is three frames past the start-up latency.
        Seconds(net.Profile().initLatency + 0.05);
        ASSERT_TRUE(net.IsInitialized());
    }

    static AdProfile Profile(const std::string& json) {
        auto p = AdProfile::Parse(json);
        EXPECT_TRUE(p.has_value());
        // A helper that returns a value cannot use ASSERT, so a bad profile is marked as a failure
        // and the default one lets the test go on.
        return p.value_or(AdProfile::Default());
    }
};

TEST_F(SimulatedNetwork, UnitsFillAnswerAndPayAsTheProfileSays) {
    // Units name only what differs and take the rest from default. A bid of 4 misses the floor of
    // 5 but clears 3, and broken fills, then fails when shown.
    AdProfile profile = Profile(R"({
        "initLatency": 0.2,
        "default": {"fill": 1, "latency": [1, 2], "ecpm": [2, 4], "network": "SimNet"},
        "units": {
            "empty": {"fill": 0},
            "floor5": {"ecpm": 4, "floor": 5},
            "floor3": {"ecpm": 4, "floor": 3},
            "broken": {"displayFailure": 1}
        }})");
    engine::RandomStream stream(7);
    SimulatedAdNetwork net(profile, &stream);
    adtest::AdRecorder rec(net);
    Start(net);
    rec.Clear();

    int64_t asked = engine::Time::FrameCount();
    for (const char* id : {"plain", "empty", "floor5", "floor3", "broken"})
        net.LoadInterstitial(id);
    Seconds(0.95);
    EXPECT_TRUE(rec.entries.empty()) << "nothing answers before the shortest latency";
    Seconds(1.1);
    // Latencies are drawn between 1 and 2 s, so the arrival order is not fixed. Sorting moves
    // entries alone, after which infos no longer match them by index.
    std::sort(rec.entries.begin(), rec.entries.end(), [](auto& a, auto& b) { return a.line < b.line; });
    EXPECT_EQ(rec.Lines(),
              (Lines{"interstitial.loadFailed empty", "interstitial.loadFailed floor5", "interstitial.loaded broken",
                     "interstitial.loaded floor3", "interstitial.loaded plain"}));
    for (const auto& e : rec.entries)
        EXPECT_GT(e.frame, asked + 55);
    for (const auto& info : rec.infos) {
        // Load failures carry an empty info. For the rest a bid of 2 to 4 per thousand gives 0.002
        // to 0.004.
        if (info.adUnitId.empty()) continue;
        EXPECT_EQ(info.networkName, "SimNet");
        EXPECT_GE(info.revenue, 0.002 - 1e-6);
        EXPECT_LE(info.revenue, 0.004 + 1e-6);
    }
    ASSERT_EQ(rec.errors.size(), 2u);
    for (const auto& e : rec.errors)
        EXPECT_EQ(e.message, "No Fill");
    EXPECT_TRUE(std::any_of(rec.errors.begin(), rec.errors.end(),
                            [](auto& e) { return e.mediatedNetworkMessage == "SimNet: no fill"; }));

    rec.Clear();
    net.ShowInterstitial("broken", "Win");
    Step();
    EXPECT_EQ(rec.Lines(), Lines{"interstitial.displayFailed broken"});
    EXPECT_FALSE(net.IsInterstitialReady("broken"));
}

TEST_F(SimulatedNetwork, TheSameSeedReplaysTheSameSession) {
    AdProfile profile = Profile(R"({"default": {"fill": 0.5, "latency": [0, 3], "ecpm": [0.1, 9]}})");
    auto run = [&] {
        // Frame numbers are part of the compared text, so the second run has to start from the
        // same count as the first, with a fresh stream of the same seed.
        engine::Runtime::Reset();
        engine::RandomStream stream(42);
        SimulatedAdNetwork net(profile, &stream);
        adtest::AdRecorder rec(net);
        Start(net);
        for (int i = 0; i < 6; ++i)
            net.LoadRewardedAd("rv" + std::to_string(i));
        Seconds(3.1);
        std::vector<std::string> out;
        for (size_t i = 0; i < rec.entries.size(); ++i)
            out.push_back(rec.entries[i].line + "@" + std::to_string(rec.entries[i].frame) + "$" +
                          std::to_string(rec.infos[i].revenue));
        return out;
    };
    auto first = run();
    EXPECT_EQ(first.size(), 7u) << "start-up and six answers";
    EXPECT_EQ(run(), first);
}

TEST_F(SimulatedNetwork, LatencyRunsOnTheWallClockWhileThePauseStopsGameTime) {
    for (AdClock clock : {AdClock::Wall, AdClock::Game}) {
        SCOPED_TRACE(clock == AdClock::Wall ? "wall" : "game");
        AdProfile profile = Profile(R"({"default": {"fill": 1, "latency": 1, "ecpm": 1}})");
        profile.clock = clock;
        SimulatedAdNetwork net(profile);
        adtest::AdRecorder rec(net);
        Start(net);
        engine::Time::SetTimeScale(0.0f);
        net.LoadInterstitial("inter");
        Seconds(5.0);
        // After 5 s of stopped time the 1 s latency has passed on the wall clock but not on the
        // game clock, which needs the 1.1 s at normal speed below.
        EXPECT_EQ(net.IsInterstitialReady("inter"), clock == AdClock::Wall);
        engine::Time::SetTimeScale(1.0f);
        Seconds(1.1);
        EXPECT_TRUE(net.IsInterstitialReady("inter"));
    }
}

TEST_F(SimulatedNetwork, TheTestAdsCountDownForTheWindow) {
    AdProfile profile = Profile(R"({"default": {"fill": 1, "latency": 0, "ecpm": 3}})");
    SimulatedAdNetwork net(profile);
    adtest::AdRecorder rec(net);
    Start(net);
    net.LoadInterstitial("inter");
    net.LoadRewardedAd("rv");
    Step();

    net.ShowInterstitial("inter", "Win");
    Step();
    const AdShowing* ad = net.CurrentAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->adUnitId, "inter");
    EXPECT_EQ(ad->placement, "Win");
    // A tolerance of 0.02 s is a little over one frame.
    EXPECT_NEAR(ad->SecondsLeft(), 5.0, 0.02);
    EXPECT_FALSE(ad->CanClose()) << "an interstitial's close button waits for the countdown";
    EXPECT_FALSE(net.Close());
    Seconds(5.0);
    EXPECT_TRUE(net.CurrentAd()->CanClose());
    EXPECT_TRUE(net.Close());
    Step();

    rec.Clear();
    net.ShowRewardedAd("rv", "WinCoin");
    Step();
    ASSERT_NE(net.CurrentAd(), nullptr);
    EXPECT_NEAR(net.CurrentAd()->SecondsLeft(), 15.0, 0.02);
    EXPECT_TRUE(net.CurrentAd()->CanClose()) << "a rewarded ad can be left early, unpaid";
    // Half a second of the 15 is left, so the close gives hidden with no reward line, while the
    // impression is still paid: 3 per thousand, or 0.003.
    Seconds(14.5);
    EXPECT_TRUE(net.Close());
    Step();
    EXPECT_EQ(rec.Lines(), (Lines{"rewarded.displayed rv", "rewarded.revenue rv", "rewarded.hidden rv"}));
    EXPECT_DOUBLE_EQ(rec.infos[1].revenue, 0.003);
    EXPECT_EQ(rec.infos[1].placement, "WinCoin");
}

}  // namespace
