/*
 * Builds particle effects and animated tools in code. Configure writes a Burst to an emitter;
 * BurstObject gathers one or more under an object, starts them and adds the component that
 * destroys it when they finish. Callers position the object straight afterwards, and the two
 * registered templates also lift bursts that lie below the view. The screw-out effect, hammer and
 * drill are instead built inactive and without self-removal, and ShowAt reveals a tool and starts
 * its clip.
 */
#include "game/nGame/nGameComponent/BoardFx.h"

#include "engine/Scene.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/nGame/nGameComponent/AnimEvents.h"
#include "game/nGame/nGameComponent/ScrewVfxHelper.h"

namespace nGame::nGameComponent::BoardFx {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Removes a one-shot effect once none of its emitters has anything left to show.
class FxLifetime : public engine::Component {
protected:
    // One emitter still playing keeps the whole object. With no emitter playing it would go at the
    // first check, which is why BurstObject adds this component after starting its emitters.
    void LateUpdate() override {
        for (auto* ps : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (ps->IsPlaying()) return;
        engine::Destroy(GetGameObject());
    }
};

void Configure(ParticleSystem* ps, const Burst& b) {
    ps->Stop(true);
    ps->looping = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    // The burst comes at time 0 and no particle outlives lifeMax, so a duration of lifeMax covers
    // the whole show: chips with lifeMax 1.5 run for 1.5 seconds.
    ps->bursts = {{0, b.count}};
    ps->duration = b.lifeMax;
    ps->startLifetimeMin = b.lifeMin;
    ps->startLifetimeMax = b.lifeMax;
    ps->startSpeedMin = b.speedMin;
    ps->startSpeedMax = b.speedMax;
    ps->startSize = b.size;
    ps->startColor = b.color;
    ps->shapeAngle = b.spread;
    ps->shapeRadius = b.radius;
    ps->gravityModifier = b.gravity;
    ps->fadeOut = true;
    ps->simulateInWorldSpace = true;
    ps->sprite = b.sprite.empty() ? std::string() : "fx/" + b.sprite;
    ps->sortingOrder = FX_ORDER;
}

// A fall effect created below the view bursts from the view's bottom edge instead, where
// the player saw the bar go; the object itself stays where the rule put it.
class FxInView : public engine::Component {
protected:
    // Reads the object's height once, so the effect has to be placed before Start runs. Without a
    // main camera the emitters stay where they are.
    void Start() override {
        const engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        // Above the booster bar that covers the foot of the view.
        const float bottom = cam->GetTransform()->Position().y - cam->orthographicSize * (1 - 2 * HUD_SHARE);
        const float y = GetTransform()->Position().y;
        if (y >= bottom) return;
        // orthographicSize is half the view's height, hence the factor 2 on HUD_SHARE. With the
        // camera at y 0 and size 10, bottom is -10 * 0.6 = -6; an unscaled effect at -9 gets its
        // children moved to local y 3, which is -6 in the world.
        for (engine::Transform* child : GetTransform()->Children())
            child->SetLocalPosition({0, bottom - y, 0});
    }
    static constexpr float HUD_SHARE = 0.2f;
};

// The emitters start here, before the caller has placed the object, so the position must be set
// right after this returns.
GameObject* BurstObject(const std::string& name, GameObject* parent, std::initializer_list<Burst> bursts) {
    GameObject* go = GameObject::Create(name, parent);
    for (const Burst& b : bursts)
        MakeEmitter(go, "Part", b)->Play();
    go->AddComponent<FxLifetime>();
    return go;
}

// The plain fall effect throws chips at 5 to 9 within 80 degrees, the wood one slower, at 3 to 7,
// but over 140. Colour is left out and falls back to Burst's white.
Burst Chips(float speedMin, float speedMax, float spread) {
    return {.sprite = "wood_chip",
            .count = 18,
            .speedMin = speedMin,
            .speedMax = speedMax,
            .lifeMin = 0.9f,
            .lifeMax = 1.5f,
            .size = 0.5f,
            .spread = spread,
            .radius = 0.6f,
            .gravity = 1};
}

Burst Puffs(int count, float size, Color color) {
    return {.sprite = "smoke_puff",
            .count = count,
            .speedMin = 0.6f,
            .speedMax = 2.0f,
            .lifeMin = 0.4f,
            .lifeMax = 0.7f,
            .size = size,
            .radius = 0.3f,
            .color = color};
}

// One flash that stays put and fades.
Burst Ring(float size, float life, Color color = Color::White()) {
    // Equal life bounds leave no random variation: Ring(1.7f, 0.22f) lasts 0.22 seconds.
    return {.sprite = "flash_ring",
            .count = 1,
            .speedMin = 0,
            .speedMax = 0,
            .lifeMin = life,
            .lifeMax = life,
            .size = size,
            .color = color};
}

GameObject* SpriteChild(GameObject* parent, const std::string& name, const std::string& sprite, float size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = {size, size};
    // Comes to 90, above the bursts at 80, so particles don't cover the tool.
    sr->sortingOrder = FX_ORDER + 10;
    return go;
}

engine::Animation* ClipOn(GameObject* go, const std::string& clip) {
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    // One name serves as file and clip: "drill" loads anim/fx/drill. It is also the default clip,
    // since ShowAt calls Play() without naming one.
    anim->LoadClip("anim/fx/" + clip, clip);
    anim->defaultClip = clip;
    return anim;
}

}  // namespace

ParticleSystem* MakeEmitter(GameObject* parent, const std::string& name, const Burst& b) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    Configure(ps, b);
    return ps;
}

