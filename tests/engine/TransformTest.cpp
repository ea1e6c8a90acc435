/*
 * Checks local and world poses through a chain of parents, changes to the hierarchy, and
 * rectangles placed by anchors. World values are derived from local ones by multiplying down from
 * the root, so most tests change something above a transform and read the result below it. The
 * last two tests make sure that poses read earlier do not linger after such a change, whether it
 * comes through a setter or a plain field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Transforms = testsupport::EngineFixture;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, WorldFollowsParentTranslationRotationAndScale) {
    auto* p = GameObject::Create("p")->GetTransform();
    auto* c = GameObject::Create("c", p->GetGameObject())->GetTransform();
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    c->SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
    // by the parent to (10, 2, 0). Another order of these steps would give another point.
    ExpectNear(c->Position(), {10, 2, 0});
    EXPECT_NEAR(c->EulerAngles().z, 90.0f, 1e-3f);
    c->SetPosition({0, 0, 0});
    ExpectNear(c->Position(), {0, 0, 0});
    ExpectNear(p->InverseTransformPoint(c->Position()), c->LocalPosition());
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalAsAsked) {
    auto* a = GameObject::Create("a")->GetTransform();
    auto* b = GameObject::Create("b")->GetTransform();
    auto* x = GameObject::Create("x")->GetTransform();
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalEulerAngles({0, 0, 45});
    a->SetLocalScale({3, 3, 1});
    x->SetLocalPosition({1, 2, 0});
    // Passing true keeps the world pose, so the local values must absorb the inverse of the new
    // parent: the local scale becomes 1/3 to cancel its 3.
    x->SetParent(a, true);
    ExpectNear(x->Position(), {1, 2, 0});
    EXPECT_NEAR(x->EulerAngles().z, 0.0f, 1e-3f);
    ExpectNear(x->LossyScale(), {1, 1, 1});
    Vector3 local = x->LocalPosition();
    // Passing false leaves the local values as they are, so the world pose is free to change with
    // the new parent.
    x->SetParent(b, false);
    ExpectNear(x->LocalPosition(), local);
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(b->GetChild(0), x);
}

TEST_F(Transforms, ParentingIntoOwnSubtreeIsRefused) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    // Accepting this would close a loop in the hierarchy, and a walk up the parents would never
    // reach a root. The refused call leaves both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(Transforms, SiblingOrderAndFind) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    GameObject::Create("deep", b);
    // b was created second, so this moves it from index 1 to 0 and pushes a down to 1.
    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
    EXPECT_NE(root->GetTransform()->Find("b/deep"), nullptr);
    EXPECT_EQ(root->GetTransform()->Find("a/deep"), nullptr);
    // An index past the last child gives null.
    EXPECT_EQ(root->GetTransform()->GetChild(5), nullptr);
}

TEST_F(Transforms, RectTransformPlacesByAnchorsInParentRect) {
    auto* canvas = GameObject::CreateUI("canvas")->GetRectTransform();
    canvas->sizeDelta = {1080, 1920};
    auto* bar = GameObject::CreateUI("bar", canvas->GetGameObject())->GetRectTransform();
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 200};
    bar->anchoredPosition = {0, 0};
    // The anchors span the full parent width, and sizeDelta is added to that span: 1080 + 0 wide
    // and 0 + 200 tall.
    EXPECT_EQ(bar->Size(), (Vector2{1080, 200}));
    ExpectNear(bar->LocalPosition(), {0, 960, 0});  // top edge of a centred canvas
    // Writing the local position works back to the anchored one: the anchor and pivot meet at y =
    // 960, so 900 becomes 900 - 960 = -60.
    bar->SetLocalPosition({10, 900, 0});
    EXPECT_NEAR(bar->anchoredPosition.y, -60.0f, 1e-4f);
}

// World poses are cached; every kind of change above a transform must show
// in it, bit for bit what a fresh walk down the chain gives.
TEST_F(Transforms, CachedWorldPoseFollowsEveryChangeAbove) {
    auto* top = GameObject::Create("top")->GetTransform();
    auto* mid = GameObject::Create("mid", top->GetGameObject())->GetTransform();
    auto* leaf = GameObject::Create("leaf", mid->GetGameObject())->GetTransform();
    auto* other = GameObject::Create("other")->GetTransform();
    leaf->SetLocalPosition({1, 2, 0});
    other->SetLocalPosition({-4, 3, 0});
    other->SetLocalEulerAngles({0, 0, 30});
    // Root first, as the walk multiplies.
    auto chain = [](const Transform* t) {
        // Gathers the transform and its ancestors by walking up and inserting each at the front.
        std::vector<const Transform*> c;
        for (; t; t = t->Parent())
            c.insert(c.begin(), t);
        return c;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other: each one starts from the pose the earlier ones left, so
    // their order is part of the test.
    const std::vector<Change> changes = {
        {"top moves",
         [&] {
             top->SetLocalPosition({3, 0, 0});
         }},
        {"top turns",
         [&] {
             top->SetLocalEulerAngles({0, 0, 45});
         }},
        {"mid scales",
         [&] {
             mid->SetLocalScale({2, 0.5f, 1});
         }},
        {"mid turns by quaternion", [&] { mid->SetLocalRotation(Quaternion::Euler(0, 0, -20)); }},
        {"mid moves to another parent, keeping world", [&] { mid->SetParent(other, true); }},
        {"mid moves back, keeping local", [&] { mid->SetParent(top, false); }},
        {"the leaf moves in world space",
         [&] {
             leaf->SetPosition({7, 7, 0});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)leaf->Position();  // fill the caches before the change
        (void)leaf->Rotation();
        // The reads just above leave cached values in place, so a change that fails to invalidate
        // them shows up as a stale pose below.
        c.apply();
        Matrix4x4 expected;
        Quaternion rot;
        for (size_t i = 0; const Transform* t : chain(leaf)) {
            Matrix4x4 local = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
            // The root's matrix is taken as it is, not multiplied into an identity, and each child
            // goes on the right. The comparison is exact, so even a different rounding would fail.
            expected = i == 0 ? local : expected * local;
            // The index moves on only here, after the matrix line has used it, so both products
            // treat the same transform as the root.
            rot = i++ == 0 ? t->LocalRotation() : rot * t->LocalRotation();
        }
        Matrix4x4 got = leaf->LocalToWorldMatrix();
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(got.m[r][k], expected.m[r][k]) << r << "," << k;
        // The turns are all about the z axis, so z and w carry the whole rotation.
        EXPECT_EQ(leaf->Rotation().z, rot.z);
        EXPECT_EQ(leaf->Rotation().w, rot.w);
    }
}

// Rect fields are plain fields a layout writes directly: no stale world pose below them.
TEST_F(Transforms, WorldPoseUnderARectFollowsItsFieldsWrittenDirectly) {
    auto* canvas = GameObject::CreateUI("canvas")->GetRectTransform();
    canvas->sizeDelta = {1000, 1000};
    auto* panel = GameObject::CreateUI("panel", canvas->GetGameObject())->GetRectTransform();
    auto* icon = GameObject::Create("icon", panel->GetGameObject())->GetTransform();
    ExpectNear(icon->Position(), {0, 0, 0});
    // A plain field write has no setter that could announce the change, so the icon's next read
    // has to notice it by itself.
    panel->anchoredPosition = {50, -20};
    ExpectNear(icon->Position(), {50, -20, 0});
    panel->anchorMin = panel->anchorMax = {1, 1};
    // Anchors at (1, 1) put the reference point at the corner of the centred canvas, (500, 500).
    // Adding the offset (50, -20) gives (550, 480).
    ExpectNear(icon->Position(), {550, 480, 0});
}

}  // namespace
