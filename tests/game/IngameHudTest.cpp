// The in-game HUD in the game scene, pressed through the event system: the
// countdown of timed levels with popups pausing it, the intros and a first tap
// during them, the special level's bare HUD, the feature hints, the level
// label, the retry and home buttons, and the lose-event rows.
#include <gtest/gtest.h>

#include "IngameFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIButtonBoosterOffer.h"
#include "game/nUI/nIngame/UILevelLabel.h"
#include "game/nUI/nSetting/PopupSetting.h"

using namespace gametest;
using nGame::nData::PersistentData;
using nUI::nIngame::LoseEvent;
using nUI::nIngame::UILoseEvent;

namespace {

// Tests set the inherited def first and then call Load(), so a change to def after loading would
// not reach the level being played.
class IngameHud : public IngameFixture {
protected:
    void Timed(int seconds) {
        def.isTimeCounterLevel = true;
        def.timeLimit = seconds;
    }
    // The button is looked up under the popup's own object, so a BtnClose elsewhere in the scene
    // cannot be pressed by mistake. A failed ASSERT only leaves this helper; the calling test goes
    // on.
    void CloseSettings() {
        auto* popup = nUI::nSetting::PopupSetting::gInstance();
        ASSERT_NE(popup, nullptr);
        Press(Find("BtnClose", popup->GetGameObject()));
    }
    static std::string Text(const std::string& key) { return nLocalization::LocalizationController::GetText(key); }
    static engine::Label* TemplateLabel(engine::GameObject* parent, const std::string& name) {
        return nUI::TemplateParts::Text(name, parent, 32, {400, 60});
    }
};

// Follows one clock from 60 to its end: it stands before the first tap, runs, is held by the
// settings popup, then runs out into the lose popup. Each wait stops between two whole-second
// steps, so a frame more or less cannot change the count.
TEST_F(IngameHud, TheCountdownStandsWhileAPopupShowsAndResumesASecondAfterTheLastCloses) {
    Timed(60);
    Load();
    ASSERT_TRUE(Find("TimeCounter")->ActiveSelf());
    EXPECT_EQ(Hud()->txtTimeCounter->Text(), etc::Utility::ConvertTime2(60));
    Seconds(3);
    EXPECT_EQ(Hud()->timeCounter, 60) << "the clock starts at the first screw tap";
    Tap(1);
    // The extra tenth puts the check just after the tenth step: 60 - 10 = 50.
    Seconds(10.1);
    EXPECT_EQ(Hud()->timeCounter, 50);
    EXPECT_EQ(Hud()->txtTimeCounter->Text(), etc::Utility::ConvertTime2(50));

    Press(Find("BtnSetting"));
    ASSERT_TRUE(nUI::nSetting::PopupSetting::gInstance()->IsShow());
    EXPECT_TRUE(Logic()->isPause);
    Seconds(5);
    // A step already under way when the popup opened may still land, so the count is read only
    // after five seconds. The three seconds that follow prove that it really stands.
    const int held = Hud()->timeCounter;
    EXPECT_GE(held, 49) << "at most one further step";
    Seconds(3);
    EXPECT_EQ(Hud()->timeCounter, held);

    CloseSettings();
    EXPECT_FALSE(Logic()->isPause);
    // The first step comes a full second after closing: at 0.6 s nothing has changed, at 1.1 s one
    // step is done.
    Seconds(0.6);
    EXPECT_EQ(Hud()->timeCounter, held);
    Seconds(0.5);
    EXPECT_EQ(Hud()->timeCounter, held - 1);
    // The bar shows the seconds left over the time limit, so a held count of 50 gives 49 / 60,
    // about 0.817.
    EXPECT_NEAR(Hud()->imgTimeCounter->FillAmount(), (held - 1) / 60.0f, 1e-4f);
    // 1.1 s have passed since closing. With held at 50 this wait ends at 49.6 s, when one second
    // is still left and no popup may show; one more second passes zero.
    Seconds(held - 1.5);
    EXPECT_TRUE(popups.empty());
    Seconds(1);
    EXPECT_EQ(LastPopup(), "lose 0");
}

// The tap starts the level while the intro still pauses it, so the start of the clock and the end
// of the pause overlap. Neither may stop the countdown or leave two of them running.
TEST_F(IngameHud, AFirstTapDuringTheIntroBannerKeepsTheClockRunningAndOnlyOneChainCounts) {
    ::GameManager::isFirstLoad = false;
    Timed(40);
    Load();
    engine::GameObject* banner = Hud()->popupStartLevelTimeCounter.Get();
    // The pause is on as soon as the level has loaded, before any time has been given for the
    // banner.
    EXPECT_TRUE(Logic()->isPause);
    Seconds(0.6);
    EXPECT_TRUE(banner->ActiveSelf());
    Tap(1);  // during the banner
    ASSERT_TRUE(Logic()->isStart);
    Seconds(2);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(Logic()->isPause);
    // How many steps fell during the intro is left open; what follows is measured from this
    // reading.
    const int afterIntro = Hud()->timeCounter;
    Seconds(5);
    EXPECT_EQ(Hud()->timeCounter, afterIntro - 5) << "the clock goes on after the banner";

    // A popup opened and closed within a second restarts the chain; it never adds a second one.
    const int before = Hud()->timeCounter;
    // No Seconds() call lies between opening and closing, so the old chain gets no time to run out
    // by itself. If it lived on beside the new one, the count would fall by about 20 in the next
    // wait instead of 10.
    Press(Find("BtnSetting"));
    CloseSettings();
    // The new chain's first step comes one second after closing, so exactly ten steps fit into
    // 10.05 s.
    Seconds(10.05);
    EXPECT_EQ(Hud()->timeCounter, before - 10);
}

TEST_F(IngameHud, TheHardIntroPausesPlayForItsBannerAndAPlainLevelPausesNothing) {
    ::GameManager::isFirstLoad = false;
    def.isLevelHard = true;
    Load();
    engine::GameObject* banner = Hud()->popupStartLevel.Get();
    EXPECT_TRUE(Logic()->isPause);
    // The two waits bracket the banner's entrance: still hidden at 0.4 s, shown at 0.6 s, with
    // play paused since loading.
    Seconds(0.4);
    EXPECT_FALSE(banner->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_TRUE(Hud()->uILevelLabel->Shown() == Hud()->uILevelLabel->levelHard.Get());
    // That makes 4.2 s since loading, with the pause still on; by 4.4 s both the banner and the
    // pause must be gone.
    Seconds(3.6);
    EXPECT_TRUE(Logic()->isPause);
    Seconds(0.2);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(Logic()->isPause);

    // The definition is reset before the second load, otherwise the hard flag would carry over
    // from the first half.
    def = DefaultLevel();
    Load();
    EXPECT_FALSE(Logic()->isPause);
    Seconds(5);
    EXPECT_FALSE(Hud()->popupStartLevel->ActiveSelf());
    EXPECT_FALSE(Hud()->popupStartLevelTimeCounter->ActiveSelf());
    EXPECT_FALSE(Find("TimeCounter")->ActiveSelf());
    EXPECT_FALSE(Logic()->isPause);
    EXPECT_TRUE(Hud()->uILevelLabel->Shown() == Hud()->uILevelLabel->levelNormal.Get());
    EXPECT_EQ(Hud()->uILevelLabel->txtLevels[0]->label->Text(),
              nLocalization::LocalizationController::GetText("LEVEL_X", {"10"}));
}

// The level is marked both special and hard, to show that special wins: the label is the special
// one and the hard banner stays away.
TEST_F(IngameHud, ASpecialLevelShowsNoBoosterBarIntrosOrHintsAndItsRetryCostsNothing) {
    ::GameManager::isFirstLoad = false;
    PersistentData::SpecialLevel().SetValue(10);
    PersistentData::SpecialLevelID().SetValue(1);
    def.isSpecial = true;
    def.isLevelHard = true;
    Load();
    // The bar is hidden through its canvas group. Zero alpha alone would leave invisible buttons
    // that still take taps, so the raycast flag is checked too.
    EXPECT_EQ(Hud()->boosterCanvas->alpha, 0.0f);
    EXPECT_FALSE(Hud()->boosterCanvas->blocksRaycasts);
    EXPECT_FALSE(Hud()->txtTutorial->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Hud()->uILevelLabel->Shown() == Hud()->uILevelLabel->levelSpecial.Get());
    // One second is well past the 0.6 s by which a hard level's banner is up.
    Seconds(1);
    EXPECT_FALSE(Hud()->popupStartLevel->ActiveSelf());
    EXPECT_FALSE(Logic()->isPause);
    EXPECT_FALSE(Hud()->btnBoosterOffer->IsRunning());

    // On a normal level a running win streak makes the retry button warn first. Here the same
    // streak must neither open a popup nor cost one of the five lives.
    UILoseEvent::tests.winStreakActive = [] { return true; };
    Press(Find("BtnReplay"));
    EXPECT_EQ(PersistentData::Live().Value(), 5);
    EXPECT_TRUE(popups.empty()) << "no warning on a special level";
}

TEST_F(IngameHud, FeatureAndSwapHints) {
    // This is a copy: the new feature takes effect only through SetInstance(), which has to come
    // before Load().
    nGame::nConfig::GameAllConfig config = nGame::nConfig::GameAllConfig::Instance();
    nGame::nConfig::FeatureConfig ice;
    ice.feature = nGame::nConfig::TypeFeature::Ice;
    ice.levelUnlock = 9;
    ice.txtName = "Ice";
    config.featureConfigs.push_back(ice);
    nGame::nConfig::GameAllConfig::SetInstance(config);
    Load();
    EXPECT_TRUE(Hud()->txtTutorial->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Hud()->txtTutorial->Text(), Text("FEATURE_Ice_DES"));

    // The swap hint shows on one level, 400 while pass343 is unset, and 399 gives none. Once it is
    // set, the level is counted from over343: 457 - 400 = 57, the same distance as 400 - 343, so
    // 400 itself no longer shows the hint.
    struct Case {
        bool pass343;
        int over343, playing;
        bool hint;
    };
    for (const Case& c :
         {Case{false, 0, 400, true}, {false, 0, 399, false}, {true, 400, 457, true}, {true, 400, 400, false}}) {
        SCOPED_TRACE(c.playing);
        // The hint is chosen while the level loads, so all three values are written before Load().
        PersistentData::IsPass343Level().SetValue(c.pass343);
        PersistentData::LevelOver343().SetValue(c.over343);
        PersistentData::PlayingLevel().SetValue(c.playing);
        Load();
        EXPECT_EQ(Hud()->txtTutorial->GetGameObject()->ActiveSelf(), c.hint);
        if (c.hint) {
            EXPECT_EQ(Hud()->txtTutorial->Text(), Text("FEATURE_Swap Screw_DES"));
        }
    }
}

// The lives carry over from one load to the next, so the numbers build on each other: 5, then 4
// after the retry, still 4 after the warning, and 3 after going home.
TEST_F(IngameHud, RetryAndHomeEndTheLevelThroughTheLivesOrWarnOfEventProgress) {
    Load();
    ASSERT_NE(nGame::nController::LiveController::gInstance(), nullptr) << "the scene holds the lives";
    Press(Find("BtnReplay"));
    EXPECT_EQ(PersistentData::Live().Value(), 4);

    Load();
    UILoseEvent::tests.winStreakActive = [] { return true; };
    Press(Find("BtnReplay"));
    // The warning takes the place of the retry, so no life has been paid yet.
    EXPECT_EQ(LastPopup(), "lose 4");
    EXPECT_EQ(PersistentData::Live().Value(), 4);

    // Clears the win streak, so that the home button meets no running event and ends the level
    // directly.
    UILoseEvent::tests = {};
    Load();
    Press(Find("BtnHome"));
    EXPECT_TRUE(::GameManager::isBackToHome);
    EXPECT_EQ(PersistentData::Live().Value(), 3);

    // Play with no lives left: the out-of-lives check takes over.
    PersistentData::Live().SetValue(0);
    // Emptied so that the last popup can only come from the play button below.
    popups.clear();
    Hud()->OnClickPlay();
    EXPECT_EQ(LastPopup(), "out_of_live");
    // Still set, so no level was started; a play that goes through clears it.
    EXPECT_TRUE(::GameManager::isFirstLoad);
}

TEST_F(IngameHud, TheShopButtonOpensTheShopAboveTheHudAndTheCloseButtonLeavesHammerMode) {
    std::vector<int> shop;
    nUI::nIngame::IngameHooks::showPopupShop = [&](int order) { shop.push_back(order); };
    Load();
    Press(Find("BtnShop"));
    // Comparing the whole list also catches a press that opens the shop twice.
    EXPECT_EQ(shop, std::vector<int>{17});

    // One hammer is enough to enter the mode. The same count at the end shows that leaving by the
    // close button does not use it up.
    PersistentData::CountBoosterHammer().SetValue(1);
    engine::GameObject* close = Hud()->btnCloseHammer.Get();
    EXPECT_FALSE(close->ActiveSelf());
    Press(Hud()->btnBoosterHammer->GetGameObject());
    ASSERT_TRUE(Hud()->isHammerUsing);
    EXPECT_TRUE(Hud()->goMask->ActiveSelf());
    EXPECT_TRUE(close->ActiveSelf());
    Press(close);
    EXPECT_FALSE(Hud()->isHammerUsing);
    EXPECT_FALSE(Hud()->goMask->ActiveSelf());
    EXPECT_FALSE(close->ActiveSelf());
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 1);
}

// The play button only hands a callback to the popup's hook; isFirstLoad is cleared when that
// callback runs, not when the button is pressed.
TEST_F(IngameHud, PlayOnASpecialLevelGoesThroughItsOfferPopup) {
    PersistentData::SpecialLevel().SetValue(10);
    PersistentData::SpecialLevelID().SetValue(1);
    def.isSpecial = true;
    Load();
    std::function<void()> play;
    nUI::nIngame::IngameHooks::showPopupSpecialLevel = [&](std::function<void()> p) { play = std::move(p); };
    Hud()->OnClickPlay();
    // Must stop the test here, since calling an empty std::function throws.
    ASSERT_TRUE(play);
    EXPECT_TRUE(::GameManager::isFirstLoad) << "the level starts from the offer popup's play";
    play();
    EXPECT_FALSE(::GameManager::isFirstLoad);
}

// Five rows are set up and four of their events are active. The first three active ones in list
// order show, so TurboRace is left out although its event runs.
TEST_F(IngameHud, TheLoseEventRowsShowAtMostThreeAndNameThemInOneSentence) {
    Load();
    nGame::nRemoteConfig::RemoteConfigControl::screw_collector_active = 1;
    PersistentData::IsScrewCollectionActive().SetValue(true);
    PersistentData::WinStreak().SetValue(4);
    PersistentData::TournamentStreak().SetValue(2);
    UILoseEvent::tests.winStreakActive = [] { return true; };
    UILoseEvent::tests.tournamentTimeLeft = [] { return true; };
    UILoseEvent::tests.turboRaceTimeLeft = [] { return true; };

    auto* root = engine::GameObject::CreateUI("LoseEvents", Hud()->GetGameObject());
    // Kept inactive while the label and the rows are filled in, because the component builds its
    // rows on becoming visible.
    root->SetActive(false);
    auto* rows = root->AddComponent<UILoseEvent>();
    rows->textLose = TemplateLabel(root, "TextLose");
    struct Row {
        LoseEvent event;
        const char* key;
    };
    // The order matters twice: it decides which events get the three places, and the checks below
    // address the rows by index.
    for (Row r : {Row{LoseEvent::ScrewCollection, "EVENT_SCREW_COLLECTION"},
                  {LoseEvent::WinStreak, "EVENT_WIN_STREAK"},
                  {LoseEvent::IceQuest, "EVENT_ICE_QUEST"},
                  {LoseEvent::Tournament, "EVENT_TOURNAMENT"},
                  {LoseEvent::TurboRace, "EVENT_TURBO_RACE"}}) {
        nUI::nIngame::LoseEventSetup setup;
        setup.loseEvent = r.event;
        setup.go = engine::GameObject::CreateUI(r.key, root);
        setup.text = TemplateLabel(setup.go.Get(), "Value");
        setup.showText = r.key;
        rows->setups.push_back(setup);
    }
    root->SetActive(true);  // rebuilt as it becomes visible
    EXPECT_TRUE(rows->setups[0].go->ActiveSelf());
    EXPECT_EQ(rows->setups[0].text->Text(), "2") << "the placed level's screws";
    EXPECT_EQ(rows->setups[1].text->Text(), "4");
    EXPECT_FALSE(rows->setups[2].go->ActiveSelf()) << "no ice quest running";
    EXPECT_EQ(rows->setups[3].text->Text(), "x2");
    EXPECT_FALSE(rows->setups[4].go->ActiveSelf()) << "the fourth active row is hidden";
    // The names are joined with commas, with a line break after the first one and an exclamation
    // mark at the end. Only the rows that show are named.
    const std::string sentence =
        Text("EVENT_SCREW_COLLECTION") + ", <br>" + Text("EVENT_WIN_STREAK") + ", " + Text("EVENT_TOURNAMENT") + "!";
    EXPECT_EQ(rows->textLose->Text(), nLocalization::LocalizationController::GetText("LOSE_EVENT_X", {sentence}));
    EXPECT_TRUE(UILoseEvent::IsHaveEvent());
    UILoseEvent::tests = {};
    // The screw collection does not depend on the test hooks, so it has to be switched off here as
    // well before no event is left.
    nGame::nRemoteConfig::RemoteConfigControl::screw_collector_active = 0;
    EXPECT_FALSE(UILoseEvent::IsHaveEvent());
}

}  // namespace
