// The booster bar's buttons, pressed through their pointer handlers: locks by
// unlock level, counts and the "+" badge, free uses, the buy popup, and hammer
// mode entering and leaving.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"

using namespace gametest;
using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;
using nGame::nLevel::LevelDef;
using nUI::UIButtonBooster;

namespace {

// The listener is a plain function, so its count lives outside the fixture and SetUp() has to zero
// it for each test.
int useBooster = 0;
void OnMission(const nGame::nGameEvent::EventMissionProgress& e) {
    if (e.missionType == KRV::MissionType::UseBooster) ++useBooster;
}

class BoosterButtons : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The config is shared by the whole process, so a copy is kept and TearDown() puts it back
        // for the tests that follow.
        saved = nGame::nConfig::GameAllConfig::Instance();
        nGame::nConfig::GameAllConfig config;
        // The four unlock levels differ, but at PlayingLevel 9, which is level 10, all of them are
        // open. Tests that need a lock lower the level themselves.
        for (auto [type, unlock] : {std::pair{TypeBooster::Drill, 6},
                                    {TypeBooster::Magnet, 2},
                                    {TypeBooster::Hammer, 3},
                                    {TypeBooster::ExtraBox, 4}}) {
            nGame::nConfig::BoosterConfig b;
            b.type = type;
            b.levelUnlock = unlock;
            b.cost = 100;
            b.group = nGame::nConfig::BoosterGroup::Ingame;
            config.boosters.push_back(b);
        }
        nGame::nConfig::GameAllConfig::SetInstance(config);
        useBooster = 0;
        nGame::nGameEvent::EventDispatcher::AddListener(&OnMission);
        PersistentData::PlayingLevel().SetValue(9);
        LevelDef def;
        // The row starts with five slots; the drill tests count from there.
        def.slotCount = 5;
        def.boxes = {Box(5, {0})};
        def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, 5), Sc(2, 1, 0, 5)})}});
        Place(def);
        auto* canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
        close = engine::GameObject::CreateUI("BtnCloseHammer", canvas->GetGameObject());
        close->SetActive(false);
        // The HUD is wired by hand with the buttons it shows, hides and looks up in hammer mode.
        // The close button starts hidden because that mode is off.
        Hud()->btnCloseHammer = close;
        Hud()->btnBoosterHole = drill = UIButtonBooster::Create(canvas->GetGameObject(), TypeBooster::Drill);
        Hud()->btnBoosterMagnet = magnet = UIButtonBooster::Create(canvas->GetGameObject(), TypeBooster::Magnet);
        Hud()->btnBoosterHammer = hammer = UIButtonBooster::Create(canvas->GetGameObject(), TypeBooster::Hammer);
        Hud()->btnBoosterToolbox = box = UIButtonBooster::Create(canvas->GetGameObject(), TypeBooster::ExtraBox);
        Step();
    }
    void TearDown() override {
        nGame::nConfig::GameAllConfig::SetInstance(saved);
        PlayFixture::TearDown();
    }
    // A tap on the button, then past its debounce.
    void Press(UIButtonBooster* b) {
        // The click goes straight to the handler, with no hit test. The 15 steps are 0.25 s, and
        // the hammer test counts its timing from that.
        engine::PointerEventData e;
        b->OnPointerClick(e);
        Step(15);
    }

    nGame::nConfig::GameAllConfig saved;
    engine::GameObject* close = nullptr;
    UIButtonBooster *drill = nullptr, *magnet = nullptr, *hammer = nullptr, *box = nullptr;
};

TEST_F(BoosterButtons, LockedBelowTheUnlockLevel) {
    PersistentData::CountBoosterDrill().SetValue(2);
    // PlayingLevel counts from zero: 4 is level 5, one short of the drill's 6, and 5 is level 6,
    // where it opens.
    for (auto [playing, unlocked] : {std::pair{4, false}, {5, true}}) {
        PersistentData::PlayingLevel().SetValue(playing);
        // The lock is worked out in this call, so it has to follow each change of the level.
        drill->SetButtonBooster();
        EXPECT_EQ(drill->isUnlocked, unlocked) << playing;
        EXPECT_EQ(drill->goLock->ActiveSelf(), !unlocked);
        EXPECT_EQ(drill->goUnlock->ActiveSelf(), unlocked);
        EXPECT_EQ(drill->txtLockLevel->Text(), "Level 6") << "the localized level label";
    }
    // A language chosen after the bar was built reaches the lock too.
    nLocalization::LocalizationController::SelectLanguage("Russian");
    EXPECT_EQ(drill->txtLockLevel->Text(), "Уровень 6");
    nLocalization::LocalizationController::SelectLanguage("English");

    // Two drills are still owned from the top of the test, so it is the lock that stops the press
    // and not an empty stock, which would open the buy popup.
    PersistentData::PlayingLevel().SetValue(4);
    drill->SetButtonBooster();
    Press(drill);
    Seconds(2);
    EXPECT_EQ(Row()->slots.size(), 5u) << "a locked booster does nothing";
    EXPECT_TRUE(popups.empty());
}

