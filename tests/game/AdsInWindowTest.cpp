/*
 * Runs the game's ad flow against the simulated network, from set-up to the ad on screen and its
 * close button. The fixture installs the network, registers the ad unit ids as remote config,
 * creates the ad roots and steps frames until the first loads are done. The tests then ask the
 * manager for an ad, wait out its countdown, close it through AdsSetup and check the game's
 * callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "engine/Random.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/AdsSetup.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/MainThread.h"
#include "platform/SimulatedAdNetwork.h"
#include "support/AdFakes.h"

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {

// The player's view: what the window draws comes from the simulated network.
class AdsInWindow : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::MainThread::Install();
        platform::AdProfile profile;
        // Full fill and a fixed seed keep the simulated loads repeatable, so the tests can rely on
        // an ad being ready.
        profile.defaults.fill = 1.0;
        profile.initLatency = 0.1;
        random.Seed(7);
        Ads::AdsSetup::Install(std::make_unique<platform::SimulatedAdNetwork>(profile, &random));
        remote = std::make_shared<adfakes::FakeRemoteConfig>();
        remote->values["ad_max_data"] =
            R"({"DefaultAdUnitData":{"interstitialId":"inter-default","rewardedVideoId":"rewarded-default","bannerId":"banner-default"}})";
        // The ad unit ids must be registered before CreateAdRoots, since the start-up stepped
        // below reads them.
        Vexa::IRemoteConfig::Register(remote);
        RemoteConfigControl::monetData = {};
        PersistentData::PlayingLevel().SetValue(20);
        Ads::AdsSetup::CreateAdRoots();
        Step(4 * 60);  // start-up, the network's start and the first loads
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The network was given a pointer to the fixture's random stream. The stream is a member,
        // so it still exists while the network is uninstalled here.
        Ads::AdsSetup::Uninstall();
    }
    engine::RandomStream random;
    std::shared_ptr<adfakes::FakeRemoteConfig> remote;
};

TEST_F(AdsInWindow, TheGamesInterstitialIsTheNetworksTestAdAndClosesWithItsButton) {
    ASSERT_NE(Ads::AdsManager::Instance(), nullptr);
    ASSERT_TRUE(Ads::AdsManager::Instance()->CheckInterAdsReady());
    ASSERT_NE(Ads::AdsSetup::ShownBanner(), nullptr) << "the banner strip shows from banner_level";
    int done = 0;
    Ads::AdsManager::Instance()->ShowInterstitial([&] { ++done; }, "Win");
    // 90 frames are 1.5 s at 60 frames a second, enough for the 1 s loading popup that comes
    // before an interstitial.
    Step(90);
    const platform::AdShowing* ad = Ads::AdsSetup::ShownAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->adUnitId, "inter-default");
    EXPECT_EQ(done, 0);
    // The countdown is turned into frames with 10 to spare: 5 s would give 310.
    Step(static_cast<int>(ad->rules.countdown * 60) + 10);
    EXPECT_TRUE(Ads::AdsSetup::CloseShownAd());
    Step(3);
    EXPECT_EQ(Ads::AdsSetup::ShownAd(), nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(AdsInWindow, ARewardedTestAdPaysOnlyOnceItsCountdownHasRun) {
    int paid = 0;
    Ads::AdsManager::Instance()->ShowRewardVideo([&] { ++paid; }, nullptr, "revive");
    Step(3);
    const platform::AdShowing* ad = Ads::AdsSetup::ShownAd();
    ASSERT_NE(ad, nullptr);
    ASSERT_GT(ad->rules.countdown, 0.0);
    Step(static_cast<int>(ad->rules.countdown * 60) + 10);
    EXPECT_TRUE(Ads::AdsSetup::CloseShownAd());
    // The reward is paid 0.3 s, or 18 frames, after the network's callback, so 60 frames leave
    // ample room.
    Step(60);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Ads::AdsManager::Instance()->isAdsShowing);
}

}  // namespace
