// The blockers on a screw: their bodies created at level start, the tick of
// each after a tapped move, what strips them, and the key and chain parts of
// a screw leaving its bar.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameLog.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/PlayRules.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/ScrewShapeConfig.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/BombController.h"
#include "game/nGame/nGameComponent/Chain.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/Rope.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameComponent/SwapController.h"
#include "game/nGame/nLevel/Level.h"

namespace nGame::nGameComponent {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using nController::GameLogic;

namespace {
// Clears the caller's own reference along with the object. An empty reference passes through, so
// an Init method that calls this first can run again without stacking a second body.
void DestroyBody(Ref<GameObject>& body) {
    if (GameObject* go = body.Get()) engine::Destroy(go);
    body = nullptr;
}
}  // namespace

// --- ice ---------------------------------------------------------------------

void Screw::InitIce() {
    DestroyBody(goIce);
    isIce = true;
    goIce = BlockerArt::Overlay(GetGameObject(), "IceBody", "blocker/ice")->GetGameObject();
    iceAnim.clear();
    iceCount = 0;
}

// Advances the ice by one tick rather than taking it off. The new count picks the crack: at 2 it
// adds an overlay named IceCrack2 with the sprite blocker/ice_crack_2, and the earlier crack
// stays. The count and the flag change even when there is no body to draw on.
void Screw::RemoveIce() {
    iceCount = nController::PlayRules::IceAfterTick(iceCount);
    iceAnim = "IceCrack" + std::to_string(iceCount);
    if (GameObject* body = goIce.Get()) {
        // Each crack step lays one more crack over the ice.
        if (iceCount >= 1 && iceCount <= 3)
            BlockerArt::Overlay(body, iceAnim, "blocker/ice_crack_" + std::to_string(iceCount), 1.0f,
                                BlockerArt::OVERLAY_ORDER + 1);
        if (iceCount >= 3)
            if (auto* r = body->GetComponent<engine::SpriteRenderer>()) r->color = engine::Color{1, 1, 1, 0.45f};
        BlockerArt::Play("soundIceBreak", true);
        BoardFx::IceCrack(GetTransform()->Position());
    }
    if (nController::PlayRules::IceGone(iceCount)) isIce = false;
}

void Screw::DeleteIce() {
    isIce = false;
    DestroyBody(goIce);
}

// --- shutter -----------------------------------------------------------------

namespace {
const char* ShutterSprite(bool open) {
    return open ? "blocker/shutter_open" : "blocker/shutter_closed";
}
}  // namespace

// isShutterOpening is read, not reset, so the shutter starts in whatever state was set before this
// call. The renderer is kept in shutterAnim so that a tick can change the sprite without
// rebuilding the body.
void Screw::InitShutter() {
    DestroyBody(goShutter);
    isShutter = true;
    auto* r = BlockerArt::Overlay(GetGameObject(), "ShutterBody", ShutterSprite(isShutterOpening));
    goShutter = r->GetGameObject();
    shutterAnim = r;
}

void Screw::ChangeShutterStatus() {
    GameLog::Log(std::string("isShutterOpening ") + (isShutterOpening ? "True" : "False"));
    // The new state is stored below even when there is no renderer, so a shutter without a body
    // still alternates by the rule.
    bool open = nController::PlayRules::ShutterAfterTick(isShutterOpening);
    if (auto* r = shutterAnim.Get()) {
        r->sprite = ShutterSprite(open);
        engine::Tweens::PunchScale(r->GetTransform(), {0.1f, -0.1f, 0}, 0.2f);
        BlockerArt::Play("shutterToggle");
    }
    isShutterOpening = open;
}

void Screw::DeleteShutter() {
    isShutter = false;
    DestroyBody(goShutter);
    shutterAnim = nullptr;
}

// --- bomb --------------------------------------------------------------------

void Screw::InitBomb(int counter) {
    // The colour entry may be missing: the plate then falls back to blocker/bomb and the fuse
    // keeps its default tint. The counter passed in is only displayed; bombCounter is not written
    // here.
    const auto* color = nData::GameColorConfig::GetConfig(ScrewId);
    DestroyBody(bomb);
    isBomb = true;
    GameObject* body = GameObject::Create("BombBody", GetGameObject());
    auto* bc = body->AddComponent<BombController>();
    auto* plate = BlockerArt::Overlay(body, "Body", color && !color->bomb.empty() ? color->bomb : "blocker/bomb");
    bc->bombSprite.emplace_back(plate);
    auto* fuse = BlockerArt::Overlay(body, "Fuse", "blocker/bomb", 0.4f, BlockerArt::OVERLAY_ORDER + 1);
    fuse->GetTransform()->SetLocalPosition({0.3f, 0.35f, 0});
    if (color) fuse->color = color->colorScrew;
    bc->bombColor.emplace_back(fuse);
    bc->activeOnly.emplace_back(fuse->GetGameObject());
    bc->SetActiveBomb(false);
    // The number sits on the plate's pale disc, a little below the sprite's centre.
    GameObject* counterGo = GameObject::Create("Counter", body);
    counterGo->GetTransform()->SetLocalPosition({-0.015f, -0.047f, 0});
    auto* text = counterGo->AddComponent<engine::WorldText>();
    text->fontSize = 0.34f;
    text->color = engine::Color::FromRgba32(0x25, 0x28, 0x2c);
    text->bold = true;
    text->sortingOrder = BlockerArt::OVERLAY_ORDER + 2;
    bc->counterText = text;
    bc->SetCounter(counter);
    bomb = body;
}

// Tries the remembered body, then the screw's children, then builds a body from the current
// bombCounter. A later find is stored in bomb, so the next call ends at the first step. Returns
// null once isBomb is false, whatever bodies exist.
BombController* Screw::GetBombController() {
    if (!isBomb) return nullptr;
    if (GameObject* go = bomb.Get())
        if (auto* bc = go->GetComponent<BombController>()) return bc;
    if (auto* bc = GetComponentInChildren<BombController>(true)) {
        bomb = bc->GetGameObject();
        return bc;
    }
    InitBomb(bombCounter);
    BombController* bc = GetComponentInChildren<BombController>(true);
    if (bc) bomb = bc->GetGameObject();
    return bc;
}

// One tick of the fuse. The count is stored before the controller is fetched because the fetch may
// build a body from bombCounter, which must already hold the new number. A missing controller
// drops only the visuals; losing the level does not depend on it.
void Screw::BombFiring() {
    bombCounter = nController::PlayRules::BombAfterTick(bombCounter);
    BombController* bc = GetBombController();
    if (bc) bc->SetCounter(bombCounter);
    if (!nController::PlayRules::BombExplodes(bombCounter)) {
        if (bc) bc->Play(bombCounter == 1 ? "Active" : "Firing");
        return;
    }
    if (bc) bc->Play("Exploded");
    if (GetTransform()->ChildCount() > 0) {
        // The screw's head goes with the blast; the bomb body plays on.
        GameObject* first = GetTransform()->GetChild(0)->GetGameObject();
        // The first child may be the bomb body itself, and hiding that would cut off the Exploded
        // animation.
        if (first != bomb.Get()) first->SetActive(false);
    }
    if (auto* logic = GameLogic::gInstance()) {
        logic->isLose = true;
        logic->isPause = true;
    }
    if (auto* level = nLevel::Level::gInstance()) level->screwBombExploded.emplace_back(this);
}

void Screw::BombInactive() {
    if (auto* p = renderPattern.Get()) p->GetTransform()->SetLocalPosition({0, 0, 0});
    // Must run before isBomb is cleared, since GetBombController returns null for a screw that is
    // not a bomb. The body is only hidden here; DeleteBomb destroys it.
    if (BombController* bc = GetBombController()) bc->GetGameObject()->SetActive(false);
    isBomb = false;
}

void Screw::DeleteBomb() {
    isBomb = false;
    DestroyBody(bomb);
}

// --- rope and chain ----------------------------------------------------------

void Screw::CreateRope() {
    GameObject* parent = _gameLayer ? _gameLayer->GetGameObject() : GetGameObject()->Parent();
    GameObject* go = GameObject::Create("Rope", parent);
    go->AddComponent<Rope>()->SetScrews(this, linkScrew.Get());
    go->SetActive(true);
}

// Makes this screw the master of the chain: the ring sits on it, and each live entry of
// chainScrews gets a link object and a pointer back here.
void Screw::CreateChain() {
    GameObject* holder = GameObject::Create("ChainHolder", GetGameObject());
    auto* ring = holder->AddComponent<ChainHolder>();
    chainHolder = ring;
    GameObject* parent = _gameLayer ? _gameLayer->GetGameObject() : GetGameObject()->Parent();
    for (auto& r : chainScrews) {
        Screw* sub = r.Get();
        if (!sub) continue;
        GameObject* go = GameObject::Create("ChainNew", parent);
        go->AddComponent<ChainControl>()->SetScrews(this, sub);
        go->SetActive(true);
        sub->chainScrewMaster = this;
    }
    // Counts empty entries too, because CheckBreakChain uses the number as an index from the end.
    // With three entries it visits 2, 1 and 0.
    chainCounter = static_cast<int>(chainScrews.size());
    ring->BuildIcons(chainCounter);
    ring->SetActiveChain(chainCounter);
}

// Frees the chained screws from last to first by plugging each live one. The counter must not
// exceed the size of chainScrews, because it is used as an index.
void Screw::CheckBreakChain() {
    if (chainScrews.empty()) return;
    if (ChainHolder* ring = chainHolder.Get()) ring->SetInactveChain();
    while (chainCounter > 0) {
        // Lowered before the call, so if OnPlugToHole leads back here the same screw is not
        // plugged twice.
        --chainCounter;
        if (Screw* s = chainScrews[static_cast<size_t>(chainCounter)].Get()) s->OnPlugToHole();
    }
}

// --- lock and key ------------------------------------------------------------

void Screw::InitLockAndKey() {
    // Called on the locked screw: the lock is put here and the key on keyScrew, whose lockScrew is
    // pointed back so that its Unlock can find this one. Without a key screw no lock is made.
    Screw* key = keyScrew.Get();
    if (!key) return;
    goLock = BlockerArt::Overlay(GetGameObject(), "LockBody", "blocker/lock")->GetGameObject();
    isLock = true;
    key->goKey = BlockerArt::Overlay(key->GetGameObject(), "KeyBody", "blocker/key", 0.6f)->GetGameObject();
    key->lockScrew = this;
}

// Called on the screw that carries the key. Its own key is hidden and a separate one flies to the
// lock. isLock is cleared only when that flight ends, so the other screw stays locked for
// KEY_FLIGHT_SECONDS.
void Screw::Unlock() {
    GameLog::Log("Unlock");
    if (GameObject* k = goKey.Get()) k->SetActive(false);
    // The callback captures this copy instead of the key's screw, which may be gone by the time
    // the key lands.
    Ref<Screw> locked = lockScrew;
    Vector3 from = GetTransform()->Position();
    auto* logic = GameLogic::gInstance();
    GameObject* parent = logic && logic->keyTransform ? logic->keyTransform->GetGameObject() : nullptr;
    auto* key = BlockerArt::Overlay(parent, "KeySingle", "blocker/key", 0.6f, BlockerArt::OVERLAY_ORDER + 20);
    Ref<GameObject> flying = key->GetGameObject();
    engine::Transform* t = key->GetTransform();
    t->SetPosition(from);
    Vector3 to = locked ? locked->GetTransform()->Position() : from;
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.resolution = 10;
    options.orientation = engine::PathOrientation::Facing2D;
    // The waypoint two units below the start makes the key dip first: from (1, 3) it passes (1, 1)
    // before it reaches the lock.
    engine::Tweens::Path(t, {Vector3{from.x, from.y - 2, 0}, to}, KEY_FLIGHT_SECONDS, options)
        .OnComplete([locked, flying] {
            if (Screw* s = locked.Get()) {
                if (GameObject* lock = s->goLock.Get()) {
                    // The lock springs open and fades out.
                    engine::Tweens::Scale(lock->GetTransform(), 1.3f, 0.25f);
                    Ref<GameObject> l = lock;
                    engine::Tweens::DelayedCall(0.25f, [l] {
                        if (GameObject* g = l.Get()) g->SetActive(false);
                    });
                }
                s->isLock = false;
                BlockerArt::Play("lockOpen");
            }
            if (GameObject* k = flying.Get()) k->SetActive(false);
        });
}

// --- swap wire ---------------------------------------------------------------

void Screw::InitSwapWire() {
    Screw* partner = swapScrew.Get();
    if (!partner) return;
    GameObject* go = GameObject::Create("SwapWire", GetGameObject());
    swapWire = go->AddComponent<SwapController>();
    swapWire->SetSwapWire(this, partner);
    partner->swapScrew = this;
}

// With a wire the controller trades the ids and plays the effects. Without one the ids are traded
// here, both before either refresh, so that each screw repaints after the trade is complete.
void Screw::SwapColor() {
    if (!isSwapWire) return;
    if (SwapController* wire = swapWire.Get())
        wire->SwapColor();
    else if (Screw* other = swapScrew.Get()) {
        std::swap(ScrewId, other->ScrewId);
        UpdateColor();
        other->UpdateColor();
    }
}

// --- hidden screw --------------------------------------------------------------

void Screw::InitHidden() {
    if (!isHidden) return;
    const auto* color = nData::GameColorConfig::GetConfig(ScrewId);
    const auto* shape = nData::ScrewShapeConfig::GetConfig(screwShape);
    if (auto* p = renderPattern.Get()) {
        // The dark grey covers for the real colour until HiddenShow blends it in. The particles
        // below take the real colour now but stay inactive until then.
        p->color = engine::Color{0.25f, 0.25f, 0.25f, 1};
        p->sprite = shape ? shape->sprite : std::string();
    }
    DestroyBody(goFxHidden);
    GameObject* fx = GameObject::Create("FxHidden", GetGameObject());
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    if (color) particles->startColor = color->colorScrew;
    fx->SetActive(false);
    goFxHidden = fx;
}

void Screw::HiddenShow() {
    const auto* color = nData::GameColorConfig::GetConfig(ScrewId);
    if (auto* p = renderPattern.Get(); p && color) {
        Ref<engine::SpriteRenderer> ref = p;
        engine::Color from = p->color, to = color->colorScrew;
        // Each channel is blended linearly: one going from 0.25 to 1 is at 0.625 when k is 0.5.
        // The renderer is checked on each step, so one destroyed midway is skipped.
        engine::Tweens::Virtual(0.0f, 1.0f, HIDDEN_SHOW_SECONDS, [ref, from, to](float k) {
            if (auto* r = ref.Get())
                r->color = engine::Color{from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                         from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k};
        });
    }
    if (GameObject* fx = goFxHidden.Get()) {
        fx->SetActive(true);
        if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    isHidden = false;
}

}  // namespace nGame::nGameComponent
