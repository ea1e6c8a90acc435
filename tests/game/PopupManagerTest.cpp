// The popup launcher: popups made once on first use and put in the coin
// button's lists, queries that create nothing, the play-only fallback without a
// launcher, and the developer panel it opens.
#include <gtest/gtest.h>

#include "PopupManagerFixture.h"
#include "game/GameLog.h"
#include "game/nGame/nData/AllDataHandler.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nRateSystem/RateGameController.h"
#include "game/nUI/nBooster/PopupBuyBooster.h"
#include "game/nUI/nBooster/PopupLoading.h"
#include "game/nUI/nBooster/PopupNewFeature.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nPopup/PopupCheat.h"
#include "game/nUI/nPopup/PopupLeague.h"
#include "game/nUI/nPopup/PopupLeave.h"
#include "game/nUI/nPopup/PopupLose.h"
#include "game/nUI/nPopup/PopupOutLive.h"
#include "game/nUI/nPopup/PopupStartLevel.h"
#include "game/nUI/nPopup/PopupWin.h"
#include "game/nUI/nSpecial/PopupPlaySpecialLevel.h"
#include "game/nUI/nSpecial/PopupQuitSpecialLevel.h"
#include "game/nUI/nSpecial/PopupWinSpecialLevel.h"
#include "game/nUI/nTutorial/PanelTutorial.h"
#include "platform/Settings.h"

namespace {
using namespace gametest;
using nGame::nController::GameLogic;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nUI::PopupManager;
using nUI::nButtonCoin::CoinController;

// The element type is left open because the coin button's lists need not hold the panel's own
// class; only the object's identity is compared.
template <typename T>
bool InList(const std::vector<engine::Ref<T>>& list, const lib::qvm::PanelUI* panel) {
    for (const auto& r : list)
        if (r.Get() == panel) return true;
    return false;
}

// Adds nothing to the scene fixture and only gives these tests their own suite name.
class PopupManagerTest : public PopupScene {};

TEST_F(PopupManagerTest, GettersMakeEachPopupOnceAndRegisterTheCoinCounterLists) {
    Load();
    // Asked before any getter has run, since a getter would create the popup and make the null
    // check below meaningless.
    EXPECT_FALSE(PopupManager::IsShowOutOfLive());
    EXPECT_FALSE(PopupManager::IsShowTutorial());
    EXPECT_EQ(nUI::nPopup::PopupOutLive::gInstance(), nullptr) << "the queries create nothing";

    auto* reward = manager->PopupReward();
    ASSERT_NE(reward, nullptr);
    // The second call must return the first object; a new one would also put a second entry in the
    // coin lists.
    EXPECT_EQ(manager->PopupReward(), reward) << "reused";
    auto* coin = CoinController::gInstance();
    EXPECT_TRUE(InList(coin->showCoinPanels, reward));
    EXPECT_TRUE(InList(coin->showCoinPanels, manager->PopupWin()));
    EXPECT_TRUE(InList(coin->showCoinPanels, manager->PopupLose()));
    // The cheat popup belongs to the opposite list, the one for panels that hide the coin counter.
    EXPECT_TRUE(InList(coin->hideCoinPanels, manager->PopupCheat()));
    EXPECT_FALSE(InList(coin->showCoinPanels, manager->PopupLeave()));
    // The popup canvas was handed to the GUI manager when the scene was built, and it sorts above
    // the screen canvas.
    EXPECT_EQ(manager->PopupWin()->GetTransform()->Parent(), popupCanvas->GetTransform());
    EXPECT_FALSE(manager->PopupWin()->IsShow());
    ASSERT_NE(PopupManager::GetSpawnConfigOfReward(3), nullptr);
    EXPECT_EQ(PopupManager::GetSpawnConfigOfReward(3)->count, 3);
}

// Each getter makes its popup hidden on first use and hands back the popup type's own instance after.
template <typename T, typename Get>
void ExpectOneInstance(Get get, const char* name) {
    SCOPED_TRACE(name);
    // Holds only before the first getter call, so a popup type can be checked once per loaded
    // scene.
    EXPECT_EQ(T::gInstance(), nullptr);
    T* made = get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(T::gInstance(), made);
    // Calls the getter again to show that it finds the existing instance and makes no other.
    EXPECT_EQ(get(), made);
    EXPECT_FALSE(made->IsShow());
}

TEST_F(PopupManagerTest, TheGettersOfTheOtherPopupsAreTheirTypesInstances) {
    Load();
    using namespace nUI;
    // The popup type is written out because it cannot be deduced from the lambda. The lambda
    // supplies the launcher that the member getter needs.
    ExpectOneInstance<nBooster::PopupRename>([&] { return manager->PopupRename(); }, "PopupRename");
    ExpectOneInstance<nBooster::PopupLoading>([&] { return manager->PopupLoading(); }, "PopupLoading");
    ExpectOneInstance<nBooster::PopupNewFeature>([&] { return manager->PopupNewFeature(); }, "PopupNewFeature");
    ExpectOneInstance<nBooster::PopupBuyBooster>([&] { return manager->PopupBuyBooster(); }, "PopupBuyBooster");
    ExpectOneInstance<nBooster::PopupUnlockBooster>([&] { return manager->PopupUnlockBooster(); },
                                                    "PopupUnlockBooster");
    ExpectOneInstance<nTutorial::PanelTutorial>([&] { return manager->PanelTutorial(); }, "PanelTutorial");
    ExpectOneInstance<nSpecial::PopupPlaySpecialLevel>([&] { return manager->PopupPlaySpecialLevel(); },
                                                       "PopupPlaySpecialLevel");
    ExpectOneInstance<nSpecial::PopupQuitSpecialLevel>([&] { return manager->PopupQuitSpecialLevel(); },
                                                       "PopupQuitSpecialLevel");
    ExpectOneInstance<nSpecial::PopupWinSpecialLevel>([&] { return manager->PopupWinSpecialLevel(); },
                                                      "PopupWinSpecialLevel");
    EXPECT_EQ(manager->PopupLoading()->GetTransform()->Parent(), popupCanvas->GetTransform());
}

TEST_F(PopupManagerTest, TheOldStartAndLeaguePopupsAreBarePopups) {
    Load();
    // Builds the minimum by hand, a root on the popup canvas with a Content child, because these
    // two popups are not fetched through the launcher here.
    auto root = [&](const char* name) {
        auto* go = engine::GameObject::CreateUI(name, popupCanvas->GetGameObject());
        engine::GameObject::CreateUI("Content", go);
        return go;
    };
    auto* start = root("PopupStartLevel")->AddComponent<nUI::nPopup::PopupStartLevel>();
    auto* league = root("PopupLeague")->AddComponent<nUI::nPopup::PopupLeague>();
    Step();
    EXPECT_EQ(nUI::nPopup::PopupStartLevel::gInstance(), start);
    EXPECT_EQ(nUI::nPopup::PopupLeague::gInstance(), league);
    start->SShow();
    EXPECT_TRUE(start->IsShow());
    EXPECT_TRUE(Logic()->isPause) << "the popup base's show";
    EXPECT_EQ(Logic()->countPopupShow, 1);
    start->HHide();
    // Half a second for the hide to finish; the pause is checked only after that.
    Step(30);
    EXPECT_FALSE(Logic()->isPause);
}

TEST_F(PopupManagerTest, TheAdLayersLoadingScreenIsTheLaunchersLoadingPopup) {
    Load();
    // Fatal, because the hook is dereferenced in the next lines.
    ASSERT_TRUE(Ads::AdsManager::loadingPopup);
    // The kind of break is chosen before the show, and the coin badge checked below depends on it.
    Ads::AdsManager::loadingPopup->SetupAdsBreak(true);
    Ads::AdsManager::loadingPopup->Show();
    // The getter is called after the show, so a visible popup here means that the ad layer opened
    // the launcher's instance and not one of its own.
    auto* popup = manager->PopupLoading();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->extraCoin && popup->extraCoin->ActiveSelf()) << "the quick break's coin badge";
    Ads::AdsManager::loadingPopup->Hide();
    Step(30);
    EXPECT_FALSE(popup->IsShow());
}

