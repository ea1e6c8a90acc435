// The coin button: its lists of panels, coin flights that credit at the start
// and count the counter up as they land, heart flights granted on landing, on
// stepped frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nButtonCoin/ButtonCoinInPopup.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "lib/qvm/PanelUI.h"

namespace {
using namespace engine;
using nGame::nData::PersistentData;
using nGame::nGameEvent::EventDispatcher;
using nGame::nGameEvent::EventGetHeartUnlimited;
using nGame::nGameEvent::EventMissionProgress;
using nUI::nButtonCoin::CoinController;

class CoinFlightTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed makes any random part of the flights the same on each run, so the frame
        // counts below hold.
        Random::InitState(7);
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        coin = CoinController::Create(canvas->GetGameObject());
        Step();
    }
    // Reads the number from the label the player sees, not from the saved balance. Text that is
    // not a number would throw.
    int Shown() const { return std::stoi(coin->txtCoinAmount->Text()); }
    // The counter's distinct values until the flights are over.
    std::vector<int> CountUp(int frames) {
        // The list starts with the value shown before any frame and grows only when the label
        // changes, so it can be compared as a whole sequence.
        std::vector<int> seen{Shown()};
        for (int i = 0; i < frames; ++i) {
            // Steps of one millisecond keep coins that land close together on separate frames, so
            // no value in between is skipped. 3000 frames are 3 s.
            Step(1, 0.001);
            EXPECT_LE(Shown(), PersistentData::Coin().Value()) << "the counter never runs ahead of the balance";
            if (Shown() != seen.back()) seen.push_back(Shown());
        }
        return seen;
    }

    Canvas* canvas = nullptr;
    CoinController* coin = nullptr;
};

TEST_F(CoinFlightTest, CoinsAreCreditedAtTheStartAndTheCounterCountsUpHalvesToEven) {
    PersistentData::Coin().SetValue(100);
    // The balance was set directly, so the label is brought up to date before the count begins.
    coin->UpdateCoinAmount();
    int missions = 0;
    struct Probe {
        int* n;
        void On(const EventMissionProgress& e) {
            EXPECT_EQ(e.value, 25);
            ++*n;
        }
    } probe{&missions};
    EventDispatcher::AddListener(&probe, &Probe::On);

    coin->FlyCoinVfx(25, {300, 400, 0}, "reward_popup");
    EXPECT_EQ(PersistentData::Coin().Value(), 125) << "saved before anything flies";
    EXPECT_EQ(missions, 1);
    EXPECT_EQ(Shown(), 100);

    // The 25 coins arrive in ten parts of 2.5, and halves go to the even number: 102.5 shows as
    // 102, 107.5 as 108, 112.5 as 112, 117.5 as 118 and 122.5 as 122. The last part lands exactly
    // on the balance of 125.
    std::vector<int> expected{100, 102, 105, 108, 110, 112, 115, 118, 120, 122, 125};
    EXPECT_EQ(CountUp(3000), expected);
    auto coinEvents = std::count_if(analytics->Records().begin(), analytics->Records().end(),
                                    [](const auto& r) { return r.name == "coin"; });
    EXPECT_EQ(coinEvents, 1) << "one analytics event per flight, after the last launch";
    Step(80);  // the landing bursts fade away
    EXPECT_EQ(coin->GetGameObject()->GetTransform()->ChildCount(), 1) << "every coin is gone, the button stays";
    // The probe lives on the stack, so it must be taken off the dispatcher before the test
    // returns.
    EventDispatcher::RemoveListener(&probe, &Probe::On);
}

TEST_F(CoinFlightTest, OverlappingFlightsNeverShowMoreThanTheBalance) {
    PersistentData::Coin().SetValue(100);
    coin->UpdateCoinAmount();
    coin->FlyCoinVfx(25, {300, 400, 0}, "a");
    // Half a second in, so the second flight starts while the counter is still on its way to 125.
    // CountUp compares label and balance on each frame.
    CountUp(500);  // part of the first flight has landed
    coin->FlyCoinVfx(25, {300, 400, 0}, "b");
    EXPECT_EQ(PersistentData::Coin().Value(), 150);
    CountUp(3000);
    EXPECT_EQ(Shown(), 150);
}

