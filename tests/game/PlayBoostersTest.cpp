/*
 * Plays small boards built from records and checks the boosters (extra box, hammer, drill,
 * magnet), the things that hold a screw in its bar (rope, ice, chain, lock) and the countdown. A
 * test fills a LevelDef, hands it to Place, acts through Hud() or taps, then reads screws, boxes,
 * booster counts and the popups the fixture recorded. The clock moves only when stepped, so
 * Seconds has to run before a result that depends on an animation or delay is read. Booster counts
 * begin at zero here and go negative, so -1 stands for one charge.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nLocalization/LocalizationController.h"
#include "platform/Analytics.h"

using namespace gametest;
using nGame::nData::PersistentData;
using nGame::nLevel::LevelDef;

namespace {

constexpr int RED = 5, BLUE = 3, GREEN = 0;

// The listener is registered as a plain function pointer, which cannot capture a test's state, so
// the count lives here. It outlasts a single test and must be zeroed before use.
int useBoosterSteps = 0;
void OnMission(const nGame::nGameEvent::EventMissionProgress& e) {
    if (e.missionType == KRV::MissionType::UseBooster) ++useBoosterSteps;
}

class Boosters : public PlayFixture {
protected:
    // Counts over all analytics records so far, not since the last call, so a second hammer reads
    // as 2. The type is checked before std::get, which throws when the variant holds another type.
    int BoosterEvents(const std::string& type) const {
        int n = 0;
        for (const auto& r : analytics->Records())
            for (const auto& p : r.params)
                if (p.name == "booster_type" && std::holds_alternative<std::string>(p.value) &&
                    std::get<std::string>(p.value) == type)
                    ++n;
        return n;
    }
};

TEST_F(Boosters, ExtraBoxTakesScrewsOfTheWaitingBoxAndIsRefusedWithoutOne) {
    LevelDef def;
    def.slotCount = 3;
    def.boxes = {Box(RED, {0}), Box(BLUE, {0}), Box(GREEN, {0})};
    def.layers.push_back({0, 1, {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED), Sc(2, 0, 0, BLUE), Sc(3, 2, 0, GREEN)})}});
    Place(def);
    Tap(2);
    EXPECT_EQ(S(2)->currentState, State::InHole);
    ASSERT_TRUE(Hud()->UseExtraBox(false));
    EXPECT_TRUE(Logic()->isExtraBoxUsed);
    EXPECT_EQ(PersistentData::CountBoosterExtraBox().Value(), -1);
    EXPECT_FALSE(Hud()->UseExtraBox(false));
    EXPECT_EQ(nGame::nController::GameManager::LastText(),
              nLocalization::LocalizationController::GetText("UI_USED_TOOLBOX"));
    Seconds(0.6);
    EXPECT_EQ(S(2)->currentState, State::InBox) << "the held screw slid into the waiting box";
    EXPECT_TRUE(Row()->slots[0]->IsEmpty());
    // Screw 1 fills the red box while the blue one is already full, so both leave together. Of
    // three boxes only green is left, which is why the next request finds no waiting box and the
    // count stays at -1.
    Tap(1);
    Seconds(2.5);
    EXPECT_FALSE(Logic()->isExtraBoxUsed) << "a double change with a box still queued switches it off";
    EXPECT_EQ(Boxes()->_currentBox->ScrewId, GREEN);
    EXPECT_FALSE(Hud()->UseExtraBox(false)) << "no waiting box distinct from the current one";
    EXPECT_EQ(PersistentData::CountBoosterExtraBox().Value(), -1);
    Tap(3);
    Seconds(5);
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
}

TEST_F(Boosters, ExtraBoxDoubleChangeOnALongQueueBringsTheNextTwoInOrder) {
    LevelDef def;
    def.slotCount = 3;
    // Once red and blue leave together, three boxes remain, enough to refill both places: green
    // becomes current, red waits, and the last blue is still queued.
    def.boxes = {Box(RED, {0}), Box(BLUE, {0}), Box(GREEN, {0}), Box(RED, {0}), Box(BLUE, {0})};
    def.layers.push_back(
        {0,
         1,
         {Rect({-2, 0}, {2, 0},
               {Sc(1, -2, 0, RED), Sc(2, -1, 0, BLUE), Sc(3, 0, 0, GREEN), Sc(4, 1, 0, RED), Sc(5, 2, 0, BLUE)})}});
    Place(def);
    ASSERT_TRUE(Hud()->UseExtraBox(false));
    Seconds(0.6);
    Tap(1);
    Tap(2);
    Seconds(2.5);
    ASSERT_TRUE(Boxes()->_currentBox);
    ASSERT_TRUE(Boxes()->_nextBox);
    EXPECT_EQ(Boxes()->_currentBox->ScrewId, GREEN);
    EXPECT_EQ(Boxes()->_nextBox->ScrewId, RED);
    for (int id : {3, 4, 5}) {
        Tap(id);
        EXPECT_EQ(S(id)->currentState, State::InBox) << id;
        Seconds(2);
    }
    Seconds(5);
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
}

TEST_F(Boosters, ExtraBoxIsRefusedOnASingleBoxLevel) {
    LevelDef def;
    def.boxes = {Box(RED, {0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED)})}});
    Place(def);
    EXPECT_FALSE(Hud()->UseExtraBox(false));
    EXPECT_FALSE(Logic()->isExtraBoxUsed);
    EXPECT_EQ(PersistentData::CountBoosterExtraBox().Value(), 0);
}

TEST_F(Boosters, WithTheExtraBoxOnlyBothFullBoxesSaveAFullRow) {
    LevelDef def;
    def.slotCount = 1;
    // Blue needs two screws and gets none, so it stays open after screw 1 fills red. Green then
    // matches neither open box and takes the single slot; one full box out of two does not prevent
    // the loss.
    def.boxes = {Box(RED, {0}), Box(BLUE, {0, 0}), Box(GREEN, {0})};
    def.layers.push_back(
        {0,
         1,
         {Rect({-3, 0}, {3, 0}, {Sc(1, -3, 0, RED), Sc(2, -1, 0, BLUE), Sc(3, 1, 0, BLUE), Sc(4, 3, 0, GREEN)})}});
    Place(def);
    ASSERT_TRUE(Hud()->UseExtraBox(true));
    Seconds(0.6);
    Tap(1);
    Tap(4);  // into the last holding slot while only the current box is full
    Seconds(0.1);
    EXPECT_EQ(LastPopup(), "lose 0");
}

TEST_F(Boosters, PaidHammerBreaksTheBarAndItsScrewsCanStillBeTapped) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, RED)})}});
    Place(def);
    useBoosterSteps = 0;
    nGame::nGameEvent::EventDispatcher::AddListener(&OnMission);
    // This only arms the hammer; the next tap chooses the bar and returns play to Idle. The tap at
    // (0, 0) hits the middle of the bar, one unit from either screw.
    Hud()->UseHammer();
    EXPECT_EQ(Logic()->_state, nGame::nController::GameLogic::State::Hammer);
    TapAt(0, 0);
    EXPECT_EQ(Logic()->_state, nGame::nController::GameLogic::State::Idle);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), -1);
    EXPECT_EQ(useBoosterSteps, 1);
    EXPECT_EQ(BoosterEvents("Hammer"), 1);
    Seconds(1.0);
    EXPECT_FALSE(Lvl()->IsStillHaveBar());
    Tap(1);
    Tap(2);
    EXPECT_EQ(S(2)->currentState, State::InBox);
    Seconds(3);
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
    // The tutorial's free hammer charges nothing but is still reported.
    Logic()->HammerBreakBar(nullptr, true);
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), -1);
    EXPECT_EQ(BoosterEvents("Hammer"), 2);
}

TEST_F(Boosters, DrillAddsSlotsUpToNine) {
    LevelDef def;
    // Seven slots and two drills make nine, the limit. Nine slots from -6 to 6 have eight gaps of
    // 1.5 units and stay centred on zero. A third drill changes neither the row nor the count.
    def.slotCount = 7;
    def.boxes = {Box(RED, {0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED)})}});
    Place(def);
    Hud()->UseDrill(false);
    Hud()->UseDrill(false);
    EXPECT_EQ(Row()->slots.size(), 9u);
    EXPECT_FLOAT_EQ(Row()->slots[0]->GetTransform()->LocalPosition().x, -6.0f);
    EXPECT_FLOAT_EQ(Row()->slots[8]->GetTransform()->LocalPosition().x, 6.0f);
    Hud()->UseDrill(false);
    EXPECT_EQ(Row()->slots.size(), 9u);
    EXPECT_EQ(nGame::nController::GameManager::LastText(),
              nLocalization::LocalizationController::GetText("UI_FULL_SLOT"));
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value(), -2) << "the refused drill is not charged";
}

TEST_F(Boosters, MagnetPullsThePreferredScrewAndChargesNothingWhenNothingMoves) {
    LevelDef def;
    // The first slot wants shape 2, the second shape 0. The first pull takes screw 2 in spite of
    // its ice and the second takes screw 3. Screw 1 has shape 1 and fits neither, and by the third
    // pull the box is full, so the count stays at -2.
    def.boxes = {Box(RED, {2, 0})};
    auto iced = Sc(2, 0, 0, RED, 2);
    iced.isIce = true;
    def.layers.push_back({0, 1, {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED, 1), iced, Sc(3, 2, 0, RED)})}});
    def.layers.push_back({1, 1, {Rect({-2, 0}, {-2, 0.5f}, {Sc(4, -2, 0.5f, BLUE), Sc(5, -2, 0.0f, BLUE)})}});
    Place(def);
    // The first candidate is a Star; the first empty slot wants a Diamond: the iced Diamond screw goes.
    ASSERT_TRUE(Hud()->UseMagnet(false));
    EXPECT_EQ(S(2)->currentState, State::InBox);
    EXPECT_EQ(PersistentData::CountBoosterMagnet().Value(), -1);
    ASSERT_TRUE(Hud()->UseMagnet(false));
    EXPECT_EQ(S(3)->currentState, State::InBox);
    EXPECT_FALSE(Hud()->UseMagnet(false)) << "a full box takes nothing";
    EXPECT_EQ(PersistentData::CountBoosterMagnet().Value(), -2);
}

TEST_F(Boosters, RopeRefusalsAndThePartnerFollowing) {
    LevelDef def;
    def.slotCount = 1;
    def.boxes = {Box(RED, {0}), Box(BLUE, {0})};
    auto a = Sc(1, -1, 0, GREEN);
    a.linkScrew = 2;
    auto b = Sc(2, 1, 0, BLUE);
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {a, b})}});
    def.layers.push_back({0, 1, {Rect({-1, -2}, {1, -2}, {Sc(3, -1, -2, RED), Sc(4, 1, -2, BLUE)})}});
    Place(def);
    nGame::nController::Vibration::ClearPulses();
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar) << "one free slot and neither fits a box: Cannot";
    ASSERT_FALSE(nGame::nController::Vibration::Pulses().empty());
    EXPECT_EQ(nGame::nController::Vibration::Pulses().back().name, "ScrewBlockVibrate");
    Tap(3);  // red box full, blue comes next
    Seconds(1.6);
    // Green still has no box, so screw 1 takes the only holding slot. Its partner is flagged as
    // rope-moving at once but stays in its bar until the delay ends; 0.25 s is 15 frames, just
    // past the 12 that make 0.2 s.
    Tap(1);  // the partner fits the blue box now
    EXPECT_EQ(S(1)->currentState, State::InHole);
    EXPECT_TRUE(S(2)->isRopeMoving);
    EXPECT_EQ(S(2)->currentState, State::InBar);
    Seconds(0.25);
    EXPECT_EQ(S(2)->currentState, State::InBox) << "the partner follows 0.2 s later";
}

TEST_F(Boosters, RopeWithAnIcedPartnerShakesBothAndMovesNeither) {
    LevelDef def;
    // Green is the current box, so the tapped screw could go straight in. Only the ice on its
    // partner holds the pair back.
    def.boxes = {Box(GREEN, {0}), Box(BLUE, {0})};
    auto a = Sc(1, -1, 0, GREEN);
    a.linkScrew = 2;
    auto b = Sc(2, 1, 0, BLUE);
    b.isIce = true;
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {a, b})}});
    Place(def);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar);
    EXPECT_TRUE(S(1)->shaking);
    EXPECT_TRUE(S(2)->shaking);
    Seconds(0.3);
    EXPECT_FALSE(S(1)->shaking);
}

TEST_F(Boosters, ChainMasterAndLockWaitForTheirScrews) {
    LevelDef def;
    def.slotCount = 5;
    def.boxes = {Box(RED, {0, 0, 0, 0})};
    auto master = Sc(1, -3, 0, RED);
    master.chainScrews = {2, 3};
    auto locked = Sc(4, 3, 0, RED);
    locked.keyScrew = 2;
    def.layers.push_back({0, 1, {Rect({-3, 0}, {3, 0}, {master, Sc(2, -1, 0, RED), Sc(3, 1, 0, RED), locked})}});
    Place(def);
    Tap(1);
    Tap(4);
    EXPECT_EQ(S(1)->currentState, State::InBar) << "chained screws still in their bars";
    EXPECT_EQ(S(4)->currentState, State::InBar) << "locked";
    // Screw 2 serves both blockers: it is one of the two chained to screw 1 and it opens screw 4.
    // The chain counter reaches 0 as soon as 2 and 3 have left, while the lock waits until the key
    // lands.
    Tap(2);  // carries the key
    Tap(3);
    EXPECT_EQ(S(1)->chainCounter, 0);
    Tap(4);
    EXPECT_EQ(S(4)->currentState, State::InBar) << "the key is still flying";
    Seconds(1.05);
    Tap(4);
    Tap(1);
    EXPECT_EQ(S(4)->currentState, State::InBox);
    EXPECT_EQ(S(1)->currentState, State::InBox);
}

TEST_F(Boosters, IcedAndShutScrewsIgnoreTapsButStartTheCountdown) {
    LevelDef def;
    def.isTimeCounterLevel = true;
    def.timeLimit = 3;
    def.boxes = {Box(RED, {0, 0})};
    auto iced = Sc(1, -1, 0, RED);
    iced.isIce = true;
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {iced, Sc(2, 1, 0, RED)})}});
    Place(def);
    Seconds(2);
    EXPECT_EQ(Hud()->timeCounter, 3) << "the clock waits for the first screw tap";
    // Ice refuses the move, yet the tap still starts the level and its clock. 1.02 s is 61 frames,
    // one past the first full second, so 3 has become 2.
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar);
    EXPECT_TRUE(Logic()->isStart);
    Seconds(1.02);
    EXPECT_EQ(Hud()->timeCounter, 2);
    // A popup pauses the clock; closing the last one continues it.
    nGame::nController::GameLogic::WinLevel(false);
    // The second already running is still counted off, 2 to 1, and then the clock holds. After the
    // popup closes a whole new second has to pass: the counter still shows 1 at 0.5 s, and the
    // loss has come by 1.1 s.
    Seconds(3);
    EXPECT_EQ(Hud()->timeCounter, 1);
    HideStandInPopup();
    Seconds(0.5);
    EXPECT_EQ(Hud()->timeCounter, 1);
    Seconds(0.6);
    EXPECT_EQ(LastPopup(), "lose 0");
}

TEST_F(Boosters, TheCountdownCannotTurnAWinIntoALoss) {
    LevelDef def;
    def.isTimeCounterLevel = true;
    def.timeLimit = 2;
    def.boxes = {Box(RED, {0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED)})}});
    // A loose bar high above still falling when the time runs out.
    def.layers.push_back({1, 1, {Rect({3, 60}, {3, 54}, {})}});
    Place(def);
    Tap(1);
    Seconds(2.2);
    EXPECT_TRUE(Lvl()->IsStillHaveBar());
    EXPECT_TRUE(popups.empty());
    Seconds(6);
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
}

TEST_F(Boosters, AllInBarIcedLosesRightAfterTheMove) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 0})};
    auto iced = Sc(2, 1, 0, RED);
    iced.isIce = true;
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), iced})}});
    def.layers.push_back({1, 1, {Rect({1, -1}, {1, 1}, {Sc(3, 1, 1, BLUE), Sc(4, 1, -1, BLUE)})}});
    def.boxes.push_back(Box(BLUE, {0, 0}));
    Place(def);
    Tap(1);
    EXPECT_EQ(LastPopup(), "") << "the covered ice did not thaw and blue screws remain free";
    // The current box is red, so both blue screws go to the row, with no frame stepped between the
    // taps. That leaves iced screw 2 alone in the bars, and the loss comes from the tap itself,
    // without any delay.
    Tap(3);
    Tap(4);
    EXPECT_EQ(LastPopup(), "lose 3");
}

}  // namespace