TEST_F(PopupManagerTest, TheRewardPopupOpensWithItsGrantAndCompletesAfterTheClaim) {
    Load();
    int completes = 0;
    // Grants two hammers. The callback counts its calls, so a claim that completed twice would be
    // caught as well as one that never did.
    PopupManager::ShowPopupReward(-1, {{nGame::nConfig::TypeReward::hammer, 2}}, "test", [&] { ++completes; });
    auto* popup = nUI::nReward::PopupReward::gInstance();
    ASSERT_TRUE(popup && popup->IsShow());
    // Lets the opening play before the button is pressed.
    Step(30);
    Click(popup->btnClick);
    // The grant, the callback and the closing follow the press with a delay, so all three are
    // checked after this wait.
    Seconds(1.2);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(popup->IsShow());
}

TEST_F(PopupManagerTest, ASecondLauncherLeavesTheFirstInPlace) {
    Load();
    auto* second = engine::GameObject::Create("PopupManager2")->AddComponent<PopupManager>();
    Step();
    EXPECT_EQ(PopupManager::Instance(), manager);
    // The second launcher is still alive at this point. It does not take over, so the static
    // access gives null and not a pointer to the destroyed object.
    engine::Destroy(manager->GetGameObject());
    Step();
    EXPECT_EQ(PopupManager::Instance(), nullptr) << "a destroyed launcher counts as none";
    (void)second;
}