GameObject* PlayBurst(const Burst& burst, Vector3 at, GameObject* parent) {
    GameObject* go = BurstObject("Burst", parent, {burst});
    go->GetTransform()->SetPosition(at);
    return go;
}

void IceCrack(Vector3 at) {
    const Burst shards{.sprite = "ice_shard",
                       .count = 7,
                       .speedMin = 1.2f,
                       .speedMax = 2.6f,
                       .lifeMin = 0.35f,
                       .lifeMax = 0.6f,
                       .size = 0.22f,
                       .radius = 0.25f,
                       .gravity = 0.5f};
    PlayBurst(shards, at)->SetName("IceCrackFx");
}

void BombBlast(Vector3 at, Color color) {
    const Burst sparks{.sprite = "spark",
                       .count = 18,
                       .speedMin = 3,
                       .speedMax = 6,
                       .lifeMin = 0.25f,
                       .lifeMax = 0.5f,
                       .size = 0.3f,
                       .color = Color::FromRgba32(0xFF, 0xB8, 0x3A)};
    // Only the ring takes the caller's colour; smoke and sparks keep their own. The ring is gone
    // after 0.3 seconds but smoke can last 0.7, and the object stays until the last of them ends.
    GameObject* go = BurstObject("BombBlastFx", nullptr,
                                 {Puffs(10, 0.7f, Color{0.85f, 0.85f, 0.85f, 1}), sparks, Ring(2.4f, 0.3f, color)});
    go->GetTransform()->SetPosition(at);
}

void RopeSnap(Vector3 at) {
    const Burst fibres{.sprite = "wood_chip",
                       .count = 8,
                       .speedMin = 0.8f,
                       .speedMax = 2.2f,
                       .lifeMin = 0.3f,
                       .lifeMax = 0.55f,
                       .size = 0.16f,
                       .radius = 0.1f,
                       .gravity = 0.8f,
                       .color = Color::FromRgba32(0xC9, 0x9A, 0x5B)};
    // Both emitters burst at the one point given, so a rope with two loose ends needs a call for
    // each.
    GameObject* go = BurstObject("RopeSnapFx", nullptr, {fibres, Puffs(3, 0.45f, Color{0.9f, 0.84f, 0.72f, 1})});
    go->GetTransform()->SetPosition(at);
}

void ChainSnap(Vector3 at) {
    const Burst sparks{.sprite = "spark",
                       .count = 9,
                       .speedMin = 2.5f,
                       .speedMax = 4.5f,
                       .lifeMin = 0.18f,
                       .lifeMax = 0.35f,
                       .size = 0.2f,
                       .gravity = 0.4f,
                       .color = Color::FromRgba32(0x7E, 0x88, 0x98)};
    GameObject* go = BurstObject("ChainSnapFx", nullptr, {sparks, Ring(1.2f, 0.2f, Color{0.5f, 0.55f, 0.63f, 1})});
    go->GetTransform()->SetPosition(at);
}