TEST_F(BoosterButtons, CountsFollowTheSavedValueAndNoneOwnedOpensTheBuyPopup) {
    EXPECT_TRUE(magnet->goItemAdd->ActiveSelf());
    EXPECT_FALSE(magnet->goItemCount->ActiveSelf());
    Press(magnet);
    EXPECT_EQ(LastPopup(), "buy_booster");
    // Setting the saved value is enough: the label and the badges change without a call to
    // SetButtonBooster().
    PersistentData::CountBoosterMagnet().SetValue(3);
    EXPECT_EQ(magnet->txtItemTotal->Text(), "3");
    EXPECT_FALSE(magnet->goItemAdd->ActiveSelf());
    EXPECT_TRUE(magnet->goItemCount->ActiveSelf());
}

TEST_F(BoosterButtons, TheDrillRunsOnceForTwoQuickPressesAndChargesOnce) {
    PersistentData::CountBoosterDrill().SetValue(2);
    Press(drill);
    // This press comes 0.25 s after the first and must still add nothing: the slots go from 5 to
    // 6, the stock from 2 to 1, and the mission is reported once.
    Press(drill);
    Seconds(2);
    EXPECT_EQ(Row()->slots.size(), 6u);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 1);
    EXPECT_EQ(drill->txtItemTotal->Text(), "1");
    EXPECT_EQ(useBooster, 1);
}

TEST_F(BoosterButtons, AFreeDrillOnAFullRowIsRefusedAndTheFreeUseIsTaken) {
    // Four drills take the row from 5 slots to 9, where it is full. They go through the HUD and
    // not the button, and useBooster is still expected to be 0 at the end.
    for (int i = 0; i < 4; ++i)
        Hud()->UseDrill(true);
    ASSERT_EQ(Row()->slots.size(), 9u);
    drill->ActiveFreeBooster(true);
    EXPECT_TRUE(drill->goFree->ActiveSelf());
    Step();
    engine::Label* tag = drill->goFree->GetComponentInChildren<engine::Label>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Text(), nLocalization::LocalizationController::GetText("FREE")) << "the tag says so";
    // Without this check, a missing text on both sides would pass the comparison above.
    EXPECT_FALSE(tag->Text().empty());
    Press(drill);
    EXPECT_EQ(nGame::nController::GameManager::LastText(),
              nLocalization::LocalizationController::GetText("UI_FULL_SLOT"));
    // The free use is spent even though the drill was refused. The stock is 0, yet no buy popup
    // opens and no mission progress is reported.
    EXPECT_FALSE(drill->isFree);
    EXPECT_FALSE(drill->goFree->ActiveSelf());
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), 0);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(useBooster, 0);
}

TEST_F(BoosterButtons, HammerModeEntersAndLeaves) {
    PersistentData::CountBoosterHammer().SetValue(1);
    Press(hammer);
    EXPECT_TRUE(Hud()->isHammerUsing);
    EXPECT_TRUE(Hud()->IsMaskShown());
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_EQ(Logic()->_state, nGame::nController::GameLogic::State::Hammer);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 1) << "nothing is charged before a bar breaks";
    auto* swing = hammer->GetComponent<engine::Animation>();
    ASSERT_NE(swing, nullptr);
    EXPECT_TRUE(swing->IsPlaying("use_hammer"));
    // The other boosters shrink away over 0.3 s (the press has stepped 0.25 s), then hide.
    EXPECT_TRUE(drill->GetGameObject()->ActiveSelf());
    EXPECT_GT(drill->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_LT(drill->GetTransform()->LocalScale().x, 0.9f);
    // With the 0.25 s of the press this makes 0.35 s, just past the 0.3 s shrink, so the buttons
    // are now inactive.
    Seconds(0.1);
    EXPECT_FALSE(drill->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    Hud()->OnClickCloseHammer();
    EXPECT_FALSE(Hud()->isHammerUsing);
    EXPECT_FALSE(close->ActiveSelf());
    EXPECT_TRUE(swing->IsPlaying("cancel_hammer"));
    // The button is active again at once, while its scale still has to grow back; hence the wait
    // of 0.35 s before the scale is checked.
    EXPECT_TRUE(drill->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Logic()->_state, nGame::nController::GameLogic::State::Idle);
    Seconds(0.35);
    EXPECT_FLOAT_EQ(drill->GetTransform()->LocalScale().x, 1.0f) << "grown back";

    // None owned while hammer mode is on: the button leaves hammer mode instead of offering to buy.
    Press(hammer);
    // The stock is emptied only after hammer mode is on, since a press with none owned would have
    // opened the buy popup instead.
    PersistentData::CountBoosterHammer().SetValue(0);
    Press(hammer);
    EXPECT_FALSE(Hud()->isHammerUsing);
    EXPECT_TRUE(popups.empty());
    // Hammer mode is off again, so the same empty stock now leads to the buy popup.
    Press(hammer);
    EXPECT_EQ(LastPopup(), "buy_booster");
    EXPECT_NE(Hud()->GetBoosterTransform(TypeBooster::Hammer), nullptr);
    // PreMagnet has no button on the bar, so the lookup must return null, and callers have to
    // expect that.
    EXPECT_EQ(Hud()->GetBoosterTransform(TypeBooster::PreMagnet), nullptr);
}

}  // namespace