TEST_F(PopupManagerTest, TheSettingsPopupReachesTheLeavePopupThroughTheLauncher) {
    Load();
    // The fixture clears these hooks before the scene is loaded, so a hook found here was
    // installed afterwards.
    ASSERT_TRUE(nUI::nSetting::SettingHooks::showPopupLeave);
    nUI::nSetting::SettingHooks::showPopupLeave();
    Step();
    ASSERT_NE(nUI::nPopup::PopupLeave::gInstance(), nullptr);
    EXPECT_TRUE(nUI::nPopup::PopupLeave::gInstance()->IsShow());
}

TEST_F(PopupManagerTest, WinningThePromptLevelOpensTheRatePopupAboveTheWinPopup) {
    // Made before the load and kept across it, so the rate level set below is still known when the
    // game scene is rebuilt.
    auto* data = engine::GameObject::Create("UserDataManager")->AddComponent<nGame::nData::UserDataManager>();
    engine::DontDestroyOnLoad(data->GetGameObject());
    Step();
    nGame::nData::AllDataHandler::SetLevelRateGame(6);
    PersistentData::PlayingLevel().SetValue(5);  // winning level 6
    Load();
    // The default level has two red screws and one red box for two, so these two taps win it.
    Tap(1);
    Tap(2);
    Seconds(6);
    // The order matters: the win popup is reported first and the rate popup follows while it is
    // there.
    EXPECT_EQ(popups, (std::vector<std::string>{"win", "rate_game"}));
    auto* rate = nRateSystem::RateGameController::gInstance();
    ASSERT_TRUE(rate && rate->IsShow());
    // Among children of one parent the later sibling is drawn on top.
    EXPECT_GT(rate->GetTransform()->GetSiblingIndex(),
              nUI::nPopup::PopupWin::gInstance()->GetTransform()->GetSiblingIndex());
}

// Without a launcher (bots, play tests) the board's outcome still comes as its
// event, and a show opens nothing and leaves play alone.
class WithoutLauncher : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Only the game logic is created, with no scene loaded, so no launcher exists in these
        // tests.
        logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        nGame::nGameEvent::EventDispatcher::AddListener(this, &WithoutLauncher::OnLevelEnded);
    }
    void TearDown() override {
        // The dispatcher holds a pointer to this fixture, which is destroyed after the test. A
        // listener left behind would be called on a dead object by a later event.
        nGame::nGameEvent::EventDispatcher::RemoveListener(this, &WithoutLauncher::OnLevelEnded);
        GameFixture::TearDown();
    }
    void OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e) {
        // Turns an event into short text: a loss for reason 3 becomes "lose 3", a special win
        // "win_special".
        ended.push_back(e.won ? (e.special ? "win_special" : "win") : "lose " + std::to_string(e.loseReason));
    }
    GameLogic* logic = nullptr;
    std::vector<std::string> ended;
};

TEST_F(WithoutLauncher, TheBoardsOutcomeIsAnEventAndTheFirstShownLossStands) {
    using R = GameLogic::LoseReason;
    // Sent as "lose 4" like any other outcome, but without setting the lost flag.
    GameLogic::LoseLevel(R::EventAtStake);
    EXPECT_FALSE(logic->isLose) << "the retry question marks no loss";
    GameLogic::LoseLevel(R::Ice);
    EXPECT_TRUE(logic->isLose);
    // Still sent although the level is marked lost. The lost flag alone does not stop a later
    // outcome; a lose popup on show does.
    GameLogic::WinLevel(true);
    EXPECT_EQ(ended, (std::vector<std::string>{"lose 4", "lose 3", "win_special"}));
    EXPECT_EQ(logic->countPopupShow, 0) << "no popup opened, so play is not paused";
    EXPECT_FALSE(logic->isPause);

    logic->isLoseShow = true;  // a lose popup shows: nothing more is decided
    GameLogic::LoseLevel(R::Bomb);
    GameLogic::WinLevel(false);
    // The count stays at three, so neither the loss nor the win after the flag was sent.
    EXPECT_EQ(ended.size(), 3u);

    std::vector<std::string> opened;
    PopupManager::SetObserver([&](const std::string& popup, int) { opened.push_back(popup); });
    // Cleared so that the shows below are turned down for want of a launcher and not because of
    // this flag.
    logic->isLoseShow = false;
    PopupManager::ShowPopupLose(0);
    PopupManager::ShowPopupWin();
    PopupManager::ShowPopupWinSpecialLevel();
    EXPECT_TRUE(opened.empty()) << "no launcher, no popup";
    EXPECT_FALSE(logic->isPause);
    // Unlike the three shows above, this one is reported to the observer even with no launcher.
    PopupManager::ShowPopupLeave();
    EXPECT_EQ(opened, std::vector<std::string>{"leave"});
}

}  // namespace
