/*
 * Drives the VexaAdjust component against an in-memory attribution sink and checks which records
 * reach it. SetUp declares the settings, overrides the two tokens and installs the sink before a
 * test creates the component, because the start record has to land in that sink. Tests of later
 * events clear the start record first, then look at what the tracking calls added. Settings and
 * sink are reached through static calls and outlive a test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VexaFixture.h"
#include "engine/GameObject.h"
#include "platform/Attribution.h"
#include "platform/Settings.h"
#include "vexa/adjust/VexaAdjust.h"

using namespace Vexa;

namespace {

struct Cheater : IAntiCheat {
    bool IsCheater() override { return true; }
};

class AttributionWrapper : public vexatest::VexaFixture {
public:
    void SetUp() override {
        VexaFixture::SetUp();
        platform::Settings::ResetForTests();
        AdjustConfig::DeclareSettings();
        platform::Settings::Override(AdjustConfig::APP_TOKEN_ANDROID_SETTING, "secret-app-tok");
        platform::Settings::Override(AdjustConfig::IAP_TOKEN_ANDROID_SETTING, "iap123");
        platform::Attribution::Set(sink);
    }
    void TearDown() override {
        platform::Attribution::Set(nullptr);
        platform::Settings::ResetForTests();
        VexaFixture::TearDown();
    }
    VexaAdjust* Create() {
        auto* adjust = engine::GameObject::Create("VexaAdjust")->AddComponent<VexaAdjust>();
        Step(1);
        return adjust;
    }
    std::shared_ptr<platform::MemoryAttribution> sink = std::make_shared<platform::MemoryAttribution>();
};

TEST_F(AttributionWrapper, StartsOnceInProductionWithoutLoggingTheToken) {
    auto* adjust = Create();
    // Further frames must not add a second start record.
    Step(3);
    ASSERT_EQ(sink->Records().size(), 1u);
    const auto& start = sink->Records()[0];
    EXPECT_EQ(start.kind, platform::AttributionRecord::Kind::Start);
    EXPECT_EQ(start.environment, platform::AttributionEnvironment::Production);
    EXPECT_TRUE(start.hasAppToken);
    EXPECT_EQ(IAdjustTracking::Global(), adjust);
    EXPECT_EQ(CountLines("[Adjust] Attribution service started"), 1);
    for (const auto& t : Texts())
        EXPECT_EQ(t.find("secret-app-tok"), std::string::npos) << t;
    EXPECT_TRUE(platform::Settings::IsSecret(AdjustConfig::APP_TOKEN_ANDROID_SETTING));
}

TEST_F(AttributionWrapper, DefaultsArePlaceholders) {
    // Drops the overrides made in SetUp, so the values read are the defaults.
    platform::Settings::ResetForTests();
    const auto config = AdjustConfig::FromSettings();
    EXPECT_EQ(config.AppToken(), AdjustConfig::APP_TOKEN_PLACEHOLDER);
    EXPECT_EQ(config.IapToken(), AdjustConfig::IAP_TOKEN_PLACEHOLDER);
}

TEST_F(AttributionWrapper, APurchaseIsReportedWithItsShareAndStoreToken) {
    auto* adjust = Create();
    sink->Clear();
    AdjustPurchase p;
    p.localizedPrice = 10.0;
    p.isoCurrencyCode = "EUR";
    p.productId = "coin_pack_1";
    p.transactionId = "T1";
    // The token sits three JSON levels deep: Payload is a string of JSON, its json field is again
    // a string of JSON, and purchaseToken is in that one.
    p.receipt = R"({"Payload":"{\"json\":\"{\\\"purchaseToken\\\":\\\"ptok\\\"}\"}"})";
    adjust->TrackEventIap(p);
    ASSERT_EQ(sink->Records().size(), 1u);
    const auto& e = sink->Records()[0].event;
    EXPECT_EQ(e.token, "iap123");
    ASSERT_TRUE(e.revenue);
    // The factor is the float 0.65 widened to double, which is slightly under 0.65. Writing a
    // double 0.65 here would miss the narrow tolerance of the comparison.
    EXPECT_DOUBLE_EQ(*e.revenue, 10.0 * static_cast<double>(0.65f));
    EXPECT_EQ(e.currency, "EUR");
    EXPECT_EQ(e.productId, "coin_pack_1");
    EXPECT_EQ(e.purchaseToken, "ptok");
    EXPECT_EQ(e.callbackParameters.size(), 2u);
    EXPECT_EQ(e.callbackParameters[0], (std::pair<std::string, std::string>{"tax_included", "TRUE"}));
    EXPECT_EQ(e.callbackParameters[1], (std::pair<std::string, std::string>{"tax_amount", "0.65"}));
}

TEST_F(AttributionWrapper, PurchaseTokenLevelsThatAreMissingGiveEmptyText) {
    // The texts break at different levels: no JSON at all, no json field, an array where an object
    // belongs, and a Payload that is a number.
    for (const char* receipt :
         {"", "not json", R"({"Payload":"{}"})", R"({"Payload":"{\"json\":\"[]\"}"})", R"({"Payload":5})"}) {
        SCOPED_TRACE(receipt);
        EXPECT_EQ(VexaAdjust::PurchaseToken(receipt), "");
    }
}

TEST_F(AttributionWrapper, ACheaterSendsNothing) {
    auto* adjust = Create();
    sink->Clear();
    // Registered after Create and Clear, so the start record is out of the way and the empty sink
    // speaks for the three calls alone.
    IAntiCheat::Register(std::make_shared<Cheater>());
    adjust->TrackEvent("abc123");
    adjust->TrackAdRevenue({});
    adjust->TrackEventIap({});
    EXPECT_TRUE(sink->Records().empty());
}

}  // namespace