void RegisterTemplates() {
    // Each template has its own check, so a repeated call leaves registered ones alone. What a
    // template returns is already playing and removes itself.
    if (!engine::Templates::Has(BAR_EXPLODE_TEMPLATE))
        // The chips jump up from where the bar went and fall back.
        engine::Templates::Register(BAR_EXPLODE_TEMPLATE, [](GameObject* parent) {
            GameObject* go =
                BurstObject("BarExplodeFx", parent, {Chips(5, 9, 80), Puffs(6, 0.9f, Color{0.93f, 0.86f, 0.74f, 1})});
            go->AddComponent<FxInView>();
            return go;
        });
    if (!engine::Templates::Has(BAR_WOOD_EXPLODE_TEMPLATE))
        // On the special levels' fall line: the bar splinters where it went.
        engine::Templates::Register(BAR_WOOD_EXPLODE_TEMPLATE, [](GameObject* parent) {
            GameObject* go = BurstObject("BarWoodExplodeFx", parent,
                                         {Chips(3, 7, 140), Puffs(6, 0.8f, Color{0.93f, 0.86f, 0.74f, 1})});
            go->AddComponent<FxInView>();
            return go;
        });
}

// Nothing is started here and no FxLifetime is added, so the entry outlives its bursts and can be
// shown again; the helper holds its three emitters.
GameObject* MakeScrewOutFx(GameObject* parent, int index) {
    GameObject* go = GameObject::Create("ScrewOutFx " + std::to_string(index), parent);
    auto* helper = go->AddComponent<ScrewVfxHelper>();
    // Fast enough to clear the head within a few frames.
    const Burst sparks{.sprite = "spark",
                       .count = 10,
                       .speedMin = 4,
                       .speedMax = 6.5f,
                       .lifeMin = 0.22f,
                       .lifeMax = 0.4f,
                       .size = 0.34f,
                       .radius = 0.3f};
    const Burst dots{.sprite = "",
                     .count = 6,
                     .speedMin = 0.8f,
                     .speedMax = 1.6f,
                     .lifeMin = 0.22f,
                     .lifeMax = 0.4f,
                     .size = 0.14f,
                     .radius = 0.3f};
    const Burst ring = Ring(1.7f, 0.22f);
    auto* main = go->AddComponent<ParticleSystem>();
    Configure(main, sparks);
    helper->thisParticle = main;
    helper->vfx = MakeEmitter(go, "Dots", dots);
    helper->vfx2 = MakeEmitter(go, "Ring", ring);
    go->SetActive(false);
    return go;
}

GameObject* MakeHammer(GameObject* parent) {
    // The swing turns about the grip; at rest the head covers the tapped point.
    GameObject* go = GameObject::Create("Hammer", parent);
    GameObject* swing = GameObject::Create("Swing", go);
    // The pivot sits at the grip and the sprite is offset back from it: 0.68 - 0.5 = 0.18 and
    // -0.89 + 0.71 = -0.18, so at rest the sprite lies close to the tool's origin, the point
    // ShowAt sets.
    swing->GetTransform()->SetLocalPosition({0.68f, -0.89f, 0});
    GameObject* sprite = SpriteChild(swing, "Sprite", "booster/hammer", 1.8f);
    sprite->GetTransform()->SetLocalPosition({-0.5f, 0.71f, 0});
    HammerAnimEvent::Attach(ClipOn(go, "hammer_strike"));
    go->SetActive(false);
    return go;
}

GameObject* MakeDrill(GameObject* parent) {
    // Turned so its bit points down at the spot it drills.
    GameObject* go = GameObject::Create("Drill", parent);
    go->GetTransform()->SetLocalEulerAngles({0, 0, -90});
    // Under the -90 degree turn local -x points up, so -0.45 puts the sprite 0.45 above the
    // drilled point.
    SpriteChild(go, "Sprite", "booster/drill", 1.3f)->GetTransform()->SetLocalPosition({-0.45f, 0, 0});
    DrillAnimEvent::Attach(ClipOn(go, "drill"));
    go->SetActive(false);
    return go;
}

void ShowAt(GameObject* tool, Vector3 at) {
    // A null tool is ignored. Position comes before activation, so the tool doesn't appear at its
    // last spot, and activation before Play, since tools are built inactive.
    if (!tool) return;
    tool->GetTransform()->SetPosition(at);
    tool->SetActive(true);
    if (auto* anim = tool->GetComponent<engine::Animation>()) anim->Play();
}

}  // namespace nGame::nGameComponent::BoardFx
