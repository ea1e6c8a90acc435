// The booster offer: when a level offers it, its 30 s / 5 s rhythm, and taking
// it for a rewarded video on the scripted ad network (pressed through its
// pointer handler), which flies the booster to its button and grants it.
#include <gtest/gtest.h>

#include <memory>

#include "PlayFixture.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "game/Ads/AdsManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIButtonBoosterOffer.h"
#include "game/nUI/UIIngame.h"
#include "platform/Device.h"
#include "support/AdFakes.h"
#include "vexa/advertisement/max/AdServiceBase.h"

using namespace gametest;
using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;
using nGame::nLevel::LevelDef;
using nGame::nRemoteConfig::RemoteConfigControl;
using nUI::UIButtonBoosterOffer;

namespace {

// StartAds() hands this out as the remote value ad_max_data. The unit id "rv" in it is the one the
// video test loads, rewards and expects to see shown.
constexpr const char* AD_DATA =
    R"({"DefaultAdUnitData":{"interstitialId":"inter","rewardedVideoId":"rv","bannerId":"banner"}})";

class BoosterOffer : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // A fixed seed keeps random choices the same from run to run.
        engine::Random::InitState(3);
        saved = nGame::nConfig::GameAllConfig::Instance();
        nGame::nConfig::GameAllConfig config;
        // At PlayingLevel 9 the drill's 6 is reached and the magnet's 11 is not, so the drill is
        // the only booster there is to offer.
        for (auto [type, unlock] : {std::pair{TypeBooster::Drill, 6}, {TypeBooster::Magnet, 11}}) {
            nGame::nConfig::BoosterConfig b;
            b.type = type;
            b.levelUnlock = unlock;
            b.group = nGame::nConfig::BoosterGroup::Ingame;
            config.boosters.push_back(b);
        }
        nGame::nConfig::GameAllConfig::SetInstance(config);
        RemoteConfigControl::monetData = {};
        PersistentData::PlayingLevel().SetValue(9);
        LevelDef def;
        def.boxes = {Box(5, {0})};
        def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, 5), Sc(2, 1, 0, 5)})}});
        Place(def);
        auto* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
        // Only the drill's button is put on the HUD; it is where the offered booster flies to.
        Hud()->btnBoosterHole = nUI::UIButtonBooster::Create(canvas->GetGameObject(), TypeBooster::Drill);
        offer = UIButtonBoosterOffer::Create(canvas->GetGameObject());
        Step();
    }
    void TearDown() override {
        nGame::nConfig::GameAllConfig::SetInstance(saved);
        RemoteConfigControl::monetData = {};
        platform::Device::ResetForTests();
        PlayFixture::TearDown();
        // The fake network is released last, so it is still there while the base fixture takes the
        // game down.
        scope.reset();
    }
    void StartAds() {
        // The order matters: the fake network and the remote values must be in place before the ad
        // service is created, and the step lets both components start before Init() is called.
        scope = std::make_unique<adfakes::NetworkScope>();
        platform::Device::ResetForTests();
        remote = std::make_shared<adfakes::FakeRemoteConfig>();
        remote->values["ad_max_data"] = AD_DATA;
        Vexa::IRemoteConfig::Register(remote);
        service = engine::GameObject::Create("AdService")->AddComponent<Vexa::Advertisement::Max::VexaAd_MaxMaster>();
        ads = engine::GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>();
        Step();
        ads->Init();
        Step(3);
    }
    void Press() {
        engine::PointerEventData e;
        offer->OnPointerClick(e);
        // Two steps are enough for the press to take effect, and short enough to look at the ad or
        // the toast right after it.
        Step(2);
    }
    float X() const { return offer->GetTransform()->LocalPosition().x; }
    // No ad on screen gives an empty string, so a comparison with a unit id simply fails.
    std::string ShownUnit() { return scope->network.CurrentAd() ? scope->network.CurrentAd()->adUnitId : ""; }

    nGame::nConfig::GameAllConfig saved;
    UIButtonBoosterOffer* offer = nullptr;
    std::unique_ptr<adfakes::NetworkScope> scope;
    std::shared_ptr<adfakes::FakeRemoteConfig> remote;
    Vexa::Advertisement::Max::VexaAd_MaxMaster* service = nullptr;
    Ads::AdsManager* ads = nullptr;
};

