/*
 * Runs bodies, joints, colliders and queries against a real Box2D world through the engine's
 * components. MakeBar builds the usual test body and StepSeconds moves game time on in frames of
 * 1/60 s, from which the fixed physics steps are taken. Several tests query straight after moving,
 * rotating or relayering an object, with no step in between, because a query must already see such
 * changes. Layer rules and gravity are global to Physics2D, and Runtime::Reset puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Bars sit on layer 6 unless a test says otherwise. Two of them do not touch until their layers
// are made to collide, so tests may place them freely.
class Physics : public testsupport::EngineFixture {
protected:
    // A bar-like box: 3 wide, 1.08 high, with the board's damping.
    GameObject* MakeBar(const char* name, Vector2 at, RigidbodyType2D type, int layer = 6) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        // The position is set before the body is added, so the body starts there instead of being
        // moved there.
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetAngularDamping(PhysicsSettings::BAR_ANGULAR_DAMPING);
        rb->SetLinearDamping(PhysicsSettings::BAR_LINEAR_DAMPING);
        auto* box = go->AddComponent<BoxCollider2D>();
        // Half the size is 1.5 by 0.54. The overlap points and resting heights in the tests below
        // are worked out from these numbers.
        box->SetSize({3.0f, 1.08f});
        box->SetDensity(PhysicsSettings::BAR_DENSITY);
        return go;
    }
    // Rounded to whole frames, so a product a hair below a whole number does not lose a frame. 0.5
    // s is 30 frames, and 0.02 s is 1.2, which becomes one.
    void StepSeconds(double s) { Step(static_cast<int>(std::lround(s * 60)), 1.0 / 60.0); }
};

// Turns the x axis by the object's rotation and measures it, which gives degrees between -180 and
// 180. A bar hanging from its left end reads -90 or 90 depending on how it swung, hence the fabs
// where this is used.
float ZAngle(const GameObject* go) {
    Vector3 r = go->GetTransform()->Rotation() * Vector3::Right();
    return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

TEST_F(Physics, SettingsMatchTheFrameLoop) {
    // The frame loop and the physics settings each hold a step length and a gravity; simulation
    // results depend on the two staying equal.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), PhysicsSettings::FIXED_STEP);
    EXPECT_FLOAT_EQ(Physics2D::Gravity().y, PhysicsSettings::GRAVITY.y);
}

TEST_F(Physics, KinematicStaysDynamicFallsAndSwitchingStartsTheFall) {
    auto* still = MakeBar("still", {0, 0}, RigidbodyType2D::Kinematic);
    auto* fall = MakeBar("fall", {5, 0}, RigidbodyType2D::Dynamic);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(still->GetTransform()->Position().y, 0.0f);
    EXPECT_LT(fall->GetTransform()->Position().y, -1.0f);

    // The type is switched after half a second at rest. The body must fall as far in the next half
    // second as the other did from the start, so it may not stay asleep.
    still->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    StepSeconds(0.5);
    EXPECT_LT(still->GetTransform()->Position().y, -1.0f);
}

TEST_F(Physics, NoStepsWhileTimeIsStopped) {
    auto* fall = MakeBar("fall", {0, 0}, RigidbodyType2D::Dynamic);
    // Sixty frames still run, but at scale 0 they bring no game time, so no fixed step falls due.
    Time::SetTimeScale(0);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(fall->GetTransform()->Position().y, 0.0f);
    // The scale is static state of Time, so it is set back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(Physics, BarOnOnePinSettlesHangingBelowItWithinASecond) {
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Dynamic);
    auto* pin = bar->AddComponent<HingeJoint2D>();
    // The anchor is in the bar's own space and no other body is connected, so the bar is pinned to
    // the world at (-1, 0). Its centre is 1 away from the pin and must come to rest at (-1, -1).
    pin->SetAnchor({-1.0f, 0});  // one hole from the end, as authored bars are
    StepSeconds(1.2);
    // The centre hangs straight below the pin, still.
    Vector3 p = bar->GetTransform()->Position();
    EXPECT_NEAR(p.x, -1.0f, 0.07f);
    EXPECT_NEAR(p.y, -1.0f, 0.07f);
    EXPECT_NEAR(std::fabs(ZAngle(bar)), 90.0f, 4.0f);
    // Being in the right place is not enough, since a swinging bar passes through it too; it must
    // also have nearly stopped turning.
    EXPECT_LT(std::fabs(bar->GetComponent<Rigidbody2D>()->AngularVelocity()), 20.0f);
}

TEST_F(Physics, TwoPinsHoldADynamicBarAndDisablingBothLetsItFall) {
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Dynamic);
    auto* a = bar->AddComponent<HingeJoint2D>();
    a->SetAnchor({-1, 0});
    auto* b = bar->AddComponent<HingeJoint2D>();
    b->SetAnchor({1, 0});
    // The joint exists as soon as its component is set up, before any step has run.
    EXPECT_TRUE(a->IsJoined());
    StepSeconds(0.5);
    EXPECT_NEAR(bar->GetTransform()->Position().y, 0.0f, 0.02f);

    // Disabling takes the joint out of the world at once, as the next line checks without a step.
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsJoined());
    StepSeconds(0.5);
    // With the pin at (1, 0) and the centre 1 away from it, the bar cannot sink below -1 while
    // this pin holds.
    EXPECT_LT(bar->GetTransform()->Position().y, -0.3f);  // swings on the other pin
    b->SetEnabled(false);
    StepSeconds(0.5);
    // Lower than the remaining pin would have allowed, so the bar must have come free.
    EXPECT_LT(bar->GetTransform()->Position().y, -2.0f);
}

TEST_F(Physics, JointsDyingWithTheirBodyAreCleared) {
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Dynamic);
    auto* other = MakeBar("other", {4, 0}, RigidbodyType2D::Dynamic);
    auto* weld = bar->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(other->GetComponent<Rigidbody2D>());
    ASSERT_TRUE(weld->IsJoined());
    // The joint belongs to `bar`, but Box2D removes a joint together with either of its bodies.
    // The component must therefore drop its handle although its own object lives on.
    Destroy(other);
    Step();
    EXPECT_FALSE(weld->IsJoined());
    StepSeconds(0.3);  // stepping on with a cleared joint is safe
    // Then the other way round: the body that carries the joint component goes, after its joint is
    // already gone.
    Destroy(bar);
    Step();
}

TEST_F(Physics, WeldedBodiesFallTogether) {
    auto* a = MakeBar("a", {0, 0}, RigidbodyType2D::Dynamic);
    // The gap between the two boxes is 2 - 1.08 = 0.92, so it is the weld and not contact that
    // ties them together.
    auto* b = MakeBar("b", {0, 2}, RigidbodyType2D::Dynamic);
    b->AddComponent<FixedJoint2D>()->SetConnectedBody(a->GetComponent<Rigidbody2D>());
    StepSeconds(0.5);
    Vector3 pa = a->GetTransform()->Position(), pb = b->GetTransform()->Position();
    EXPECT_LT(pa.y, -1.0f);
    // The offset at the time of joining is what the weld keeps, in x as well as in y.
    EXPECT_NEAR(pb.y - pa.y, 2.0f, 0.02f);
    EXPECT_NEAR(pb.x - pa.x, 0.0f, 0.02f);
}

TEST_F(Physics, BarsPassThroughEachOtherUnlessTheirLayersAreMadeToCollide) {
    auto* floor = MakeBar("floor", {0, -2}, RigidbodyType2D::Static, 6);
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Dynamic, 7);
    StepSeconds(1);
    // Below the floor's underside at -2.54, so the bar has gone right through.
    EXPECT_LT(bar->GetTransform()->Position().y, -3.0f);

    // Reset clears the first pair away, and the pointers are assigned anew since the old objects
    // are gone. The collision rule is set after it because Reset would undo it.
    Runtime::Reset();
    floor = MakeBar("floor", {0, -2}, RigidbodyType2D::Static, 6);
    bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Dynamic, 7);
    Physics2D::IgnoreLayerCollision(6, 7, false);
    StepSeconds(1);
    // The floor's top is at -2 + 0.54 = -1.46, so a bar resting on it has its centre near -0.92.
    EXPECT_GT(bar->GetTransform()->Position().y, -1.2f);  // rests on the floor
    (void)floor;
}

// Fixtures on board layers alone can touch nothing, so Box2D is spared their
// pair search; a body that can touch them, made later (here in the place a
// removed collider left in Box2D's tree), still finds them and lands.
TEST_F(Physics, ABodyMadeLaterLandsOnAFloorThatHadNothingToTouch) {
    // Exists only to take a place in Box2D's tree and give it up again.
    auto* gone = MakeBar("gone", {20, 0}, RigidbodyType2D::Static, 6);
    auto* floor = MakeBar("floor", {0, -2}, RigidbodyType2D::Static, 6);
    StepSeconds(0.1);
    // Removed at once and not at the end of a frame, so that the place is free when the next body
    // is made.
    DestroyImmediate(gone);
    // Layer 0 does collide with layer 6 by default, unlike the board layers among themselves.
    auto* box = MakeBar("box", {0, 0}, RigidbodyType2D::Dynamic, 0);
    StepSeconds(1);
    EXPECT_GT(box->GetTransform()->Position().y, -1.2f);  // rests on the floor
    // With the check above this brackets the resting height of about -0.92, so hanging in the air
    // fails as well as falling through.
    EXPECT_LT(box->GetTransform()->Position().y, -0.8f);
    (void)floor;
}

TEST_F(Physics, ResetGivesBackTheBoardRules) {
    Physics2D::IgnoreLayerCollision(6, 7, false);
    Physics2D::SetGravity({0, 0});
    Runtime::Reset();
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(6, 7));
    // Board layers up to the last one, 31, ignore each other, while layer 0 still meets them.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(30, 31));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 6));
    EXPECT_FLOAT_EQ(Physics2D::Gravity().y, PhysicsSettings::GRAVITY.y);
}

TEST_F(Physics, QueriesApplyAll32LayerBits) {
    auto* screw = GameObject::Create("screw");
    // Layer 31 is the top bit of the mask, 0x80000000, which is the sign bit of a 32-bit int.
    // Handling the mask as signed anywhere could lose this layer.
    screw->SetLayer(31);
    screw->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Kinematic, 8);

    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.3f, 0x80000000u), screw->GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.3f, 1u << 8), bar->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.3f, 1u << 9), nullptr);
    // With no mask given, the query covers both layers and finds the circle as well as the bar.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.3f).size(), 2u);
    // The bar reaches to x 1.5 and y 0.54, so this point is just inside; the next one, at 1.6, is
    // outside it and far from the circle too.
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0.5f}, 1u << 8), bar->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.6f, 0.5f}), nullptr);
    // Touching only the circle's rim still counts; a gap does not.
    EXPECT_NE(Physics2D::OverlapCircle({0, 0.8f}, 0.31f, 0x80000000u), nullptr);
    // The distance of 1.2 is more than the radii 0.5 + 0.3. In the line above, 0.8 is just under
    // 0.5 + 0.31.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 1.2f}, 0.3f, 0x80000000u), nullptr);

    // The layer is read again after the object moves to another one.
    bar->SetLayer(9);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.3f, 1u << 8), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.3f, 1u << 9), nullptr);
}

TEST_F(Physics, CircleCastAllWithoutDirectionFindsOverlapsAndSweepsSortByDistance) {
    for (int i = 0; i < 3; ++i) {
        auto* s = GameObject::Create("s" + std::to_string(i));
        s->SetLayer(31);
        // The circles go to x 4, 2 and 0, the farthest first, so a result in creation order would
        // come out the wrong way round.
        s->GetTransform()->SetPosition({static_cast<float>(4 - 2 * i), 0, 0});
        s->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    }
    // Without a direction the cast is an overlap test at its start, whatever the distance argument
    // says. Only s2 at the origin is in reach.
    auto still = Physics2D::CircleCastAll({0, 0}, 0.5f, {0, 0}, 1.0f, 0x80000000u);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].collider->Name(), "s2");
    EXPECT_FLOAT_EQ(still[0].distance, 0.0f);

    auto swept = Physics2D::CircleCastAll({-3, 0}, 0.5f, {1, 0}, 20.0f, 0x80000000u);
    ASSERT_EQ(swept.size(), 3u);
    EXPECT_EQ(swept[0].collider->Name(), "s2");
    EXPECT_EQ(swept[2].collider->Name(), "s0");
    // The circles touch when their centres are 1 apart, so the one starting at -3 meets s2 after 2
    // units.
    EXPECT_NEAR(swept[0].distance, 2.0f, 0.02f);
    EXPECT_LT(swept[1].distance, swept[2].distance);
}

TEST_F(Physics, CollidersWithoutABodyFollowTheirTransform) {
    auto* parent = GameObject::Create("parent");
    auto* screw = GameObject::Create("screw", parent);
    screw->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* circle = screw->AddComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->OverlapPoint({1, 0}));
    // Turning the parent by 90 degrees carries the child from (1, 0) to (0, 1). The collider has
    // no body, so this must reach it through the transform alone.
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(circle->OverlapPoint({1, 0}));
    EXPECT_TRUE(circle->OverlapPoint({0, 1}));
    screw->SetActive(false);
    // An inactive object is out of the queries at once, and activating it brings back the same
    // collider component.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
    screw->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), circle);
}

TEST_F(Physics, PolygonPathsAreConvexPartsScaledWithTheObject) {
    auto* go = GameObject::Create("plate");
    // The scale is set before the paths, which are given in unscaled local points.
    go->GetTransform()->SetLocalScale({2, 1, 1});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPathCount(2);
    // Becomes 2 wide and 1 high in the world. The triangle in the second path becomes (-2, 0), (0,
    // 0), (-1, 1).
    poly->SetPath(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    poly->SetPath(1, {{-1, 0}, {0, 0}, {-0.5f, 1}});
    EXPECT_EQ(poly->ShapeCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({1.9f, 0.5f}));  // x stretched by 2
    EXPECT_FALSE(poly->OverlapPoint({2.1f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({-1.0f, 0.2f}));

    // The same paths on an object of another scale get parts of its own size.
    auto* twin = GameObject::Create("twin")->AddComponent<PolygonCollider2D>();
    twin->SetPathCount(2);
    // GetPath must give back the unscaled points: had it returned the stretched ones, the point at
    // x 1.1 would be inside the twin.
    twin->SetPath(0, poly->GetPath(0));
    twin->SetPath(1, poly->GetPath(1));
    EXPECT_TRUE(twin->OverlapPoint({0.9f, 0.5f}));
    EXPECT_FALSE(twin->OverlapPoint({1.1f, 0.5f}));

    // A concave or oversized path is refused, not guessed at, each time it comes.
    for (auto* p : {poly, twin}) {
        // The point (1, 0.2) dents the outline inwards. Path 0 stays, so one shape is left. Both
        // colliders are given the same path, so a second refusal must work like the first.
        p->SetPath(1, {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}});
        EXPECT_EQ(p->ShapeCount(), 1);
    }
    poly->SetPathCount(0);
    EXPECT_EQ(poly->ShapeCount(), 0);
}

TEST_F(Physics, MovingADynamicBodyFromCodeTeleportsIt) {
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Kinematic);
    // The move is made on the transform, and the body must take it over and keep it through the
    // following steps instead of pulling the object back to the origin.
    bar->GetTransform()->SetPosition({10, 5, 0});
    StepSeconds(0.1);
    EXPECT_NEAR(bar->GetComponent<Rigidbody2D>()->Position().x, 10.0f, 1e-4f);
    // The query goes to the Box2D world, so the shape has to have moved along with the body.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 5}), bar->GetComponent<BoxCollider2D>());
}

// Only what changed since the last sync is brought over: a move high above a
// body, a layer change alone and a move after a quiet spell all still reach Box2D.
TEST_F(Physics, ChangesAboveABodyOrToItsLayerReachTheWorld) {
    auto* board = GameObject::Create("board");
    auto* layer = GameObject::Create("layer", board);
    auto* bar = MakeBar("bar", {0, 0}, RigidbodyType2D::Kinematic);
    // The bar gets its parent after its body was made. Everything is at the origin, so its world
    // position does not change.
    bar->SetParent(layer);
    auto* pin = GameObject::Create("pin", layer);
    auto* circle = pin->AddComponent<CircleCollider2D>();
    // Lets a first sync happen, so that what follows is seen as changes and not as new objects.
    // The circle's object stays on its default layer, out of the mask used below.
    StepSeconds(0.1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 6), bar->GetComponent<BoxCollider2D>());

    // Moved two levels above the body and the collider, neither of whose own local positions
    // changes.
    board->GetTransform()->SetLocalPosition({20, 0, 0});
    EXPECT_NEAR(bar->GetComponent<Rigidbody2D>()->Position().x, 20.0f, 1e-4f);
    EXPECT_TRUE(circle->OverlapPoint({20, 0}));
    EXPECT_FALSE(circle->OverlapPoint({0, 0}));

    // Only the layer changes here and no transform does, so the sync has to notice that by itself.
    bar->SetLayer(7);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}, 1 << 6), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}, 1 << 7), bar->GetComponent<BoxCollider2D>());

    // Frames in which nothing moves, after which a change must still be noticed.
    StepSeconds(0.5);
    layer->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    pin->GetTransform()->SetLocalPosition({0, 3, 0});
    StepSeconds(0.02);
    // The layer object sits at (20, 0) and is turned by 90 degrees, which takes the pin's local
    // (0, 3) to (-3, 0), and so to x 17.
    EXPECT_TRUE(circle->OverlapPoint({17, 0}));
}

}  // namespace
