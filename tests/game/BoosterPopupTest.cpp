// The booster, feature, rename and loading popups in the game scene, pressed
// through the event system: buying boosters for coins and for a video on the
// scripted ad network, the unlock popup's free use and tutorial step, the new
// feature, the name entry, the loading screen's bonus, and boosters still in
// flight when the scene reloads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "IngameFixture.h"
#include "game/Ads/AdsManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIButtonBoosterOffer.h"
#include "game/nUI/nBooster/PopupBuyBooster.h"
#include "game/nUI/nBooster/PopupLoading.h"
#include "game/nUI/nBooster/PopupNewFeature.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "platform/Device.h"
#include "support/AdFakes.h"
#include "vexa/advertisement/max/AdServiceBase.h"

using namespace gametest;
using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using namespace nUI::nBooster;
using lib::qvm::PanelUI;

namespace {

// The ids here are the ones the scripted network is addressed with: WatchVideo triggers the load
// and the reward for "rv", so a change of rewardedVideoId has to be made there too.
constexpr const char* AD_DATA =
    R"({"DefaultAdUnitData":{"interstitialId":"inter","rewardedVideoId":"rv","bannerId":"banner"}})";

// Extends the in-game fixture with a popup observer that really opens the buy popup, a list of the
// shop orders asked for, and a scripted ad network that exists just in the tests that call
// StartAds.
class BoosterPopups : public IngameFixture {
protected:
    void SetUp() override {
        IngameFixture::SetUp();
        // The launcher's buy popup, as the game wires it.
        nUI::PopupManager::SetObserver([this](const std::string& popup, int arg) {
            // Each request is noted by name, but "buy_booster" alone is carried out; its int
            // argument is the TypeBooster to sell.
            popups.push_back(popup);
            if (popup == "buy_booster") PopupBuyBooster::Open(static_cast<TypeBooster>(arg));
        });
        // The shop itself is not opened. Its order argument is kept, so a test can tell both that
        // the shop was asked for and how often.
        nUI::nIngame::IngameHooks::showPopupShop = [this](int order) { shopOrders.push_back(order); };
    }
    // The ad scope goes last, so the scripted network still exists while the base takes the scene
    // and its ad objects down. Without StartAds the scope is null and the reset does nothing.
    void TearDown() override {
        platform::Device::ResetForTests();
        IngameFixture::TearDown();
        scope.reset();
    }
    // Has to run before Load. The order inside matters as well: the network scope first, then the
    // remote config with the ad ids, then the service and the manager that depend on them, and
    // Init at the end.
    void StartAds() {
        scope = std::make_unique<adfakes::NetworkScope>();
        platform::Device::ResetForTests();
        remote = std::make_shared<adfakes::FakeRemoteConfig>();
        remote->values["ad_max_data"] = AD_DATA;
        Vexa::IRemoteConfig::Register(remote);
        auto* service = engine::GameObject::Create("AdService");
        service->AddComponent<Vexa::Advertisement::Max::VexaAd_MaxMaster>();
        auto* adsGo = engine::GameObject::Create("AdsManager");
        auto* ads = adsGo->AddComponent<Ads::AdsManager>();
        // Both objects are made before the game scene is loaded, and one test loads it twice, so
        // they have to outlive a scene change.
        engine::DontDestroyOnLoad(service);
        engine::DontDestroyOnLoad(adsGo);
        // Gives the two new components a frame of their own before Init is called on the manager.
        Step();
        ads->Init();
        Step(3);
    }
    // Loads a rewarded video, presses `button` and watches it to the reward.
    void WatchVideo(engine::GameObject* button) {
        // The load comes before the press because a press with no video ready ends in the "No ads
        // available" toast and leaves no current ad to reward or close.
        scope->network.TriggerLoaded(platform::AdFormat::Rewarded, "rv");
        Seconds(0.3);
        Press(button);
        // A failed ASSERT leaves just this helper; the calling test runs on, and its own checks
        // then fail as well.
        ASSERT_NE(scope->network.CurrentAd(), nullptr);
        scope->network.TriggerRewardReceived("rv");
        Seconds(0.4);
        scope->network.Close();
        Step(2);
    }
    engine::GameObject* Button(TypeBooster type) { return Hud()->GetBoosterTransform(type)->GetGameObject(); }
    static PopupBuyBooster* Buy() { return PopupBuyBooster::gInstance(); }
    // Searches below the given popup, because several popups use the same button names: "BtnGetIt"
    // is in the buy, unlock and new feature popups. The popup must not be null, since it is
    // dereferenced here.
    engine::GameObject* In(PanelUI* popup, const std::string& name) { return Find(name, popup->GetGameObject()); }

