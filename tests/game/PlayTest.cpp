/*
 * Checks play on two levels. The PlayRulesTable tests pass plain view structs to PlayRules
 * functions, without a scene, and pin down which slot, verdict or loss wins when several
 * conditions hold at once. The Play tests build a real board through the fixture, tap it, step the
 * clock and read screws, boxes and recorded popups, which pins down timing: when a loss is
 * announced, how long a box change takes, when a fallen bar stops counting. Board tests that loop
 * over cases rebuild the scene by hand at the end of each pass.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/nGame/nController/PlayRules.h"
#include "game/nGame/nGameComponent/Bar.h"

using namespace gametest;
using nGame::nController::PlayRules;
using nGame::nLevel::LevelDef;

namespace {

constexpr int RED = 5, BLUE = 3, GREEN = 0;

class Play : public PlayFixture {};

TEST_F(Play, TappingEveryScrewIntoItsBoxWinsOnceTheBarHasFallen) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, RED)})}});
    Place(def);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBox);
    Tap(2);
    EXPECT_EQ(S(2)->currentState, State::InBox);
    EXPECT_TRUE(Boxes()->_currentBox->isFullBox);
    EXPECT_EQ(Lvl()->countScrewInBar, 0);
    // No screw is left in a bar by now, but the win also waits for the bars themselves: one that
    // is still falling counts as present, so emptying the bars is not enough.
    Seconds(1.2);
    EXPECT_TRUE(popups.empty()) << "the bar is still falling";
    Seconds(4);
    EXPECT_FALSE(Lvl()->IsStillHaveBar());
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
}

// Rules over board state: the tables the solver shares.
TEST(PlayRulesTable, BoxChoiceMatchesColourAndShapeExactly) {
    // The current box has open slots of shapes 0, 1 and 0, the next box a single one of shape 2. A
    // moving change shuts only the current box: red 0 then finds nothing, while blue 2 still
    // enters the next box if the extra box is on. Without the extra box the next box is never a
    // target.
    nGame::nController::BoxView cur{true, RED, {0, 1, 0}, {false, false, false}, false};
    nGame::nController::BoxView next{true, BLUE, {2}, {false}, false};
    struct Case {
        int color, shape;
        bool extra, moving;
        PlayRules::BoxTarget box;
        int slot;
    };
    using T = PlayRules::BoxTarget;
    for (Case c : {Case{RED, 0, false, false, T::Current, 0}, Case{RED, 1, false, false, T::Current, 1},
                   Case{RED, 2, false, false, T::None, -1}, Case{BLUE, 2, false, false, T::None, -1},
                   Case{BLUE, 2, true, false, T::Next, 0}, Case{BLUE, 0, true, false, T::None, -1},
                   Case{RED, 0, false, true, T::None, -1}, Case{BLUE, 2, true, true, T::Next, 0}}) {
        auto got = PlayRules::ChooseBoxSlot(cur, next, c.extra, c.moving, c.color, c.shape);
        EXPECT_EQ(got.box, c.box) << c.color << "/" << c.shape << " extra " << c.extra << " moving " << c.moving;
        EXPECT_EQ(got.slot, c.slot);
    }
    // With slot 0 taken, red shape 0 has to skip slot 1, whose shape is 1, and land in slot 2. The
    // result is an index into the box, not a count of matching slots.
    cur.slotTaken = {true, false, false};
    EXPECT_EQ(PlayRules::ChooseBoxSlot(cur, next, false, false, RED, 0).slot, 2);
}

TEST(PlayRulesTable, FullRowLossAndItsExceptions) {
    auto box = [](int color, std::vector<bool> taken, bool flag) {
        return nGame::nController::BoxView{true, color, std::vector<int>(taken.size(), 0), taken, flag};
    };
    struct Case {
        const char* what;
        PlayRules::RowLossView v;
        bool lost;
    };
    // The base case is a loss: no free holding slot, a current box with one slot still open, and a
    // held green screw that neither box wants. Each case below copies it and changes only what it
    // names, so a different result comes from that change.
    PlayRules::RowLossView base;
    base.current = box(RED, {true, false}, false);
    base.next = box(BLUE, {false}, false);
    base.heldColors = {GREEN};
    auto with = [&](auto fn) {
        PlayRules::RowLossView v = base;
        fn(v);
        return v;
    };
    std::vector<Case> cases = {
        {"row full, box not full", base, true},
        {"a slot free", with([](auto& v) { v.freeHoldingSlots = 1; }), false},
        {"the move completed the box", with([&](auto& v) {
             v.current = box(RED, {true, true}, true);
         }),
         false},
        {"extra on, only current full", with([&](auto& v) {
             // Turning the extra box on makes the rule stricter. A full current box saves the row
             // by itself otherwise, but here the waiting blue box is still open, so the row is
             // lost until both are full.
             v.current = box(RED, {true, true}, true);
             v.extraBoxActive = true;
         }),
         true},
        {"extra on, both full", with([&](auto& v) {
             v.current = box(RED, {true, true}, true);
             v.next = box(BLUE, {true}, true);
             v.extraBoxActive = true;
         }),
         false},
        {"change under way takes a held screw", with([](auto& v) {
             // During a change the coming box is what matters. Blue among the held screws will
             // enter it and free a slot; with green alone nothing would leave the row.
             v.boxMoving = true;
             v.heldColors = {GREEN, BLUE};
         }),
         false},
        {"change under way takes nothing", with([](auto& v) { v.boxMoving = true; }), true},
        {"box full but its flag not yet set", with([&](auto& v) {
             // Both slots are taken but the flag is still false, and the row is saved all the
             // same. Fullness has to be read from the slots, since the flag can lag behind them.
             v.current = box(RED, {true, true}, false);
         }),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayRules::IsRowFullLoss(c.v), c.lost) << c.what;
}

TEST(PlayRulesTable, TapRefusalsInTheirOrder) {
    using V = PlayRules::TapVerdict;
    struct Case {
        const char* what;
        PlayRules::TapView t;
        V verdict;
    };
    // A default view with free holding slots passes every check, so each case sets only the
    // obstacle it tests. Where two obstacles are set, the verdict shows which is checked first:
    // covered and locked reports Blocked.
    PlayRules::TapView ok;
    ok.freeHoldingSlots = 3;
    auto with = [&](auto fn) {
        PlayRules::TapView t = ok;
        fn(t);
        return t;
    };
    std::vector<Case> cases = {
        {"free", ok, V::Move},
        {"not in bar", with([](auto& t) { t.inBar = false; }), V::NotInBar},
        {"covered", with([](auto& t) { t.blocked = true; }), V::Blocked},
        {"covered and locked", with([](auto& t) { t.blocked = t.locked = true; }), V::Blocked},
        {"locked", with([](auto& t) { t.locked = true; }), V::Locked},
        {"rope, one slot, no box", with([](auto& t) {
             // A rope moves two screws, so one free slot is too few unless one end goes into a
             // box. The next case keeps the single slot and lets the partner fit a box, which
             // turns the refusal into a move.
             t.hasRope = true;
             t.freeHoldingSlots = 1;
         }),
         V::RopeCannot},
        {"rope, one slot, partner fits a box", with([](auto& t) {
             t.hasRope = true;
             t.freeHoldingSlots = 1;
             t.partnerCanEnterBox = true;
         }),
         V::Move},
        {"rope, partner iced", with([](auto& t) {
             t.hasRope = true;
             t.partnerIced = true;
         }),
         V::RopeShake},
        {"rope, partner shut", with([](auto& t) {
             t.hasRope = true;
             t.partnerShutterClosed = true;
         }),
         V::RopeShake},
        {"rope, partner covered", with([](auto& t) {
             t.hasRope = true;
             t.partnerBlocked = true;
         }),
         V::RopeShake},
        {"chain master waiting", with([](auto& t) { t.chainMasterWaiting = true; }), V::ChainWaiting},
        {"pulled by its rope skips every check", with([](auto& t) {
             t.ropeMoving = true;
             t.blocked = t.locked = true;
         }),
         V::Move},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayRules::CheckTap(c.t), c.verdict) << c.what;
}

TEST(PlayRulesTable, AMoveGoesToItsBoxSlotElseTheFirstFreeHoldingSlot) {
    // The shape 0 slot is open and the shape 1 slot is taken. Red 0 therefore goes to the box and
    // the holding index stays -1 although the row has room. Red 1 falls through to the row, where
    // held {true, false, false} gives index 1.
    nGame::nController::BoxView cur{true, RED, {0, 1}, {false, true}, false};
    nGame::nController::BoxView none;
    struct Case {
        const char* what;
        int color, shape;
        std::vector<bool> held;
        PlayRules::BoxTarget box;
        int holding;
    };
    using T = PlayRules::BoxTarget;
    for (const Case& c : {Case{"its box has the slot, the row is not asked", RED, 0, {false}, T::Current, -1},
                          Case{"the box's slot of that shape is taken", RED, 1, {true, false, false}, T::None, 1},
                          Case{"another colour", BLUE, 0, {false, false}, T::None, 0},
                          Case{"nothing takes it", BLUE, 0, {true, true}, T::None, -1}}) {
        auto place = PlayRules::PlaceOf(cur, none, false, false, c.color, c.shape, c.held);
        EXPECT_EQ(place.box.box, c.box) << c.what;
        EXPECT_EQ(place.holdingSlot, c.holding) << c.what;
        EXPECT_EQ(place.Moves(), c.box != T::None || c.holding >= 0) << c.what;
    }
}

TEST(PlayRulesTable, TicksTakeUncoveredScrewsInBarsAndWiresWithBothEndsIn) {
    struct Case {
        const char* what;
        PlayRules::TickView v;
        bool ice, shutter, bomb, swap;
    };
    // Unlike the helpers above, this one starts with every blocker present, so a case shows what
    // one missing condition switches off. Covering the screw stops ice, shutter and bomb but not
    // the wire, while leaving the bar stops all four.
    auto with = [](auto f) {
        PlayRules::TickView v;
        v.iced = v.shutter = v.bomb = v.swapWire = v.swapPartnerInBar = true;
        f(v);
        return v;
    };
    for (const Case& c : {
             Case{"everything in its bar, uncovered", with([](auto&) {}), true, true, true, true},
             Case{"covered: the blockers wait, the wire trades", with([](auto& v) { v.covered = true; }), false, false,
                  false, true},
             Case{"left its bar", with([](auto& v) { v.inBar = false; }), false, false, false, false},
             Case{"the wire's other end left", with([](auto& v) { v.swapPartnerInBar = false; }), true, true, true,
                  false},
             Case{"not the wire's authored end", with([](auto& v) { v.swapWire = false; }), true, true, true, false},
             Case{"no blockers", PlayRules::TickView{}, false, false, false, false},
         }) {
        PlayRules::Tick t = PlayRules::TickOf(c.v);
        EXPECT_EQ(t.crackIce, c.ice) << c.what;
        EXPECT_EQ(t.turnShutter, c.shutter) << c.what;
        EXPECT_EQ(t.countBomb, c.bomb) << c.what;
        EXPECT_EQ(t.swapColors, c.swap) << c.what;
    }
}

TEST(PlayRulesTable, TickLossesComeShutterThenIceThenBomb) {
    using L = PlayRules::TickLoss;
    using B = PlayRules::BarScrewView;
    struct Case {
        const char* what;
        std::vector<B> screws;
        bool bomb;
        L loss;
    };
    // Each triple reads in bar, shut, iced. Screws outside the bars do not count: in the first
    // case the second screw is free of both blockers, but it has left its bar, so everything
    // remaining is shut and Shutter wins over ice and bomb. With nothing left in bars, "all shut"
    // must not hold by default, hence None.
    for (const Case& c : {
             Case{"all shut and iced, a bomb too", {{true, true, true}, {false, false, false}}, true, L::Shutter},
             Case{"all iced, a bomb too", {{true, false, true}}, true, L::Ice},
             Case{"one screw free, a bomb", {{true, false, true}, {true, false, false}}, true, L::Bomb},
             Case{"one screw free", {{true, true, false}, {true, false, false}}, false, L::None},
             Case{"nothing left in bars", {{false, false, false}}, false, L::None},
         }) {
        int inBar = 0;
        for (const B& b : c.screws)
            inBar += b.inBar;
        EXPECT_EQ(PlayRules::TickLossOf(c.screws, inBar, c.bomb), c.loss) << c.what;
    }
}

TEST_F(Play, CoverTestCountsOnlyBarsAboveTheScrew) {
    struct Case {
        const char* what;
        int coverLayer;
        engine::Vector2 a, b;
        bool blocked;
    };
    // The screw sits at the origin. The second cover passes one unit above it, outside the circle
    // of radius 0.3, and the third crosses it exactly but on layer 0, below the screw's own layer
    // 1.
    for (Case c : {Case{"bar above across the screw", 1, {-1, 0}, {1, 0}, true},
                   Case{"bar above, clear of the 0.3 circle", 1, {-1, 1.0f}, {1, 1.0f}, false},
                   Case{"bar below across the screw", 0, {-1, 0}, {1, 0}, false}}) {
        LevelDef def;
        def.boxes = {Box(RED, {0, 0})};
        // The screw's own bar is vertical, on layer 1 unless the cover lies below it.
        int screwLayer = c.coverLayer == 0 ? 1 : 0;
        nGame::nLevel::LayerDef own{screwLayer, 1, {Rect({0, -1}, {0, 0}, {Sc(1, 0, 0, RED), Sc(2, 0, -1, RED)})}};
        nGame::nLevel::LayerDef cover{c.coverLayer, 1, {Rect(c.a, c.b, {})}};
        def.layers = screwLayer == 0 ? std::vector{own, cover} : std::vector{cover, own};
        Place(def);
        // Read right after Place, because the cover has no screws to pin it and begins to fall
        // once time is stepped.
        EXPECT_EQ(S(1)->IsBlocked(), c.blocked) << c.what;
        Tap(1);
        EXPECT_EQ(S(1)->currentState == State::InBar, c.blocked) << c.what;
        // The next case needs an empty scene, or the bars of this one would still take part in its
        // cover test. SetUp then creates the controllers again.
        engine::Runtime::Reset();
        SetUp();
    }
}

TEST_F(Play, TapTakesTheHighestLayerUnderTheCircleThenTheNearest) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 0, 0, 0})};
    def.layers.push_back({2, 1, {Rect({-3, 0}, {-0.2f, 0}, {Sc(1, -0.2f, 0, RED), Sc(9, -3, 0, RED)})}});
    def.layers.push_back({3, 1, {Rect({0.3f, 0}, {0.3f, -3}, {Sc(2, 0.3f, 0, RED), Sc(3, 0.3f, -3, RED)})}});
    def.layers.push_back({3, 1, {Rect({-0.5f, 0.6f}, {-3, 0.6f}, {Sc(4, -0.5f, 0.6f, RED), Sc(5, -3, 0.6f, RED)})}});
    Place(def);
    // CheckClick reads lastMousePosition, so it is set by hand. At (-0.15, 0.1) screw 1 is about
    // 0.11 away and screw 2 about 0.46, yet the higher layer wins. At (-0.2, 0.45) screws 4 and 2
    // share a layer, and 4 wins at about 0.34 against 0.67.
    auto pick = [&](float x, float y) {
        Logic()->lastMousePosition = {x, y};
        auto* c = Logic()->CheckClick(nGame::nController::GameLogic::SCREW_LAYER_MASK);
        return c ? c->GetGameObject()->GetComponent<Screw>() : nullptr;
    };
    // Nearer the layer-2 screw, yet the layer-3 one wins.
    EXPECT_EQ(pick(-0.15f, 0.1f), S(2));
    // Two layer-3 screws under the circle: the nearer centre.
    EXPECT_EQ(pick(-0.2f, 0.45f), S(4));
    EXPECT_EQ(pick(0.2f, 0.2f), S(2));
    EXPECT_EQ(pick(5, 5), nullptr);
}

TEST_F(Play, AStarScrewWaitsInTheRowWhenOnlyPhillipsSlotsAreLeft) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 1, 0})};
    def.layers.push_back(
        {0, 1, {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED, 1), Sc(2, 0, 0, RED, 1), Sc(3, 2, 0, RED)})}});
    Place(def);
    Tap(1);
    ASSERT_EQ(S(1)->currentState, State::InBox);
    // The parent transform tells which slot took the screw, which the InBox state alone does not.
    // Slot 1 is the only one of shape 1.
    EXPECT_EQ(S(1)->GetTransform()->Parent(), Boxes()->_currentBox->slots[1]->GetTransform());
    Tap(2);
    EXPECT_EQ(S(2)->currentState, State::InHole) << "the only Star slot is taken";
    EXPECT_EQ(Row()->slots[0]->screw.Get(), S(2));
    Tap(3);
    EXPECT_EQ(S(3)->GetTransform()->Parent(), Boxes()->_currentBox->slots[0]->GetTransform());
}

TEST_F(Play, FillingTheLastHoldingSlotLosesAfterAFifthOfATenth) {
    LevelDef def;
    def.slotCount = 1;
    def.boxes = {Box(RED, {0}), Box(BLUE, {0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, BLUE)})}});
    Place(def);
    Tap(2);
    EXPECT_EQ(S(2)->currentState, State::InHole);
    // The loss is checked after a short delay, not in the tap. At 60 frames a second it has not
    // come after two frames, about 0.033 s, and has come after four, about 0.067 s.
    Step(2);
    EXPECT_TRUE(popups.empty());
    Step(2);
    EXPECT_EQ(popups, std::vector<std::string>{"lose 0"});
    EXPECT_TRUE(Logic()->isLose);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar) << "taps are ignored during a loss";
}

TEST_F(Play, TheMoveThatCompletesTheBoxSavesAFullRow) {
    LevelDef def;
    def.slotCount = 1;
    def.boxes = {Box(RED, {0}), Box(BLUE, {0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, BLUE)})}});
    Place(def);
    Tap(2);
    // No frame is stepped between the two taps, so the check for the full row runs with the red
    // box already complete. A Step here would let the loss come first.
    Tap(1);  // completes the red box before the held screw's check runs
    Seconds(0.2);
    EXPECT_TRUE(popups.empty());
    Seconds(1.6);
    EXPECT_EQ(S(2)->currentState, State::InBox) << "the blue box took the held screw";
    Seconds(5);
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
}

TEST_F(Play, BoxChangeTimingAndHeldScrews) {
    struct Case {
        const char* what;
        int tapAfter;  // the held screw's id
        double at;     // seconds after the first box filled
        const char* outcome;
    };
    // All three taps land while a box change is under way, with one holding slot that the tapped
    // screw fills. Blue is what the coming box wants, so the first two end in a win; green is not,
    // so the third loses.
    for (Case c : {Case{"held during the close, taken by the new box", 2, 0.3, "win"},
                   Case{"held while the new box slides in, taken on arrival", 2, 1.0, "win"},
                   Case{"held during the close, the new box takes nothing", 3, 0.3, "lose 0"}}) {
        LevelDef def;
        def.slotCount = 1;
        def.boxes = {Box(RED, {0}), Box(BLUE, {0}), Box(GREEN, {0})};
        def.layers.push_back(
            {0, 1, {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED), Sc(2, 0, 0, BLUE), Sc(3, 2, 0, GREEN)})}});
        Place(def);
        Tap(1);
        Seconds(c.at);
        EXPECT_EQ(Boxes()->isBoxMoving, true) << c.what;
        Tap(c.tapAfter);
        EXPECT_EQ(S(c.tapAfter)->currentState, State::InHole) << c.what;
        Seconds(0.2);
        // Even the losing case shows nothing this soon: its loss is announced only later, within
        // the 1.5 s stepped next.
        EXPECT_TRUE(popups.empty()) << c.what;
        Seconds(1.5);
        if (std::string(c.outcome) == "win") {
            EXPECT_EQ(S(c.tapAfter)->currentState, State::InBox) << c.what;
            Tap(3);
            Seconds(6);
        }
        EXPECT_EQ(LastPopup(), c.outcome) << c.what;
        engine::Runtime::Reset();
        // The list belongs to the fixture and SetUp does not empty it, so an old outcome would
        // fail the next case's check for no popups.
        popups.clear();
        SetUp();
    }
}

TEST_F(Play, ALongBoxQueueIsBuiltAsItsTurnNearsAndPlaysInOrder) {
    LevelDef def;
    def.slotCount = 1;
    const std::vector<int> colours = {RED, BLUE, GREEN, RED, BLUE};
    std::vector<nGame::nLevel::ScrewDef> screws;
    // Screw ids run from 1 and positions from x = -2 to 2, so screw i + 1 matches box i and
    // tapping in id order follows the queue.
    for (size_t i = 0; i < colours.size(); ++i) {
        def.boxes.push_back(Box(colours[i], {0}));
        screws.push_back(Sc(static_cast<int>(i) + 1, -2.0f + static_cast<float>(i), 0, colours[i]));
    }
    def.layers.push_back({0, 1, {Rect({-2, 0}, {2, 0}, screws)}});
    Place(def);
    EXPECT_EQ(Boxes()->GetTransform()->Children().size(), 4u) << "the current box and three behind it";
    EXPECT_EQ(Boxes()->GetBoxesConut(), 4);
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Boxes()->_currentBox);
        EXPECT_EQ(Boxes()->_currentBox->ScrewId, colours[i]);
        if (i + 1 < colours.size()) {
            ASSERT_TRUE(Boxes()->_nextBox);
            EXPECT_EQ(Boxes()->_nextBox->ScrewId, colours[i + 1]);
        }
        Tap(static_cast<int>(i) + 1);
        EXPECT_EQ(S(static_cast<int>(i) + 1)->currentState, State::InBox);
        Seconds(2);
    }
    Seconds(5);
    // The fifth box was created during play, and boxes that have had their turn remain children of
    // the parent, so the count has grown from 4 to 5 and not shrunk.
    EXPECT_EQ(Boxes()->GetTransform()->Children().size(), 5u);
    EXPECT_EQ(LastPopup(), "win");
}

TEST_F(Play, APressTheUiDoesNotTakeReachesTheBoardThroughTheCamera) {
    engine::Screen::SetResolution(1080, 1920);
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 10;
    LevelDef def;
    def.boxes = {Box(RED, {0, 0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, RED)})}});
    Place(def);
    // The press makes a round trip: world (1, 0) is turned into a screen point, sent through the
    // event system, and the board has to convert it back to the same world point, here within
    // 0.001, for screw 2 to be hit.
    engine::Vector3 screen = cam->WorldToScreenPoint({1, 0, 0});
    engine::EventSystem::PointerDown(0, {screen.x, screen.y});
    engine::EventSystem::PointerUp(0, {screen.x, screen.y});
    Step(1);
    EXPECT_EQ(S(2)->currentState, State::InBox);
    EXPECT_NEAR(Logic()->lastMousePosition.x, 1.0f, 1e-3f);
    EXPECT_TRUE(Logic()->isStart);
}

TEST_F(Play, AFallenBarIsDeactivatedWithinTenPhysicsSteps) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, RED)})}});
    // A bar without screws has nothing to pin it and falls from the start. It stands at x = 3,
    // clear of the pinned bar, and is the second one built, hence bars[1].
    def.layers.push_back({1, 1, {Rect({3, 2}, {3, -2}, {})}});
    Place(def);
    auto* loose = built.bars[1];
    bool seenBelow = false;
    int stepsBelow = 0;
    for (int i = 0; i < 300 && loose->ActiveSelf(); ++i) {
        Step(1, 0.02);  // one physics step a frame
        // Counting comes before the position test, so the step that first reaches -15 counts as
        // zero and the one after it as one. The later check of seenBelow makes sure the bar did
        // reach that height and was not switched off earlier, which would leave the count at 0 and
        // pass.
        if (seenBelow) ++stepsBelow;
        if (!seenBelow && loose->GetTransform()->Position().y <= -15.0f) seenBelow = true;
    }
    EXPECT_TRUE(seenBelow);
    EXPECT_FALSE(loose->ActiveSelf());
    EXPECT_LE(stepsBelow, 10);
    EXPECT_TRUE(Lvl()->IsStillHaveBar()) << "the pinned bar is still there";
}

}  // namespace