TEST_F(CoinFlightTest, AnInactiveButtonStillCreditsTheCoins) {
    coin->GetGameObject()->SetActive(false);
    coin->FlyCoinVfx(15, {300, 400, 0}, "win");
    // The fixture starts with 200 coins. No frame is stepped here, so both the credit and the
    // label must change within the call itself.
    EXPECT_EQ(PersistentData::Coin().Value(), 215);
    EXPECT_EQ(coin->txtCoinAmount->Text(), "215");
}

TEST_F(CoinFlightTest, ASceneReloadMidFlightKeepsTheCreditAndStillSendsTheEvent) {
    coin->FlyCoinVfx(40, {300, 400, 0}, "win");
    EXPECT_EQ(PersistentData::Coin().Value(), 240);
    // Takes the button away right after the launch. The credit was already saved, but the event
    // normally waits for the last launch, so it has to be sent some other way.
    Destroy(coin->GetGameObject());
    Step(200);
    EXPECT_EQ(PersistentData::Coin().Value(), 240);
    auto coinEvents = std::count_if(analytics->Records().begin(), analytics->Records().end(),
                                    [](const auto& r) { return r.name == "coin"; });
    EXPECT_EQ(coinEvents, 1);
}

TEST_F(CoinFlightTest, HeartsGrantTheirRoundedTimeOnLandingAndExactlyOnceAcrossAReload) {
    struct Case {
        float seconds;
        int granted;
    };
    GameObject* target = GameObject::CreateUI("LivesIcon", canvas->GetGameObject());
    // Halves go to the even second: 1799.5 rounds up to 1800 and 1800.5 down to 1800, while 44.4
    // simply becomes 44.
    for (Case c : {Case{1799.5f, 1800}, Case{1800.5f, 1800}, Case{44.4f, 44}}) {
        // Clears the running end, so each case counts from now and not on top of the one before.
        PersistentData::LiveUnlimitedEnd().SetValue(std::nullopt);
        coin->FlyHeartVfx(c.seconds, {100, 100, 0}, target->GetTransform(), nullptr, "turbo_race");
        EXPECT_FALSE(PersistentData::IsLiveUnlimited()) << "granted when it lands";
        Step(70);
        EXPECT_EQ(etc::Utility::CountTime(PersistentData::LiveUnlimitedEnd().Value()), c.granted) << c.seconds;
    }

    int grants = 0;
    struct Probe {
        int* n;
        void On(const EventGetHeartUnlimited&) { ++*n; }
    } probe{&grants};
    EventDispatcher::AddListener(&probe, &Probe::On);
    PersistentData::LiveUnlimitedEnd().SetValue(std::nullopt);
    coin->FlyHeartVfx(600, {100, 100, 0}, target->GetTransform(), nullptr, "tournament");
    // After 10 frames the heart is still flying. The cases above gave it 70 to land.
    Step(10);
    Destroy(coin->GetGameObject());  // the scene reloads with the heart in the air
    // Longer than a full flight, so a second grant by the landing, on top of the one made when the
    // button went, would be counted.
    Step(100);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(etc::Utility::CountTime(PersistentData::LiveUnlimitedEnd().Value()), 600);
    EventDispatcher::RemoveListener(&probe, &Probe::On);
}

class ListPanel : public lib::qvm::PanelUI {};