    std::vector<int> shopOrders;
    std::unique_ptr<adfakes::NetworkScope> scope;
    std::shared_ptr<adfakes::FakeRemoteConfig> remote;
};

// Payment and delivery happen at different times: the coins leave on the press, while the boosters
// are added one by one as the icons reach the button.
TEST_F(BoosterPopups, BuyingForCoinsSpendsAtOnceAndGrantsThreeAsTheIconsLand) {
    Load();
    // Exactly the price, so the purchase passes only if the balance is compared with "at least"
    // and not "more than".
    PersistentData::Coin().SetValue(100);
    Press(Button(TypeBooster::Magnet));
    ASSERT_NE(Buy(), nullptr);
    ASSERT_TRUE(Buy()->IsShow());
    EXPECT_EQ(Buy()->txtCost->Text(), "100");
    EXPECT_TRUE(Buy()->btnFreeAds->ActiveSelf());
    // The level is paused while the popup is up.
    EXPECT_TRUE(Logic()->isPause);

    Press(In(Buy(), "BtnGetIt"));
    EXPECT_EQ(PersistentData::Coin().Value(), 0) << "a cost equal to the balance is paid";
    EXPECT_FALSE(Buy()->IsShow());
    EXPECT_EQ(PersistentData::CountBoosterMagnet().Value(), 0) << "nothing granted before an icon lands";
    Seconds(0.8);  // the first icon lands 1 s after the press, the others 0.3 s apart
    EXPECT_EQ(PersistentData::CountBoosterMagnet().Value(), 1);
    // The icons are due 1.0, 1.3 and 1.6 s after the press. At least 0.8 + 1.5 = 2.3 s have passed
    // after this wait, so the last one is in.
    Seconds(1.5);
    EXPECT_EQ(PersistentData::CountBoosterMagnet().Value(), 3);
    EXPECT_EQ(Hud()->btnBoosterMagnet->txtItemTotal->Text(), "3");

    // Too few coins: the shop opens instead, nothing is spent and the popup stays.
    PersistentData::Coin().SetValue(99);
    // A different booster from the first half, so that the final count can be checked against
    // zero; the magnets already stand at 3.
    Press(Button(TypeBooster::Hammer));
    ASSERT_TRUE(Buy()->IsShow());
    Press(In(Buy(), "BtnGetIt"));
    // Comparing the whole list also proves that the shop was asked for a single time.
    EXPECT_EQ(shopOrders, std::vector<int>{17});
    EXPECT_EQ(PersistentData::Coin().Value(), 99);
    EXPECT_TRUE(Buy()->IsShow());
    // Longer than the 1.6 s the three icons need, so a delivery started by mistake would have
    // shown up in the count.
    Seconds(3);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 0);
}

TEST_F(BoosterPopups, TheFreeByVideoButtonFollowsTheLevelGateAndTodaysCount) {
    Load();
    struct Case {
        int playing, gate, today, daily;
        bool shown;
    };
    // PlayingLevel counts from zero, so 9 is level 10 and just meets the gate of 10, while 8 is
    // level 9 and misses it. The daily limit is exclusive: with 2 of 3 taken the button is still
    // offered, with 3 of 3 it is gone.
    for (const Case& c : {Case{9, 10, 0, 3, true}, {8, 10, 0, 3, false}, {9, 10, 3, 3, false}, {9, 10, 2, 3, true}}) {
        // Gives each row its own number in a failure message: 900, 800, 903 and 902.
        SCOPED_TRACE(c.playing * 100 + c.today);
        PersistentData::PlayingLevel().SetValue(c.playing);
        PersistentData::CountRewardBoosterDaily().SetValue(c.today);
        RemoteConfigControl::monetData.reward_booster_lv = c.gate;
        RemoteConfigControl::monetData.reward_booster_daily = c.daily;
        PopupBuyBooster::Open(TypeBooster::Drill);
        EXPECT_EQ(Buy()->btnFreeAds->ActiveSelf(), c.shown);
        // Closed again before the next row, so each Open sets the button up from the values just
        // written.
        Buy()->HHide();
        Step();
    }
    // A booster without an available configuration opens nothing.
    nGame::nConfig::GameAllConfig config = nGame::nConfig::GameAllConfig::Instance();
    // The config is a copy; the game sees the change once SetInstance is called. Entry 0 is the
    // one the drill is looked up in.
    config.boosters[0].isAvailable = false;
    nGame::nConfig::GameAllConfig::SetInstance(config);
    PopupBuyBooster::Open(TypeBooster::Drill);
    EXPECT_FALSE(Buy()->IsShow());
}