TEST_F(BoosterOffer, GatesByLevelDailyCountAndTheLevelItWasTakenOn) {
    struct Case {
        int playing, daily, takenOn, lvGate;
        bool runs;
    };
    // The columns are PlayingLevel counted from zero, the offers taken today, the level of the
    // last one taken (-1 for none) and the first level with offers. So 4 is level 5 and passes a
    // gate of 5, while 3 does not.
    const Case cases[] = {
        {4, 0, -1, 5, true},      // level 5 with the first offer level 5
        {3, 0, -1, 5, false},     // level 4
        {9, 9999, -1, 5, false},  // today's offers used up
        {11, 0, 11, 5, false},    // taken on this level already (a retry)
        {12, 0, 11, 5, true},     // the next level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        PersistentData::PlayingLevel().SetValue(c.playing);
        PersistentData::CountRewardBoosterOfferDaily().SetValue(c.daily);
        PersistentData::CurrentBoosterOfferLevel().SetValue(c.takenOn);
        RemoteConfigControl::monetData.reward_ingamebooster_lv = c.lvGate;
        // Each case gets a fresh offer beside the fixture's own, so nothing carries over from the
        // case before. The step after Destroy() lets the removal finish.
        auto* o = UIButtonBoosterOffer::Create(offer->GetGameObject()->GetTransform()->Parent()->GetGameObject());
        Step();
        o->SetBoosterOffer();
        EXPECT_EQ(o->IsRunning(), c.runs);
        engine::Destroy(o->GetGameObject());
        Step();
    }
}

TEST_F(BoosterOffer, SlidesInEveryThirtySecondsForFiveWithAnUnlockedBooster) {
    EXPECT_FLOAT_EQ(X(), UIButtonBoosterOffer::HIDDEN_X);
    offer->SetBoosterOffer();
    // The checks fall at 29.9 s (hidden), 30.6 s (in), 36.1 s (out) and 65.6 s (in again). The
    // last one fits a new wait of 30 s that begins after the five seconds on show.
    Seconds(29.9);
    EXPECT_FLOAT_EQ(X(), UIButtonBoosterOffer::HIDDEN_X);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(X(), UIButtonBoosterOffer::SHOWN_X);
    EXPECT_EQ(offer->typeBooster, TypeBooster::Drill) << "the magnet unlocks only on level 11";
    EXPECT_EQ(offer->typeBoosters, std::vector<TypeBooster>{TypeBooster::Drill});
    Seconds(5.5);
    EXPECT_FLOAT_EQ(X(), UIButtonBoosterOffer::HIDDEN_X);
    Seconds(29.5);
    EXPECT_FLOAT_EQ(X(), UIButtonBoosterOffer::SHOWN_X) << "and again";
}

TEST_F(BoosterOffer, NothingUnlockedIsNothingToOffer) {
    // PlayingLevel 5 lies below both configured unlock values, 6 and 11. The 31 s go past the
    // first moment an offer would slide in.
    PersistentData::PlayingLevel().SetValue(5);
    auto* o = UIButtonBoosterOffer::Create(offer->GetGameObject()->GetTransform()->Parent()->GetGameObject());
    Step();
    o->SetBoosterOffer();
    Seconds(31);
    EXPECT_FALSE(o->IsRunning());
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalPosition().x, UIButtonBoosterOffer::HIDDEN_X);
}

TEST_F(BoosterOffer, TakingItForAVideoFliesTheBoosterToItsButtonAndGrantsIt) {
    StartAds();
    offer->SetBoosterOffer();
    // At 31 s the offer is in its five seconds on screen, so the press falls on a visible button.
    Seconds(31);
    // No video: nothing granted and the offer goes on.
    Press();
    EXPECT_EQ(platform::Device::Toasts().back(), "No ads available");
    EXPECT_FALSE(offer->isGetOffer);

    scope->network.TriggerLoaded(platform::AdFormat::Rewarded, "rv");
    Seconds(0.3);
    Press();
    ASSERT_EQ(ShownUnit(), "rv");
    // The reward is reported while the video is still up; the offer counts as taken in the checks
    // after Close().
    scope->network.TriggerRewardReceived("rv");
    Seconds(0.4);
    scope->network.Close();
    EXPECT_TRUE(offer->isGetOffer);
    // The daily count and the level are saved as soon as the offer is taken, before the booster
    // lands. The saved level is what keeps a retry of this level from offering again.
    EXPECT_EQ(PersistentData::CountRewardBoosterOfferDaily().Value(), 1);
    EXPECT_EQ(PersistentData::CurrentBoosterOfferLevel().Value(), 9);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 0) << "granted when the flight lands";
    Seconds(1.2);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 1);
    EXPECT_EQ(Hud()->btnBoosterHole->txtItemTotal->Text(), "1");
    Seconds(40);
    EXPECT_FLOAT_EQ(X(), UIButtonBoosterOffer::HIDDEN_X) << "not offered again on this level";
    // An offer between two showings also stands at HIDDEN_X, so IsRunning() is what tells that
    // this one has really stopped.
    EXPECT_FALSE(offer->IsRunning());
}

}  // namespace
