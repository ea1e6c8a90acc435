// World presentation: particle counts over time, draw order, the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Particle counts, sprite draw order and camera mapping are checked by setting components up,
// advancing time where needed and reading the results back. The particle tests share MakeEmitter
// and count in frames of 1/60 s, so Step(30) is half a second. Time scale and sorting layers are
// global state, so the tests that change them put them back at the end.
class ParticleTest : public testsupport::EngineFixture {
protected:
    // The scope ends on return, so Awake sees the finished settings and an emitter with
    // playOnAwake is already emitting when the caller gets it.
    ParticleSystem* MakeEmitter(bool playOnAwake = false) {
        ConstructionScope scope;  // set fields before Awake, as a template would
        auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 10;
        // Equal bounds give every particle the same life, which makes the counts below exact.
        ps->startLifetimeMin = ps->startLifetimeMax = 1;
        return ps;
    }
};

TEST_F(ParticleTest, SteadyRateLevelsOffAtRateTimesLifetime) {
    ParticleSystem* ps = MakeEmitter(true);
    EXPECT_TRUE(ps->IsEmitting());
    // 0.5 s at 10 per second gives 5 particles, none old enough to die.
    Step(30);
    EXPECT_EQ(ps->ParticleCount(), 5);
    Step(30);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Step(120);
    EXPECT_EQ(ps->ParticleCount(), 10);  // as many die as are born

    // A plain Stop ends emission but lets live particles finish.
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // until the last particle is gone
    Step(30);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // One frame more than the remaining half second, so the youngest particle is past its 1 s
    // life.
    Step(31);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, BurstsOncePerCycleAndAOneShotEmitterEnds) {
    ParticleSystem* ps = MakeEmitter();
    // With no steady rate, only the bursts add particles.
    ps->rateOverTime = 0;
    ps->duration = 1;
    ps->looping = false;
    // Each entry is a time in the cycle and a count: 20 at the start, 5 at 0.5 s.
    ps->bursts = {{0, 20}, {0.5f, 5}};
    ps->startLifetimeMin = 0.2f;
    ps->startLifetimeMax = 0.4f;
    ps->startColor = Color{1, 0.5f, 0, 1};
    ps->startSpeedMin = ps->startSpeedMax = 2;
    // A fixed seed makes the random lifetimes repeatable.
    ps->Seed(7);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 20);
    for (const auto& p : ps->Particles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LE(p.lifetime, 0.4f);
        EXPECT_EQ(p.color, (Color{1, 0.5f, 0, 1}));
        EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
    }
    Step(29);  // 0.5 s: the first burst has died, the second is fresh
    EXPECT_EQ(ps->ParticleCount(), 5);
    // By 1.5 s the 1 s duration is over, and the second burst was gone by 0.9 s at the latest.
    Step(60);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying()) << "a one-shot emitter ends after its duration";

    // A looping emitter bursts again each cycle; the cap holds.
    ps->looping = true;
    ps->maxParticles = 22;
    ps->startLifetimeMin = ps->startLifetimeMax = 5;
    ps->Play();
    // Bursts at 0, 0.5 and 1 s would make 45 particles that all outlive the run, so the count
    // stops at the cap of 22.
    ps->Simulate(1.05f);
    EXPECT_EQ(ps->ParticleCount(), 22);
    // Passing true also removes the live particles at once.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);

    // Paused game time pauses the effect unless it runs on real time.
    ps->Play();
    // With no scaled time passing, not even the burst at time 0 is emitted.
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->useUnscaledTime = true;
    Step();
    EXPECT_EQ(ps->ParticleCount(), 20);
    Time::SetTimeScale(1);
}

using WorldOrderTest = testsupport::EngineFixture;

TEST_F(WorldOrderTest, LayersThenOrdersThenSortingGroupsAsUnits) {
    // Layers are listed from back to front.
    SortingLayers::Define({"Background", "Default", "Board", "Top"});
    // The sprite field holds the object's name, so the draw list can be compared as a list of
    // names.
    auto sprite = [](const std::string& name, GameObject* parent, const char* layer, int order) {
        auto* s = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        s->sprite = name;
        return s;
    };
    // The layer outranks the order: this one is drawn last despite -5, and the background first
    // despite 100.
    sprite("top", nullptr, "Top", -5);
    sprite("bg", nullptr, "Background", 100);
    // Two board pieces; each one's parts stay together whatever their own orders.
    GameObject* pieceA = GameObject::Create("PieceA");
    auto* ga = pieceA->AddComponent<SortingGroup>();
    // The group's layer and order place the whole piece, while its children's values only sort
    // them within it. So b.hole at 60 still comes before a.bar at 0.
    ga->sortingLayerName = "Board";
    ga->sortingOrder = 2;
    sprite("a.bar", pieceA, "Default", 0);
    sprite("a.hole", pieceA, "Default", 50);
    GameObject* pieceB = GameObject::Create("PieceB");
    auto* gb = pieceB->AddComponent<SortingGroup>();
    gb->sortingLayerName = "Board";
    gb->sortingOrder = 1;
    sprite("b.bar", pieceB, "Default", 10);
    sprite("b.hole", pieceB, "Default", 60);
    sprite("unknown", nullptr, "NoSuchLayer", 0);  // sorts as Default

    std::vector<std::string> order;
    for (const auto& item : WorldDrawList::Collect())
        order.push_back(item.sprite->sprite);
    EXPECT_EQ(order, (std::vector<std::string>{"bg", "unknown", "b.bar", "b.hole", "a.bar", "a.hole", "top"}));
    SortingLayers::Define({});
}

TEST_F(WorldOrderTest, SlicedSpritesAndTheCameraMapScreenToWorld) {
    auto* s = GameObject::Create("Bar")->AddComponent<SpriteRenderer>();
    s->drawMode = SpriteRenderer::DrawMode::Sliced;
    // A sliced sprite takes its extent from size, centred on the position: x runs from 1 - 2 to 1
    // + 2, y from 2 - 0.5 to 2 + 0.5.
    s->size = {4, 1};
    s->GetTransform()->SetPosition({1, 2, 0});
    Vector3 c[4];
    s->WorldCorners(c);
    EXPECT_EQ(c[0], (Vector3{-1, 1.5f, 0}));
    EXPECT_EQ(c[2], (Vector3{3, 2.5f, 0}));

    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* camGo = GameObject::Create("Camera");
    // Camera::Main finds the camera by this tag.
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    // This is half the visible height, so from y = 5 the top edge is at 15, and the half width is
    // 10 * 1080 / 2340, about 4.62.
    cam->orthographicSize = 10;
    cam->GetTransform()->SetPosition({0, 5, -10});
    ASSERT_EQ(Camera::Main(), cam);
    Screen::SetResolution(1080, 2340);
    Vector3 topRight = cam->ScreenToWorldPoint({1080, 2340, 0});
    EXPECT_NEAR(topRight.x, 10 * 1080.0f / 2340.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 15, 1e-4f);
    // The round trip is compared in pixels, at 117 per world unit, so its tolerance is looser.
    Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({300, 700, 0}));
    EXPECT_NEAR(back.x, 300, 1e-2f);
    EXPECT_NEAR(back.y, 700, 1e-2f);
}

}  // namespace