// Presses the same button twice, first with no video loaded and then with one, so the refusal and
// the reward are checked on one open popup.
TEST_F(BoosterPopups, AVideoGivesOneBoosterAndCountsTodaysFreeOnes) {
    StartAds();
    Load();
    Press(Button(TypeBooster::ExtraBox));
    ASSERT_TRUE(Buy()->IsShow());
    Press(In(Buy(), "BtnFreeAds"));
    EXPECT_EQ(platform::Device::Toasts().back(), "No ads available");
    EXPECT_TRUE(Buy()->IsShow()) << "no video, nothing granted";

    WatchVideo(In(Buy(), "BtnFreeAds"));
    // Today's count goes up with the reward itself, whereas the booster is looked for after a
    // further wait because its icon has to land first.
    EXPECT_EQ(PersistentData::CountRewardBoosterDaily().Value(), 1);
    EXPECT_FALSE(Buy()->IsShow());
    Seconds(1.2);
    EXPECT_EQ(PersistentData::CountBoosterExtraBox().Value(), 1);
    EXPECT_EQ(PersistentData::Coin().Value(), 200) << "the video costs no coins";
}

// Covers both ways a booster can be on its way to a button, a purchase and a video offer, when the
// scene holding the flying icons is thrown away.
TEST_F(BoosterPopups, BoostersInFlightWhenTheSceneReloadsAreStillGranted) {
    StartAds();
    Load();
    Press(Button(TypeBooster::Magnet));
    Press(In(Buy(), "BtnGetIt"));
    engine::SceneManager::LoadScene(SCENE);  // a retry before the icons land
    // Two frames are far less than the second an icon needs, so the full count of 3 can come only
    // from the reload paying out what was still in flight.
    Step(2);
    EXPECT_EQ(PersistentData::CountBoosterMagnet().Value(), 3);
    // 200 at the start less the price of 100: the reload neither charges again nor gives the coins
    // back.
    EXPECT_EQ(PersistentData::Coin().Value(), 100);

    // The offer's booster likewise.
    Hud()->ShowMainUI(10);
    // Taken from Hud() anew, since the reload has replaced the scene's objects.
    auto* offer = Hud()->btnBoosterOffer.Get();
    offer->SetBoosterOffer();
    Seconds(31);
    WatchVideo(offer->GetGameObject());
    ASSERT_TRUE(offer->isGetOffer);
    // Type and count are read before the reload, because the offer button belongs to the scene
    // that is about to go. The test does not fix which booster is offered, so the result is
    // compared with the earlier count.
    const TypeBooster type = offer->typeBooster;
    const int before = PersistentData::GetItemCount(type);
    engine::SceneManager::LoadScene(SCENE);
    Step(2);
    EXPECT_EQ(PersistentData::GetItemCount(type), before + 1);
}

TEST_F(BoosterPopups, TheUnlockPopupGivesAFreeUseAndOpensTheTutorialStep) {
    nGame::nConfig::GameAllConfig config = nGame::nConfig::GameAllConfig::Instance();
    // The entry at index 2 is the hammer's. The starting PlayingLevel of 9 is shown as level 10,
    // hence the 10.
    config.boosters[2].levelUnlock = 10;  // the hammer, at the shown level
    nGame::nConfig::GameAllConfig::SetInstance(config);
    std::vector<TypeBooster> steps;
    int landed = 0;
    PopupUnlockBooster::openTutorialBoosterStep = [&](TypeBooster t) { steps.push_back(t); };
    // The flag must already be set when the landing is reported, which is why it is checked inside
    // the callback.
    PopupUnlockBooster::onFreeBoosterLanded = [&](nUI::UIButtonBooster& b) {
        EXPECT_TRUE(b.isFree);
        ++landed;
    };
    ::GameManager::isFirstLoad = false;
    Load();
    // Nobody calls Open here; the popup comes up by itself shortly after the level has loaded.
    Seconds(0.2);
    PopupUnlockBooster* popup = PopupUnlockBooster::gInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->typeBooster, TypeBooster::Hammer);
    EXPECT_EQ(popup->txtTitle->Text(), nLocalization::LocalizationController::GetText("BOOSTER"));
    Press(In(popup, "BtnGetIt"));
    // The tutorial step opens with the press, while the free use arrives with the icon about a
    // second later. The checks on isFree before and after the wait hold that difference.
    EXPECT_EQ(steps, std::vector<TypeBooster>{TypeBooster::Hammer});
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(Hud()->btnBoosterHammer->isFree);
    Seconds(1.2);
    EXPECT_TRUE(Hud()->btnBoosterHammer->isFree);
    EXPECT_TRUE(Hud()->btnBoosterHammer->goFree->ActiveSelf());
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 0) << "a free use, not a booster";

    // No booster unlocks at the next level: nothing opens.
    PersistentData::PlayingLevel().SetValue(10);
    PopupUnlockBooster::Open();
    EXPECT_FALSE(popup->IsShow());
}