TEST_F(CoinFlightTest, TheHideListWinsAndNoShowingPanelHidesTheButton) {
    auto make = [&](const char* name) {
        GameObject* go = GameObject::CreateUI(name, canvas->GetGameObject());
        GameObject::CreateUI("Content", go);
        return go->AddComponent<ListPanel>();
    };
    ListPanel* both = make("Both");
    ListPanel* shown = make("Shown");
    coin->AddShowPanel(shown);
    coin->AddShowPanel(both);
    coin->AddHidePanel(both);
    // The test asks for the check itself after each change, so every expectation follows a fresh
    // decision.
    coin->CheckShowBtnCoin();
    EXPECT_FALSE(coin->btnCoin->ActiveSelf()) << "nothing showing";
    shown->SShow();
    coin->CheckShowBtnCoin();
    EXPECT_TRUE(coin->btnCoin->ActiveSelf());
    // This panel is in both lists. "Shown" is still open and would keep the button visible, so
    // only the hide list can turn it off.
    both->SShow();
    coin->CheckShowBtnCoin();
    EXPECT_FALSE(coin->btnCoin->ActiveSelf()) << "the hide list wins";

    Destroy(both->GetGameObject());
    Step();
    coin->AddHidePanel(shown);
    // The list held "Both" and now gets "Shown". A size of one means the destroyed entry was
    // removed during the add.
    EXPECT_EQ(coin->hideCoinPanels.size(), 1u) << "destroyed entries drop out when the next one is added";
}

TEST_F(CoinFlightTest, SpendCoinDoesNotCheckTheBalance) {
    PersistentData::Coin().SetValue(30);
    coin->SpendCoin(50);
    // 30 - 50 leaves -20, which is saved and shown as it is, so a caller has to compare price and
    // balance before spending.
    EXPECT_EQ(PersistentData::Coin().Value(), -20);
    EXPECT_EQ(coin->txtCoinAmount->Text(), "-20");
    EXPECT_FALSE(coin->coupon->ActiveSelf()) << "no gift coupon running";
}

TEST_F(CoinFlightTest, RewardEntryPointFliesCoinsOnlyFromAPosition) {
    using nGame::nConfig::TypeReward;
    PersistentData::Coin().SetValue(0);
    GameManager::CollectRewards({{TypeReward::coin, 10}, {TypeReward::drill, 2}}, Vector3::Zero(), "x");
    EXPECT_EQ(PersistentData::Coin().Value(), 10);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 2);
    // The button is the single child, so any further child would be a flying coin. The coins are
    // credited all the same.
    EXPECT_EQ(coin->GetTransform()->ChildCount(), 1) << "a zero position means no flight";
    GameManager::CollectRewards({{TypeReward::coin, 10}}, {200, 300, 0}, "x");
    EXPECT_EQ(PersistentData::Coin().Value(), 20);
    EXPECT_GT(coin->GetTransform()->ChildCount(), 1) << "coins in the air";
}

class CounterPopup : public lib::qvm::PanelUI {};

TEST_F(CoinFlightTest, APopupWithItsOwnCounterTakesTheCoinsAndHidesTheButton) {
    auto* gui = GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
    gui->canvasPopup = canvas;
    GameObject* popupGo = GameObject::CreateUI("Shop", canvas->GetGameObject());
    GameObject::CreateUI("Content", popupGo);
    auto* popup = popupGo->AddComponent<CounterPopup>();
    // The counter sits inside the popup's own panel group, and the popup is put on the show list
    // below. Without the counter, that list would make the button visible.
    GameObject* counterGo = GameObject::CreateUI("Counter", popup->panelGroup.Get());
    auto* counter = counterGo->AddComponent<nUI::nButtonCoin::ButtonCoinInPopup>();
    counter->icon = GameObject::CreateUI("Icon", counterGo)->GetTransform();
    counter->icon->SetPosition({900, 1700, 0});
    counter->txtValue = GameObject::CreateUI("Text", counterGo)->AddComponent<Label>();
    Step();
    coin->AddShowPanel(popup);
    popup->SShow();
    coin->CheckShowBtnCoin();
    EXPECT_FALSE(coin->btnCoin->ActiveSelf()) << "the popup's own counter stands in for the button";
    EXPECT_EQ(coin->ButtonCoinPopup(), counter);

    PersistentData::Coin().SetValue(0);
    coin->UpdateCoinAmount();
    coin->FlyCoinVfx(10, {100, 100, 0}, "shop");
    CountUp(3000);
    // The flight ends on the popup's counter, whose label must reach the full 10 although the
    // button is hidden.
    EXPECT_EQ(counter->txtValue->Text(), "10");
    DestroyImmediate(gui->GetGameObject());
}

}  // namespace
