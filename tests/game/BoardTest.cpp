/*
 * Tests bars on a built level: how their pins hold them, how they swing and fall, and how they
 * take size, holes, collider and wood from their data. BuildLevel() runs the real LevelBuilder but
 * puts a PinStandIn on each screw, and StartLevel() repeats the start of play in its order: layers
 * first, then the data and holes of the bars, then their release. A test then lets pins leave,
 * steps the physics and reads the result from the bar's body and transform. The layer mask and
 * palette tests at either end work on static tables and need no board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/GameColorManager.h"
#include "game/nGame/nData/ScrewShapeConfig.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/IBarPin.h"
#include "game/nGame/nGameComponent/WoodMaterial.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "support/EngineFixture.h"

using namespace nGame;
using namespace nGame::nGameComponent;
using namespace nGame::nLevel;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Stands in for the screw: pins its bar until the test lets it leave.
class PinStandIn : public engine::Component, public IBarPin {
public:
    // The bar's kinematic rule depends on this answer: a pin that says false no longer holds its
    // bar.
    bool inBar = true;
    float scale = 1.0f;
    engine::Ref<Bar> bar;
    engine::Ref<BarHole> hole;

    engine::Component* GetPinComponent() override { return this; }
    bool IsInBar() const override { return inBar; }
    float GetScale() const override { return scale; }
    void SetBar(Bar* b) override { bar = b; }
    void AnchorToBarHole(BarHole* h) override { hole = h; }

    // What a screw does as it leaves: the kinematic rule, then its hole lets go.
    void Leave() {
        // Must come first, because SetKinematic() decides by the pins still in the bar. Were this
        // pin still counted, a bar losing its last but one screw would stay fixed.
        inBar = false;
        if (bar) bar->SetKinematic(false);
        // Frees the hinge at this hole. The guards let a pin leave that was not given a bar or a
        // hole.
        if (hole) hole->UnAnchor();
        hole = nullptr;
    }
};

class Board : public testsupport::EngineFixture {
protected:
    // One layer with the given bars; screws get a PinStandIn each.
    BuiltLevel BuildLevel(std::vector<BarDef> bars, int layerOrder = 0, int barColor = 1) {
        LevelDef level;
        level.layers.push_back({layerOrder, barColor, std::move(bars)});
        LevelBuildHooks hooks;
        // The scale is handed on because the holes take their size from it through GetScale().
        hooks.onScrew = [](GameObject* go, const ScrewDef& s) { go->AddComponent<PinStandIn>()->scale = s.scale; };
        return LevelBuilder::Build(level, "level", nullptr, hooks);
    }
    // The board part of level start, then play start.
    void StartLevel(const BuiltLevel& built) {
        for (GameObject* l : built.layers)
            l->GetComponent<GameLayer>()->UpdateData();
        for (GameObject* b : built.bars) {
            b->GetComponent<Bar>()->UpdateFromData();
            b->GetComponent<Bar>()->InitHole();
        }
        // A second pass, so that the holes of each bar are ready before the first one is let go.
        // SetKinematic(false) is a request: a bar with three pins stays kinematic, one without
        // pins turns dynamic. After RemoveAllChild() the screws sit under the layer and don't move
        // with a falling bar.
        for (GameObject* b : built.bars) {
            b->GetComponent<Bar>()->SetKinematic(false);
            b->GetComponent<Bar>()->RemoveAllChild();
        }
    }
    static BarDef Straight(Vector2 at, std::vector<Vector2> pins, BarBodyType body = BarBodyType::Kinematic) {
        BarDef b;
        b.shape = "straight-5";
        b.position = at;
        b.body = body;
        // Ids count from 1 within one bar, so two bars made here repeat them. Tests find their
        // screws by index, not by id.
        int id = 1;
        for (Vector2 p : pins) {
            ScrewDef s;
            s.id = id++;
            s.position = p;
            b.screws.push_back(s);
        }
        return b;
    }
    // The fixture steps 60 frames to the second. Rounding keeps a product that falls just short of
    // a whole number from losing a frame.
    void StepSeconds(double s) { Step(static_cast<int>(std::lround(s * 60))); }
};

TEST(LayerMasks, GetBlockLayerCoversEveryBarLayerAboveAndAllForOthers) {
    struct Case {
        int layer;
        uint32_t mask;
    };
    // Bar layer n lies on physics layer n + 6, and its mask takes the bits above that up to bit
    // 30. Layer 0 is bit 6, so it gets bits 7 to 30, 0x7FFFFF80; layer 23 is bit 29 and keeps just
    // bit 30. Outside 0 to 23 the mask covers bits 6 to 30, as the cases 24, -1 and 1000 show.
    for (Case c : {Case{0, 0x7FFFFF80u}, Case{1, 0x7FFFFF00u}, Case{2, 0x7FFFFE00u}, Case{22, 0x60000000u},
                   Case{23, 0x40000000u}, Case{24, 0x7FFFFFC0u}, Case{-1, 0x7FFFFFC0u}, Case{1000, 0x7FFFFFC0u}})
        EXPECT_EQ(LayerMaskManager::GetBlockLayer(c.layer), c.mask) << "layer " << c.layer;
}

TEST_F(Board, AKinematicBarOfThreeScrewsStaysThenSwingsThenFalls) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {{-2, 0}, {0, 0}, {2, 0}})});
    StartLevel(built);
    GameObject* barObject = built.bars[0];
    auto* body = barObject->GetComponent<engine::Rigidbody2D>();
    auto pin = [&](int i) { return built.screws[static_cast<size_t>(i)]->GetComponent<PinStandIn>(); };
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(barObject->GetComponents<engine::HingeJoint2D>().size(), 3u);

    // Two pins are left, which is enough to keep the bar fixed, so half a second of gravity must
    // not move it.
    pin(0)->Leave();
    StepSeconds(0.5);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(barObject->GetTransform()->Position().y, 0.0f, 1e-5f);

    pin(1)->Leave();
    // The body changes within the call itself, before the next physics step.
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    StepSeconds(1.5);
    // Swinging on the last pin: it hangs below (2, 0), its centre 2 units down.
    Vector3 p = barObject->GetTransform()->Position();
    EXPECT_NEAR(p.x, 2.0f, 0.1f);
    EXPECT_NEAR(p.y, -2.0f, 0.1f);

    pin(2)->Leave();
    StepSeconds(1.0);
    EXPECT_LT(barObject->GetTransform()->Position().y, -8.0f);
    // Whatever hinge component is still on the bar must have let go, or it would hold the bar
    // back.
    for (auto* j : barObject->GetComponents<engine::HingeJoint2D>())
        EXPECT_FALSE(j->IsJoined());
}

TEST_F(Board, ABarWithNoScrewsFallsWhenPlayStarts) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {})});
    StartLevel(built);
    EXPECT_EQ(built.bars[0]->GetComponent<engine::Rigidbody2D>()->BodyType(), engine::RigidbodyType2D::Dynamic);
    StepSeconds(0.5);
    EXPECT_LT(built.bars[0]->GetTransform()->Position().y, -2.0f);
}

TEST_F(Board, ABarOutOfTheSceneOrWithoutBodyIgnoresTheRule) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {})});
    auto* bar = built.bars[0]->GetComponent<Bar>();
    // The bar has no pins, so in the scene this call would make it dynamic. It stays kinematic
    // just because its object is switched off.
    built.bars[0]->SetActive(false);
    bar->SetKinematic(false);
    EXPECT_TRUE(bar->_rigidbody2D->IsKinematic());
    bar->_rigidbody2D = nullptr;
    // Back in the scene, so the missing body is the one reason left for the call to do nothing.
    built.bars[0]->SetActive(true);
    bar->SetKinematic(false);  // no body: nothing, and no crash
}

TEST_F(Board, RectangleBarsLieBetweenTheirEndPoints) {
    BarDef flat;
    flat.isRectShape = true;
    flat.isUpdateCollider = false;
    BarDef slanted = flat;
    slanted.pointA = {0, 0};
    slanted.pointB = {2, 2};
    BuiltLevel built = BuildLevel({flat, slanted});
    StartLevel(built);
    auto* a = built.bars[0]->GetComponent<Bar>();
    // The length is the distance between the end points plus 1.08, and the height is 1.08. The
    // default points are therefore 2 apart, which gives 3.08.
    EXPECT_NEAR(a->GetSize().x, 3.08f, 1e-4f);
    EXPECT_NEAR(a->GetSize().y, 1.08f, 1e-4f);
    EXPECT_NEAR(a->_renderer->size.x, 3.08f, 1e-4f);

    auto* b = built.bars[1]->GetComponent<Bar>();
    Vector3 p = b->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    // The signed angle from +x to A - B = (-2, -2).
    Vector3 right = b->GetTransform()->Rotation() * Vector3::Right();
    EXPECT_NEAR(std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg, -135.0f, 1e-2f);
    EXPECT_NEAR(b->GetWorldA().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->GetWorldB().y, 2.0f, 1e-4f);
    // The same sum for the slanted bar: the root of 8 is 2.83, and 1.08 more makes about 3.91.
    EXPECT_NEAR(b->_renderer->size.x, std::sqrt(8.0f) + 1.08f, 1e-4f);
    // The box collider is the drawn size, along the bar.
    auto* box = b->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    // Half the length is about 1.95. The point (2.3, 2.3) lies 1.84 from the centre along the bar,
    // so it is inside; (2, 0) lies 1.41 to the side, well past half the height of 0.54.
    EXPECT_TRUE(box->OverlapPoint({2.3f, 2.3f}));
    EXPECT_FALSE(box->OverlapPoint({2.0f, 0.0f}));
}

TEST_F(Board, HolesAreNumberedFromOneAndSizedByTheScrew) {
    BarDef def = Straight({0, 0}, {{-2, 0}, {0, 0}, {2, 0}});
    // One larger screw shows that a hole is sized by its own screw: 0.8 times the scale, so 0.8
    // for a scale of 1 and 1.2 for 1.5.
    def.screws[2].scale = 1.5f;
    BuiltLevel built = BuildLevel({def});
    StartLevel(built);
    auto* bar = built.bars[0]->GetComponent<Bar>();
    ASSERT_EQ(bar->listHole.size(), 3u);
    // The counter holds the number for the next hole, so it stands at 4 after three holes.
    EXPECT_EQ(bar->countHole, 4);
    const engine::Material& m = *bar->_renderer->material;
    EXPECT_FLOAT_EQ(m.GetFloat("_Hole_1"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Hole_Size_1"), 0.8f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Hole_3"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Hole_Size_3"), 1.2f);
    EXPECT_FLOAT_EQ(m.GetVector("_Hole_3_Spot").x, 2.0f);
    EXPECT_FALSE(m.HasProperty("_Hole_4"));
    // The list counts from 0 while the material's properties count from 1, so index 2 is the hole
    // named _Hole_3.
    EXPECT_FLOAT_EQ(bar->listHolePos[2].x, 2.0f);
    for (const auto& h : bar->listHole)
        EXPECT_TRUE(h->IsAnchoring());
    EXPECT_TRUE(bar->IsAnchor());
}

TEST_F(Board, TheWoodVariantPicksAMaterialOrATexture) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {}), Straight({0, 4}, {})}, 0, 2);
    auto* fresh = built.bars[0]->GetComponent<Bar>();
    fresh->UpdateFromData();
    EXPECT_EQ(fresh->barID, 2);
    // The material is named with the bar's id as it is, but the _Texture property checked below
    // uses the id plus one: id 2 goes with Texture_2 here and with Texture_3 there.
    EXPECT_EQ(fresh->_renderer->material->name, "TextureWood/Texture_2");

    auto* dressed = built.bars[1]->GetComponent<Bar>();
    dressed->_renderer->material = WoodMaterial::Load("authored");
    auto wood = WoodMaterial::Load("wood");
    dressed->SetMaterial(wood);
    dressed->thickness = 0.2f;
    dressed->UpdateFromData();
    // Compares pointers: the bar must use the very material it was given, so the properties
    // written to it can be read through wood.
    EXPECT_EQ(dressed->_renderer->material, wood);
    EXPECT_EQ(wood->GetTexture("_Texture"), "TextureWood/Texture_3");
    EXPECT_FLOAT_EQ(wood->GetFloat("_Thickness"), 0.2f);

    // Refreshing again without SetMaterial keeps the material it has.
    fresh->UpdateFromData();
    ASSERT_NE(fresh->_renderer->material, nullptr);
    EXPECT_EQ(fresh->_renderer->material->GetTexture("_Texture"), "TextureWood/Texture_3");
}

TEST_F(Board, UpdateFromDataSetsThePhysicsLayerAndTheShapesCollider) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {{1, 0}})}, 7);
    auto* bar = built.bars[0]->GetComponent<Bar>();
    // Put on a wrong layer first, so that the 13 below, 7 + 6, can just come from
    // UpdateFromData().
    bar->GetGameObject()->SetLayer(0);
    bar->UpdateFromData();
    EXPECT_EQ(bar->GetGameObject()->Layer(), 13);
    built.layers[0]->GetComponent<GameLayer>()->UpdateData();
    EXPECT_EQ(built.layers[0]->GetComponent<engine::SortingGroup>()->sortingOrder, 7);
    EXPECT_EQ(bar->_renderer->sprite, "straight-5");
    EXPECT_EQ(bar->GetGameLayer(), 7);
    EXPECT_EQ(bar->_collider2D->PathCount(), 3);
    EXPECT_TRUE(bar->IsScrewInBar(built.screws[0]));
    GameObject* outside = GameObject::Create("far");
    outside->GetTransform()->SetPosition({0, 3, 0});
    EXPECT_FALSE(bar->IsScrewInBar(outside));
}

TEST_F(Board, ScrewsStayPutWhenTheirBarFalls) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {{0, 0}})});
    StartLevel(built);
    GameObject* screw = built.screws[0];
    EXPECT_EQ(screw->Parent(), built.layers[0]);
    screw->GetComponent<PinStandIn>()->Leave();
    StepSeconds(0.5);
    EXPECT_LT(built.bars[0]->GetTransform()->Position().y, -2.0f);
    EXPECT_NEAR(screw->GetTransform()->Position().y, 0.0f, 1e-5f);
}

TEST_F(Board, BreakDestroysTheBarAndLeavesItsScrews) {
    BuiltLevel built = BuildLevel({Straight({0, 0}, {{0, 0}})});
    StartLevel(built);
    // Held by Ref, because the bar is destroyed during the test. A Ref then reads as false, where
    // a plain pointer would dangle.
    engine::Ref<GameObject> bar = built.bars[0];
    engine::Ref<GameObject> screw = built.screws[0];
    bar->GetComponent<Bar>()->Break({0, 0, 0});
    Step();
    EXPECT_FALSE(bar);
    EXPECT_TRUE(screw);
    // Runs on for a while, so that what Break() has left behind is updated without its bar.
    StepSeconds(0.2);
}

TEST(Palettes, ColourAndShapeAssetsLoadOnceAndAreSearchedByType) {
    const auto* red = nData::GameColorConfig::GetConfig(5);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->type, nData::eColorType::Red);
    EXPECT_EQ(red->screw, "screw/screw_phillips_red");
    EXPECT_EQ(red->GetMiddleColorOfSprite(), red->colorScrew);
    EXPECT_EQ(nData::GameColorConfig::All().size(), 10u);
    // Ten colours have the ids 0 to 9, so 10 is the first without an entry. This lookup answers
    // null, while GetColorConfig() below throws for an unknown type, so callers must handle the
    // two differently.
    EXPECT_EQ(nData::GameColorConfig::GetConfig(10), nullptr);
    EXPECT_EQ(nData::ScrewShapeConfig::GetConfig(1)->sprite, "box/slot_mark_star");
    EXPECT_EQ(nData::ScrewShapeConfig::GetConfig(4), nullptr);

    EXPECT_FLOAT_EQ(nData::GameColorManager::GetColorConfig(nData::eColorType::Green).screw.b, 0.5f);
    EXPECT_FLOAT_EQ(nData::GameColorManager::GetColorConfig(nData::eColorType::Pink).panel.g, 0.2f);
    EXPECT_THROW(nData::GameColorManager::GetColorConfig(static_cast<nData::eColorType>(12)), std::out_of_range);
}

}  // namespace
