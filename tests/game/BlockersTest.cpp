/*
 * Builds small levels in code, taps screws by id and checks how the things that hold a screw back
 * react: ice, shutters, bombs, ropes, chains, locks, swaps and hidden screws. The blockers that
 * count moves share one layout, in which taps on unrelated red filler screws supply the moves
 * while the blocker itself is left alone. The others place a level of their own, with just enough
 * holes and slots for the outcome under test. A test that runs several cases rebuilds the game
 * between them by resetting the runtime and calling SetUp again, because the fixture otherwise
 * does so only once per test. Effects that take time are checked shortly before and after they are
 * due.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/GameObject.h"
#include "game/nChain/Chain.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarDesignSnapBolts.h"
#include "game/nGame/nGameComponent/BombController.h"
#include "game/nGame/nGameComponent/Chain.h"
#include "game/nGame/nGameComponent/HangingStrand.h"
#include "game/nGame/nGameComponent/Rope.h"
#include "game/nGame/nGameComponent/SwapController.h"

using namespace gametest;
using nGame::nGameComponent::BombController;
using nGame::nGameComponent::ChainHolder;
using nGame::nGameComponent::Rope;
using nGame::nGameComponent::SwapController;
using nGame::nLevel::LayerDef;
using nGame::nLevel::LevelDef;
using nGame::nLevel::ScrewDef;

namespace {

constexpr int RED = 5, BLUE = 3, GREEN = 0;
// The red box gets as many holes as there are fillers, so a filler goes into the box and uses up
// no slot. Spending all seven would fill the box; the tests here make at most three moves on one
// level.
constexpr int FILLERS = 7;

// Searches the whole runtime, not one level. Objects already being destroyed are left out, since
// they may still be listed although the effect is over.
int FxNamed(const std::string& name) {
    int n = 0;
    for (engine::GameObject* g : engine::Runtime::Get().AllGameObjects())
        if (g->Name() == name && !g->IsDestroying()) ++n;
    return n;
}

class Blockers : public PlayFixture {
protected:
    // Screw 1 (blue) carries the blocker on its own short bar with screw 2 below
    // it; screws 11.. are red fillers on a bar of their own, each tap one move.
    // `covered`: a bar on the layer above lies across screw 1.
    void PlaceWith(const ScrewDef& blocker, bool covered, std::vector<ScrewDef> extra = {}) {
        // Screw 1 sits at the origin, at the top of an upright bar that reaches down to screw 2 at
        // y -1.5. The fillers lie at y -4, with ids 11 to 17 from x -3 to 3. The cover runs from x
        // -1 to 1 at y 0 on layer 1, so it crosses screw 1 but leaves screw 2 and the fillers
        // free.
        LevelDef def;
        def.slotCount = 7;
        def.boxes = {Box(RED, std::vector<int>(FILLERS, 0))};
        std::vector<ScrewDef> fillers;
        for (int i = 0; i < FILLERS; ++i)
            fillers.push_back(Sc(11 + i, -3.0f + i, -4, RED));
        std::vector<ScrewDef> own{blocker, Sc(2, 0, -1.5f, GREEN)};
        for (auto& e : extra)
            own.push_back(e);
        def.layers.push_back({0, 1, {Rect({0, -1.5f}, {0, 0}, own), Rect({-3, -4}, {3, -4}, fillers)}});
        if (covered) def.layers.push_back({1, 1, {Rect({-1, 0}, {1, 0}, {Sc(3, -1, 0, GREEN), Sc(4, 1, 0, GREEN)})}});
        Place(def);
    }
    // The counter lives in the fixture, so a second call carries on with untouched fillers. It
    // must go back to 0 whenever the level is rebuilt, or the taps would start partway through the
    // row.
    void Moves(int n) {
        for (int i = 0; i < n; ++i)
            Tap(11 + next++);
    }
    int next = 0;
};

// The makers from here to Bomb return screw 1 in blue. The shared layout has only a red box, so
// once freed the screw goes to a slot and ends InHole.
ScrewDef Iced() {
    ScrewDef s = Sc(1, 0, 0, BLUE);
    s.isIce = true;
    return s;
}
ScrewDef Shutter(bool open) {
    ScrewDef s = Sc(1, 0, 0, BLUE);
    s.isShutter = true;
    s.isShutterOpening = open;
    return s;
}
ScrewDef Bomb(int counter) {
    ScrewDef s = Sc(1, 0, 0, BLUE);
    s.isBomb = true;
    s.bombCounter = counter;
    return s;
}

// A covered ice screw does not gather moves for later: its count stays at 0 after three.
// Uncovered, the count rises by one a move and also picks the crack animation, so two moves give
// IceCrack2 and the third frees the screw.
TEST_F(Blockers, IceThawsOnTheThirdUncoveredMoveOnly) {
    struct Case {
        bool covered;
        int moves;
        bool iced;
    };
    for (Case c : {Case{false, 2, true}, Case{false, 3, false}, Case{true, 3, true}}) {
        PlaceWith(Iced(), c.covered);
        Moves(c.moves);
        EXPECT_EQ(S(1)->isIce, c.iced) << "covered " << c.covered << " moves " << c.moves;
        EXPECT_EQ(S(1)->iceCount, c.covered ? 0 : c.moves);
        if (!c.covered) {
            EXPECT_EQ(S(1)->iceAnim, "IceCrack" + std::to_string(c.moves));
        }
        Tap(1);
        // One comparison covers both outcomes: a screw still iced must stay in the bar, and a
        // thawed one must have left it.
        EXPECT_EQ(S(1)->currentState == State::InBar, c.iced) << "an iced screw ignores taps";
        engine::Runtime::Reset();
        SetUp();
        next = 0;
    }
}

TEST_F(Blockers, AShutterTogglesOnEveryUncoveredMove) {
    struct Case {
        bool authoredOpen, covered;
        int moves;
        bool open;
    };
    for (Case c : {Case{true, false, 1, false}, Case{true, false, 2, true}, Case{false, false, 1, true},
                   Case{true, true, 2, true}}) {
        PlaceWith(Shutter(c.authoredOpen), c.covered);
        Moves(c.moves);
        EXPECT_EQ(S(1)->isShutterOpening, c.open) << c.authoredOpen << c.covered << c.moves;
        // The sprite is checked beside the flag, so that what the player sees cannot drift from
        // what the rules use.
        EXPECT_EQ(S(1)->shutterAnim->sprite, c.open ? "blocker/shutter_open" : "blocker/shutter_closed");
        engine::Runtime::Reset();
        SetUp();
        next = 0;
    }
}

// The counter drops before the state is shown: from 3 the three moves read 2, 1, 0 with Firing,
// Active and Exploded. The loss is set at once on the third move, but its popup waits for the
// blast to play out.
TEST_F(Blockers, ABombAtThreeFiresThenGoesActiveThenExplodesOnTheThirdUncoveredMove) {
    PlaceWith(Bomb(3), false);
    BombController* bomb = S(1)->GetBombController();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->txtBombCounter, "3");
    ASSERT_NE(bomb->counterText.Get(), nullptr);
    EXPECT_EQ(bomb->counterText->text, "3") << "the plate shows the counter";
    const char* states[] = {"Firing", "Active", "Exploded"};
    for (int i = 0; i < 3; ++i) {
        Moves(1);
        EXPECT_EQ(bomb->bombAnim, states[i]);
        EXPECT_EQ(bomb->txtBombCounter, std::to_string(2 - i));
        EXPECT_EQ(bomb->counterText->text, bomb->txtBombCounter);
    }
    EXPECT_TRUE(Logic()->isLose);
    EXPECT_TRUE(Logic()->isPause) << "no tap is taken while the explosion plays";
    ASSERT_EQ(Lvl()->screwBombExploded.size(), 1u);
    EXPECT_TRUE(popups.empty()) << "the popup waits for the blast";
    // The small margin carries the clock past the moment of the event instead of stopping right on
    // it.
    Seconds(BombController::EXPLODE_EVENT_SECONDS + 0.05);
    EXPECT_EQ(popups, std::vector<std::string>{"lose 1"});
}

TEST_F(Blockers, ACoveredBombWaitsAndABombInASlotIsDisarmed) {
    PlaceWith(Bomb(2), true);
    // Three moves are more than the counter of 2, so an uncovered bomb would have gone off by now.
    Moves(3);
    EXPECT_EQ(S(1)->bombCounter, 2);
    EXPECT_TRUE(popups.empty());
    engine::Runtime::Reset();
    SetUp();
    next = 0;
    PlaceWith(Bomb(2), false);
    // Pulling the bomb is itself a move, yet the counter still reads 2 at the end: the bomb is
    // disarmed before that move could count against it.
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InHole);
    EXPECT_FALSE(S(1)->isBomb);
    Moves(3);
    Seconds(1);
    EXPECT_EQ(S(1)->bombCounter, 2);
    EXPECT_FALSE(Logic()->isLose);
}

// With screw 3 gone, the two screws that remain are both blocked, so the game is lost and the
// reason must name the blocker. When shutters and ice are both present, the shutter's reason 2
// comes before the ice's 3.
TEST_F(Blockers, ClosedShuttersLoseWithReasonTwoBeforeIceIsLookedAt) {
    struct Case {
        const char* what;
        bool shutter, ice;
        std::string popup;
    };
    for (Case c : {Case{"shutters closing", true, false, "lose 2"}, Case{"ice", false, true, "lose 3"},
                   Case{"both", true, true, "lose 2"}}) {
        LevelDef def;
        def.boxes = {Box(RED, {0})};
        ScrewDef a = Sc(1, -1, 0, BLUE), b = Sc(2, 1, 0, BLUE);
        def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {a, b, Sc(3, 0, 0, RED)})}});
        Place(def);
        for (int id : {1, 2}) {
            // Set straight on the screws: a level file allows only one of them.
            if (c.shutter) S(id)->InitShutter(), S(id)->isShutterOpening = true;
            if (c.ice) S(id)->InitIce();
        }
        // The shutters are still open before this tap, and the tap is the move that closes them.
        // The loss therefore has to be judged after the blockers have reacted, not before.
        Tap(3);
        EXPECT_EQ(LastPopup(), c.popup) << c.what;
        engine::Runtime::Reset();
        SetUp();
    }
}

// Both screws are blue with no blue box, so the pair needs two free slots. The first tap must
// check the partner as well, for room and for cover, or one screw would leave alone.
TEST_F(Blockers, TheRopePairLeavesTogetherOrNotAtAll) {
    struct Case {
        const char* what;
        int slots;
        bool partnerCovered;
        bool moves;
    };
    for (Case c : {Case{"one free slot", 1, false, false}, Case{"two free slots", 2, false, true},
                   Case{"partner covered", 3, true, false}}) {
        LevelDef def;
        def.slotCount = c.slots;
        def.boxes = {Box(RED, {0})};
        ScrewDef a = Sc(1, -1, 0, BLUE), b = Sc(2, 1, 0, BLUE);
        a.linkScrew = 2;
        // The ice serves as a move counter: it rises by 1 when the pair leaves and by 0 when the
        // tap is refused, so two screws on a rope cost a single move.
        ScrewDef ice = Sc(5, 0, -2, GREEN);
        ice.isIce = true;
        def.layers.push_back(
            {0, 1, {Rect({-1, 0}, {1, 0}, {a, b}), Rect({0, -2}, {0, -3}, {ice, Sc(6, 0, -3, GREEN)})}});
        // This upright bar at x 1 crosses screw 2 only; screw 1 at x -1 stays free, so a refusal
        // can come only from the partner.
        if (c.partnerCovered) def.layers.push_back({1, 1, {Rect({1, -0.5f}, {1, 0.5f}, {Sc(3, 1, 0.5f, RED)})}});
        Place(def);
        Tap(1);
        // The partner follows a little after the tapped screw, so its state can be read only after
        // this wait.
        Seconds(0.3);
        EXPECT_EQ(S(1)->currentState != State::InBar, c.moves) << c.what;
        EXPECT_EQ(S(2)->currentState != State::InBar, c.moves) << c.what;
        EXPECT_EQ(S(5)->iceCount, c.moves ? 1 : 0) << c.what << ": the partner's follow-up does not tick";
        if (c.moves) {
            auto ropes = built.root->GetComponentsInChildren<Rope>(true);
            ASSERT_EQ(ropes.size(), 1u);
            Rope* rope = ropes[0];
            ASSERT_NE(rope, nullptr);
            // Counted from the tap, the rope is still whole after about 0.5 seconds and has
            // snapped after about 1.2.
            Seconds(0.2);
            EXPECT_FALSE(rope->broken);
            Seconds(0.7);
            EXPECT_TRUE(rope->broken);
            EXPECT_TRUE(rope->_joint2Ds->IsLoose());
            // It frays at both ends as it lets go, and the fibres are gone once they have flown.
            EXPECT_EQ(FxNamed("RopeSnapFx"), 2);
            Seconds(1.5);
            EXPECT_EQ(FxNamed("RopeSnapFx"), 0);
        }
        engine::Runtime::Reset();
        SetUp();
    }
}

TEST_F(Blockers, AChainMasterWaitsForItsChainedScrewsAndItsRingCountsThem) {
    LevelDef def;
    def.slotCount = 7;
    // Four holes for the master and its three chained screws, so that the master, which leaves
    // last, still finds one.
    def.boxes = {Box(RED, {0, 0, 0, 0})};
    ScrewDef m = Sc(1, 0, 0, RED);
    m.chainScrews = {2, 3, 4};
    def.layers.push_back({0,
                          1,
                          {Rect({-2, 0}, {2, 0}, {m, Sc(5, 2, 0, GREEN)}),
                           Rect({-2, -3}, {2, -3}, {Sc(2, -2, -3, RED), Sc(3, 0, -3, RED), Sc(4, 2, -3, RED)})}});
    Place(def);
    ChainHolder* ring = S(1)->chainHolder.Get();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->VisibleIcons(), 3);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar);
    for (int id : {2, 3, 4}) {
        Tap(id);
        // The ids 2, 3 and 4 leave 2, 1 and 0 chains. The counter changes with the tap, while the
        // ring's icon goes only after its drop has played, hence the wait between the two checks.
        EXPECT_EQ(S(1)->chainCounter, 4 - id);
        EXPECT_EQ(FxNamed("ChainSnapFx"), 1) << "each chain snaps with sparks at the master";
        // The wait also lets the sparks run out, so that the next round again finds one effect and
        // not two.
        Seconds(ChainHolder::DROP_DELAY + ChainHolder::DROP_SECONDS + 0.1);
        EXPECT_EQ(ring->VisibleIcons(), 4 - id);
    }
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBox);
}

// The checks stand on both sides of one second: at 0.9 the lock still holds and ignores a tap, and
// at 1.05 it is open. The lock names its key through keyScrew, while the visible key hangs on
// screw 2.
TEST_F(Blockers, ALockOpensOneSecondAfterItsKeyLeaves) {
    LevelDef def;
    def.slotCount = 7;
    def.boxes = {Box(RED, {0, 0})};
    ScrewDef lock = Sc(1, -1, 0, RED);
    lock.keyScrew = 2;
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {lock, Sc(2, 1, 0, RED), Sc(3, 0, 0, GREEN)})}});
    Place(def);
    ASSERT_TRUE(S(2)->goKey);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar);
    Tap(2);
    Seconds(0.9);
    EXPECT_TRUE(S(1)->isLock) << "the key is still flying";
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBar);
    Seconds(0.15);
    EXPECT_FALSE(S(1)->isLock);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBox);
}

TEST_F(Blockers, SwapPairsExchangeColoursEveryMoveCoveredOrNot) {
    // Only screw 1 names its partner, yet both change colour. Screw 20 sits on the same bar, 0.75
    // below it. The bar above covers screw 1 throughout, which would stop ice or a bomb but does
    // not stop a swap.
    PlaceWith(
        [] {
            ScrewDef s = Sc(1, 0, 0, BLUE);
            s.swapScrew = 20;
            return s;
        }(),
        true, {Sc(20, 0, -0.75f, GREEN)});
    EXPECT_EQ(S(1)->ScrewId, BLUE);
    Moves(1);
    EXPECT_EQ(S(1)->ScrewId, GREEN);
    EXPECT_EQ(S(20)->ScrewId, BLUE);
    // A second move swaps the colours back, so the pair alternates and does not settle after one
    // exchange.
    Moves(1);
    EXPECT_EQ(S(1)->ScrewId, BLUE);
    SwapController* wire = S(1)->swapWire.Get();
    ASSERT_NE(wire, nullptr);
    // The screws are 0.75 apart, which rounds to 1.
    EXPECT_FLOAT_EQ(wire->mat->GetFloat("_Amount"), 1.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(wire->mat->GetFloat("_Transition"), 0.0f) << "1, then 0";
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Rounding halves up would turn
// 2.5 into 3 and 0.5 into 1.
TEST(SwapWireAmount, RoundsToTheNearestWholeUnitHalvesToEven) {
    struct Case {
        float distance, amount;
    };
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{2.4f, 2}, Case{2.6f, 3}, Case{0.5f, 0}})
        EXPECT_FLOAT_EQ(SwapController::RoundedAmount(c.distance), c.amount) << c.distance;
}

}  // namespace

namespace {

// The pair passes the slot check at the first tap, with two slots free, but the partner moves only
// later. Screw 3 takes the second slot in between, so the follow-up has nowhere to go. The partner
// must then stay in the bar with its moving mark cleared, as the mark would claim a move that did
// not happen.
TEST_F(Blockers, ARopePartnerWhoseFollowUpFindsNoSlotIsNotLeftMarkedAsPulled) {
    LevelDef def;
    def.slotCount = 2;
    def.boxes = {Box(RED, {0})};
    ScrewDef a = Sc(1, -1, 0, BLUE), b = Sc(2, 1, 0, BLUE);
    a.linkScrew = 2;
    def.layers.push_back(
        {0, 1, {Rect({-1, 0}, {1, 0}, {a, b}), Rect({0, -2}, {0, -3}, {Sc(3, 0, -2, GREEN), Sc(4, 0, -3, RED)})}});
    Place(def);
    Tap(1);
    Tap(3);  // takes the last slot before the partner follows
    Seconds(0.3);
    EXPECT_EQ(S(1)->currentState, State::InHole);
    EXPECT_EQ(S(2)->currentState, State::InBar);
    EXPECT_FALSE(S(2)->isRopeMoving);
}

}  // namespace

namespace {

TEST_F(Blockers, AHiddenScrewIsGreyUntilShownAndPlaysNoPartInTheRules) {
    ScrewDef s = Sc(1, 0, 0, BLUE);
    s.isHidden = true;
    PlaceWith(s, false);
    Screw* screw = S(1);
    // The test hangs its own pattern renderer on the screw and runs InitHidden again afterwards,
    // because the grey can only reach a renderer that is already set.
    engine::GameObject* patternGo = engine::GameObject::Create("Pattern", screw->GetGameObject());
    screw->renderPattern = patternGo->AddComponent<engine::SpriteRenderer>();
    screw->InitHidden();
    EXPECT_FLOAT_EQ(screw->renderPattern->color.r, 0.25f);
    ASSERT_TRUE(screw->goFxHidden);
    EXPECT_FALSE(screw->goFxHidden->ActiveSelf());
    // Revealing takes HIDDEN_SHOW_SECONDS. Afterwards the flag is cleared, the effect is on and
    // the pattern has lost its grey; the tap then shows that the screw behaves like any other.
    screw->HiddenShow();
    Seconds(Screw::HIDDEN_SHOW_SECONDS + 0.05);
    EXPECT_FALSE(screw->isHidden);
    EXPECT_TRUE(screw->goFxHidden->ActiveSelf());
    EXPECT_NE(screw->renderPattern->color.r, 0.25f);
    Tap(1);
    EXPECT_EQ(screw->currentState, State::InHole);
}

TEST_F(Blockers, TheEarlierChainLetsGoAtOnceWhenItsChainedScrewLeavesAndNotForTheMaster) {
    LevelDef def;
    def.slotCount = 7;
    def.boxes = {Box(RED, {0, 0})};
    def.layers.push_back({0, 1, {Rect({-2, 0}, {2, 0}, {Sc(1, -2, 0, RED), Sc(2, 2, 0, RED)})}});
    Place(def);
    // This chain is added by hand to a finished level, and SetScrews ties it to the screws: each
    // end point becomes a child of its screw, and the joint holds both ends.
    auto* chain = engine::GameObject::Create("ChainOld", built.root)->AddComponent<nChain::Chain>();
    chain->SetScrews(S(1), S(2));
    ASSERT_TRUE(chain->_joint2Ds);
    EXPECT_EQ(chain->point1->Parent(), S(1)->GetTransform());
    EXPECT_EQ(chain->point2->Parent(), S(2)->GetTransform());
    Tap(1);
    // A full second, so that a delayed release set off by the master would show as well.
    Seconds(1);
    EXPECT_TRUE(chain->_joint2Ds->end1Held && chain->_joint2Ds->end2Held) << "the master leaving does nothing";
    Tap(2);
    // Only the second screw passed to SetScrews breaks the chain, and 0.3 seconds is enough for
    // it.
    Seconds(0.3);
    EXPECT_TRUE(chain->_s2Broken);
    EXPECT_TRUE(chain->_joint2Ds->IsLoose()) << "no delay, unlike the rope";
}

TEST_F(Blockers, TheBoltSnappingHelperFindsTheBarItSitsOnOnce) {
    LevelDef def;
    def.boxes = {Box(RED, {0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, 0, 0, RED)})}});
    Place(def);
    nGame::nGameComponent::Bar* bar = built.root->GetComponentsInChildren<nGame::nGameComponent::Bar>(true).at(0);
    auto* helper = bar->GetGameObject()->AddComponent<BarDesignSnapBolts>();
    // Adding the component finds nothing yet; the bar is looked up when UpdatePoint is called.
    EXPECT_FALSE(helper->barDesignNew);
    helper->UpdatePoint();
    EXPECT_EQ(helper->barDesignNew.Get(), bar);
    // This object carries no bar of its own, so a fresh search here would have lost the one set by
    // hand.
    auto* elsewhere = engine::GameObject::Create("Design")->AddComponent<BarDesignSnapBolts>();
    elsewhere->barDesignNew = bar;
    elsewhere->UpdatePoint();
    EXPECT_EQ(elsewhere->barDesignNew.Get(), bar) << "a bar already set stays";
}

}  // namespace
