// The hook facades: their defaults while nothing is registered, forwarding once
// something is, the remote-configuration wait and the validators.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "VexaFixture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "vexa/core/AdsTestDevicesProvider.h"
#include "vexa/core/HookFacades.h"
#include "vexa/core/HookInterfaces.h"
#include "vexa/core/RemoteConfigUtility.h"
#include "vexa/core/TrackingScript.h"
#include "vexa/core/Validators.h"
#include "vexa/core/VexaGo.h"

namespace {

using namespace Vexa;

// Knows one key and hands back the caller's default for the others. The answer does not depend on
// fetched, which only steers the wait tests.
class FakeRemoteConfig : public IRemoteConfig {
public:
    bool fetched = false;
    bool IsDataFetched() override { return fetched; }
    std::string GetRemoteConfigData(const std::string& key, const std::string& def) override {
        return key == "known" ? "remote" : def;
    }
};

class FakeTracker : public IFirebaseTracking {
public:
    using IFirebaseTracking::LogEvent;
    std::vector<std::string> events;
    std::vector<std::string> properties;
    // Records the name and the number of parameters, as in "ad_track/1". Overriding this overload
    // would hide the base's other LogEvent overloads, which the using declaration above brings
    // back.
    void LogEvent(const std::string& name, const platform::AnalyticsParameters& params) override {
        events.push_back(name + "/" + std::to_string(params.size()));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.push_back(name + "=" + value);
    }
};

// Has exactly one parameter, which is where the "/1" in the expected events comes from.
class AdTrack : public TrackingScriptBase {
public:
    std::string EventName() const override { return "ad_track"; }
    platform::AnalyticsParameters Parameters() const override { return {{"format", std::string("banner")}}; }
};

// Each answer is the opposite of what the facade gives with nothing registered, so a facade that
// failed to forward would be noticed.
struct Flags : IAntiCheat, IRemoveAdsStatus, IAdInterstitialLoadPermission, ITestEnvironment {
    bool IsCheater() override { return true; }
    bool IsRemoveAds() override { return true; }
    bool CanLoad() override { return false; }
    bool IsTestEnvironment() override { return true; }
};
// Kept apart from Flags, where a single CanLoad would override the function of both permission
// interfaces at once.
struct DenyRewarded : IAdRewardedLoadPermission {
    bool CanLoad() override { return false; }
};

class HookFacades : public vexatest::VexaFixture {};

TEST_F(HookFacades, WithNothingRegisteredEachFacadeGivesItsDefault) {
    EXPECT_FALSE(RemoteConfigUtility::Exist());
    EXPECT_FALSE(AntiCheat::IsCheater());
    EXPECT_FALSE(RemoveAdsStatus::IsRemoveAds());
    EXPECT_TRUE(AdLoadPermission::CanLoadInterstitial());
    EXPECT_TRUE(AdLoadPermission::CanLoadRewarded());
    EXPECT_FALSE(TestEnvironment::IsTestEnvironment());
    // front() is evaluated only when the expectation fails, and then lines is not empty.
    EXPECT_TRUE(lines.empty()) << "these defaults are silent: " << lines.front().text;

    // Unlike the flags above, reading a value without a reader logs. The caller's default comes
    // back, or an empty string when none was given, with one line per call.
    EXPECT_EQ(RemoteConfigUtility::GetRemoteConfigData("known", "fallback"), "fallback");
    EXPECT_EQ(RemoteConfigUtility::GetRemoteConfigData("known"), "");
    EXPECT_EQ(CountLines(RemoteConfigUtility::NOT_EXIST_MESSAGE), 2);

    // Three lines from three calls: this Exist() logs when the tracker is absent, whereas
    // RemoteConfigUtility::Exist() above stayed silent.
    EXPECT_FALSE(FirebaseTrackingUtility::Exist());
    FirebaseTrackingUtility::LogEvent(AdTrack{});
    FirebaseTrackingUtility::SetUserProperty("ad_provider", "max_default");
    EXPECT_EQ(CountLines("FirebaseTracking is not initialized"), 3);

    EXPECT_TRUE(AdsTestDevicesProvider::TestDevices().empty());
    EXPECT_EQ(CountLines("Failed to get instance of AdsTestDevicesProvider"), 1);

    // "is null!" is the wording used when a missing service is fetched without checking first, as
    // Track() does in a later test. The facades must not cause it.
    for (auto& l : lines)
        EXPECT_EQ(l.text.find("is null!"), std::string::npos) << l.text;
}

TEST_F(HookFacades, RegisteredServicesAnswerThroughTheFacades) {
    auto flags = std::make_shared<Flags>();
    // The four casts share ownership of one Flags object, and the interface named in
    // IGlobalService picks the slot it is registered under.
    IGlobalService<IAntiCheat>::Register(std::static_pointer_cast<IAntiCheat>(flags));
    IGlobalService<IRemoveAdsStatus>::Register(std::static_pointer_cast<IRemoveAdsStatus>(flags));
    IGlobalService<IAdInterstitialLoadPermission>::Register(
        std::static_pointer_cast<IAdInterstitialLoadPermission>(flags));
    IGlobalService<ITestEnvironment>::Register(std::static_pointer_cast<ITestEnvironment>(flags));
    IGlobalService<IAdRewardedLoadPermission>::Register(std::make_shared<DenyRewarded>());
    auto remote = std::make_shared<FakeRemoteConfig>();
    IGlobalService<IRemoteConfig>::Register(remote);
    auto tracker = std::make_shared<FakeTracker>();
    IGlobalService<IFirebaseTracking>::Register(tracker);
    WriteAsset("settings/AdsTestDevicesProvider.json", R"({"testDevices": ["a1", "b2"]})");

    EXPECT_TRUE(AntiCheat::IsCheater());
    EXPECT_TRUE(RemoveAdsStatus::IsRemoveAds());
    EXPECT_FALSE(AdLoadPermission::CanLoadInterstitial());
    EXPECT_FALSE(AdLoadPermission::CanLoadRewarded());
    EXPECT_TRUE(TestEnvironment::IsTestEnvironment());
    EXPECT_EQ(RemoteConfigUtility::GetRemoteConfigData("known", "fallback"), "remote");
    // The reader is asked here too; the fake does not know "other" and returns the default it was
    // handed.
    EXPECT_EQ(RemoteConfigUtility::GetRemoteConfigData("other", "fallback"), "fallback");
    FirebaseTrackingUtility::LogEvent(AdTrack{});
    FirebaseTrackingUtility::SetUserProperty("ad_provider", "max_default");
    EXPECT_EQ(tracker->events, std::vector<std::string>{"ad_track/1"});
    EXPECT_EQ(tracker->properties, std::vector<std::string>{"ad_provider=max_default"});
    EXPECT_EQ(AdsTestDevicesProvider::TestDevices(), (std::vector<std::string>{"a1", "b2"}));
    EXPECT_TRUE(lines.empty()) << lines.front().text;
}

TEST_F(HookFacades, ATrackingRecordIsDroppedWithALineWhenNoTrackerIsRegistered) {
    // Track() does not go through the facade's check, so the missing tracker shows up as the "is
    // null!" line and not as "FirebaseTracking is not initialized". Either way the record is lost
    // and not kept for a later tracker.
    AdTrack{}.Track();
    EXPECT_EQ(CountLines("IFirebaseTracking is null!"), 1);

    auto tracker = std::make_shared<FakeTracker>();
    IGlobalService<IFirebaseTracking>::Register(tracker);
    AdTrack{}.Track();
    EXPECT_EQ(tracker->events, std::vector<std::string>{"ad_track/1"});
}

// The wait runs on the SDK root, on the stepped clock.
class WaitForRemoteConfig : public HookFacades {
protected:
    // Starts the wait and runs it up to its first suspension before returning, so a wait with
    // nothing to wait for is already over when the handle comes back.
    engine::RoutineHandle Start() {
        return VexaGo::Instance()->StartCoroutine(RemoteConfigUtility::WaitForRemoteConfig());
    }
    bool Running(engine::RoutineHandle h) { return engine::Runtime::Get().IsRoutineRunning(h); }
};

TEST_F(WaitForRemoteConfig, WithoutAReaderItLogsAndEndsAtOnce) {
    auto h = Start();
    // No frame has been stepped yet, so the wait must have ended inside Start().
    EXPECT_FALSE(Running(h));
    EXPECT_EQ(CountLines(RemoteConfigUtility::NOT_EXIST_MESSAGE), 1);
}

TEST_F(WaitForRemoteConfig, WithDataAlreadyFetchedItEndsInTheSameFrame) {
    auto remote = std::make_shared<FakeRemoteConfig>();
    remote->fetched = true;
    IGlobalService<IRemoteConfig>::Register(remote);
    EXPECT_FALSE(Running(Start()));
    EXPECT_TRUE(lines.empty());
}

TEST_F(WaitForRemoteConfig, ItEndsAtTheFirstCheckAfterTheFetch) {
    auto remote = std::make_shared<FakeRemoteConfig>();
    IGlobalService<IRemoteConfig>::Register(remote);
    auto h = Start();
    // Steps of the default length, 60 to a second, so 180 of them make 3 s.
    Step(60 * 3);  // 3 s
    remote->fetched = true;
    // Setting the flag does not wake the wait; it goes on until its next check.
    EXPECT_TRUE(Running(h));
    // One more second is enough to reach that check, as the checks are one second apart.
    Step(60);
    EXPECT_FALSE(Running(h));
    EXPECT_EQ(CountLines("RemoteConfig data fetch timeout."), 0);
}

TEST_F(WaitForRemoteConfig, AReaderThatNeverFetchesTimesOutAfterTwentySeconds) {
    IGlobalService<IRemoteConfig>::Register(std::make_shared<FakeRemoteConfig>());
    auto h = Start();
    // Twenty frames of one second each. The deadline itself still counts as waiting: 20 s is not
    // past 20 s, while the check at 21 s is, and that one logs the timeout and ends the wait.
    Step(20, 1.0);  // checks at 1 s ... 20 s: not yet past the deadline
    EXPECT_TRUE(Running(h));
    EXPECT_EQ(CountLines("RemoteConfig data fetch timeout."), 0);
    Step(1, 1.0);
    EXPECT_FALSE(Running(h));
    EXPECT_EQ(CountLines("RemoteConfig data fetch timeout."), 1);
}

TEST_F(HookFacades, ValidatorsAreNamedAfterWhatTheyTestAndCheckTheRegistry) {
    struct Row {
        const char* name;
        EValidatorLevel level;
    };
    // The order is part of what is tested, since the loop compares by index. A validator added to
    // CreateAllValidators() needs a row at the same position here.
    const Row expected[] = {
        {"IAdInterstitialLoadPermission", EValidatorLevel::Warning},
        {"IAdRewardedLoadPermission", EValidatorLevel::Warning},
        {"IAdService", EValidatorLevel::Error},
        {"IRemoveAdsStatus", EValidatorLevel::Warning},
        {"IAdmobBiddingIdsProvider", EValidatorLevel::Error},
        {"IAntiCheat", EValidatorLevel::Warning},
        {"IFirebaseTracking", EValidatorLevel::Error},
        {"IRemoteConfig", EValidatorLevel::Error},
        {"VexaSetting", EValidatorLevel::Error},
    };
    auto validators = CreateAllValidators();
    // Has to stop the test on a mismatch, or the loop could read past the end of expected.
    ASSERT_EQ(validators.size(), std::size(expected));
    for (size_t i = 0; i < validators.size(); ++i) {
        EXPECT_EQ(validators[i]->Name(), expected[i].name);
        EXPECT_EQ(validators[i]->Level(), expected[i].level) << expected[i].name;
        // Nothing is registered and no settings asset is written yet, so even the Warning ones are
        // invalid; the level says how serious that is and does not change the result.
        EXPECT_FALSE(validators[i]->IsValid()) << expected[i].name;
    }

    // Makes two of the nine checks pass, one through the registry and one through an asset. The
    // anti-cheat check stays invalid, so one registration does not satisfy another interface.
    IGlobalService<IRemoteConfig>::Register(std::make_shared<FakeRemoteConfig>());
    WriteAsset("settings/VexaSetting.json", R"({"logLevel": 2})");
    EXPECT_TRUE(RemoteConfigValidator{}.IsValid());
    EXPECT_TRUE(VexaSettingValidator{}.IsValid());
    EXPECT_FALSE(AntiCheatValidator{}.IsValid());
}

}  // namespace