TEST_F(BoosterPopups, TheNewFeaturePopupShowsTheFeatureButNeverOnASpecialLevel) {
    nGame::nConfig::GameAllConfig config = nGame::nConfig::GameAllConfig::Instance();
    nGame::nConfig::FeatureConfig ice;
    ice.feature = nGame::nConfig::TypeFeature::Ice;
    // The starting level is the one the unlock test uses, where the booster's number is 10 and not
    // 9.
    ice.levelUnlock = 9;
    ice.txtName = "Ice";
    ice.spriteBig = "blocker/ice";
    config.featureConfigs.push_back(ice);
    nGame::nConfig::GameAllConfig::SetInstance(config);
    ::GameManager::isFirstLoad = false;
    Load();
    Seconds(0.2);
    PopupNewFeature* popup = PopupNewFeature::gInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShow());
    // Compared with the localised text for the key, so the check does not depend on the wording.
    EXPECT_EQ(popup->txtTitle->Text(), nLocalization::LocalizationController::GetText("FEATURE_Ice"));
    EXPECT_EQ(popup->imgIcon->sprite, "blocker/ice");
    Press(In(popup, "BtnGetIt"));
    EXPECT_FALSE(popup->IsShow());

    // The same feature has just been shown without trouble, so this flag is the one thing that
    // makes Open return null.
    nGame::nController::LevelManager::isSpecialInPlay = true;
    EXPECT_EQ(PopupNewFeature::Open(nGame::nConfig::TypeFeature::Ice), nullptr);
    EXPECT_FALSE(popup->IsShow());
}

// Walks through both ways out of the popup. The opener is hidden by the first half and is not
// shown again by the test, so its return at the end is the work of the confirm button.
TEST_F(BoosterPopups, RenameRunsTheCompletionAndShowsTheOpenerOnlyWithAName) {
    Load();
    auto* openerGo =
        engine::GameObject::CreateUI("Opener", nUI::GUIManager::Instance()->CanvasPopup()->GetGameObject());
    // The opener's Content child is in place before the PanelUI component is added.
    engine::GameObject::CreateUI("Content", openerGo);
    auto* opener = openerGo->AddComponent<PanelUI>();
    Step();
    int completed = 0;

    // Closed without a name: the opener goes too.
    opener->SShow();
    PopupRename* popup = PopupRename::Open(opener, [&] { ++completed; });
    Step();
    ASSERT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->btnDisable->ActiveSelf());
    Press(In(popup, "BtnClose"));
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(opener->IsShow());
    EXPECT_EQ(completed, 0);

    PopupRename::Open(opener, [&] { ++completed; });
    Step();
    // The press goes through the event system, so it hits whatever lies on top; while the name is
    // empty that is the cover and not the button.
    Press(In(popup, "BtnConfirm"));
    EXPECT_TRUE(popup->IsShow()) << "the grey cover takes the tap while the name is empty";
    // The field has to be tapped first, so that the text typed next has somewhere to go.
    Press(In(popup, "Input"));
    engine::EventSystem::TextInput("Ann");
    Step(2);
    EXPECT_FALSE(popup->btnDisable->ActiveSelf());
    Press(In(popup, "BtnConfirm"));
    EXPECT_EQ(PersistentData::UserName().Value().value_or(""), "Ann");
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(opener->IsShow());
}

// The first round without a bonus gives the baseline. In the second, Close is called twice, and
// the bonus must be paid by one of the calls alone.
TEST_F(BoosterPopups, TheLoadingScreenPaysItsQuickBreakBonusOnce) {
    Load();
    const int coins = PersistentData::Coin().Value();
    PopupLoading* popup = PopupLoading::Open(false);
    EXPECT_FALSE(popup->extraCoin->ActiveSelf());
    PopupLoading::Close();
    EXPECT_EQ(PersistentData::Coin().Value(), coins);

    PopupLoading::Open(true);
    // The pointer from the first Open still serves, as the popup is reused.
    EXPECT_TRUE(popup->extraCoin->ActiveSelf());
    Step();
    PopupLoading::Close();
    PopupLoading::Close();
    EXPECT_EQ(PersistentData::Coin().Value(), coins + PopupLoading::QUICK_BREAK_COINS);
}

}  // namespace
