/*
 * Turns presses on the board into play. Init installs a handler that passes presses to
 * OnPointerDown, which converts them to world space and hands them to TapWorld; there _state
 * decides between the screw test and the bar test, both of which read the point kept in
 * lastMousePosition. A hammer hit starts a coroutine that strikes later, while the state goes
 * straight back to Idle. WinLevel and LoseLevel announce the end of a level as an event, after
 * checking isLoseShow.
 */
#include "game/nGame/nController/GameLogic.h"

#include <cmath>
#include <stdexcept>

#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/PlayRules.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/IClickable.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameComponent/ScrewVfxHelper.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace nGame::nController {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using nGameComponent::Bar;
using nGameComponent::IClickable;
using nGameComponent::Screw;

void GameLogic::Init() {
    _holeSlotParent = nGameComponent::HoleSlotParent::gInstance();
    _boxesParent = nGameComponent::BoxesParent::gInstance();
    // Presses the UI did not take come here.
    engine::EventSystem::SetBoardHandler([](const engine::BoardPointerEvent& e) {
        // Only the Down phase of pointer 0 counts, so a second finger, a drag or a release does
        // not tap.
        if (e.phase != engine::BoardPointerEvent::Phase::Down || e.pointerId != 0) return;
        // The instance is looked up at each press, not captured, so a press without a controller
        // does nothing.
        if (GameLogic* logic = gInstance()) logic->OnPointerDown(e.position, false);
    });
    // The board's effects: the screw-out pool, the hammer, the drill and the fall-effect templates.
    namespace Fx = nGameComponent::BoardFx;
    Fx::RegisterTemplates();
    // Filled only while empty, so a repeated Init does not add another eight effects.
    if (screwOutVfx.empty())
        for (int i = 0; i < VFX_POOL_SIZE; ++i)
            screwOutVfx.emplace_back(
                Fx::MakeScrewOutFx(GetGameObject(), i)->GetComponent<nGameComponent::ScrewVfxHelper>());
    if (!goHammer) goHammer = Fx::MakeHammer(GetGameObject());
    if (!goDrill) goDrill = Fx::MakeDrill(GetGameObject());
    HideVfx();
}

void GameLogic::WinLevel(bool special) {
    GameLogic* logic = gInstance();
    if (logic && logic->isLoseShow) return;
    nGameEvent::EventLevelEnded e;
    e.won = true;
    e.special = special;
    nGameEvent::EventDispatcher::Raise(e);
}

void GameLogic::LoseLevel(LoseReason reason) {
    GameLogic* logic = gInstance();
    if (logic) {
        if (logic->isLoseShow) return;
        // isLose makes TapWorld ignore later taps. EventAtStake leaves it unset, so the board
        // still takes taps after that event.
        if (reason != LoseReason::EventAtStake) logic->isLose = true;
    }
    nGameEvent::EventLevelEnded e;
    e.loseReason = static_cast<int>(reason);
    nGameEvent::EventDispatcher::Raise(e);
}

void GameLogic::OnDestroy() {
    // Only the current instance removes the handler; an older one going away must not cut off its
    // successor.
    if (gInstance() == this) engine::EventSystem::SetBoardHandler(nullptr);
}

void GameLogic::OnPointerDown(Vector2 screenPosition, bool overUI) {
    Vector2 world = screenPosition;
    // Without a main camera the screen position is taken as the world position unchanged.
    if (engine::Camera* cam = engine::Camera::Main()) {
        Vector3 w = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
        world = {w.x, w.y};
    }
    TapWorld(world, overUI);
}

void GameLogic::TapWorld(Vector2 world, bool overUI) {
    if (isLose) return;
    // In Idle a tap over the UI is dropped; in hammer mode it still reaches the bars.
    if (overUI && _state != State::Hammer) return;
    lastMousePosition = world;
    switch (_state) {
        case State::Idle:
            CheckClickScrew();
            break;
        case State::Hammer:
            CheckClickBar();
            break;
        default:
            throw std::out_of_range("GameLogic state");
    }
}

IClickable* GameLogic::CheckClick(uint32_t layerMask) {
    return ClickableAt(lastMousePosition, layerMask);
}

IClickable* GameLogic::ClickableAt(Vector2 world, uint32_t layerMask) {
    auto hits = engine::Physics2D::CircleCastAll(world, TAP_REACH, {0, 0}, 1.0f, layerMask);
    if (hits.empty()) return nullptr;
    int top = 0;
    // The first pass finds the highest game layer among the hits, the second the nearest object on
    // it. A hit on layer 5 at distance 0.4 therefore beats one on layer 3 at 0.1. The search
    // starts from 0, so a clickable on a negative layer is not picked.
    for (auto& h : hits)
        if (auto* c = h.collider->GetGameObject()->GetComponent<IClickable>()) top = std::max(top, c->GetGameLayer());
    IClickable* chosen = nullptr;
    float best = 0;
    for (auto& h : hits) {
        auto* c = h.collider->GetGameObject()->GetComponent<IClickable>();
        if (!c || c->GetGameLayer() != top) continue;
        Vector3 p = c->GetGameObject()->GetTransform()->Position();
        float d = std::hypot(p.x - world.x, p.y - world.y);
        // The strict comparison keeps the earlier hit when two are equally near.
        if (!chosen || d < best) {
            chosen = c;
            best = d;
        }
    }
    return chosen;
}

void GameLogic::CheckClickScrew() {
    IClickable* clickable = CheckClick(SCREW_LAYER_MASK);
    if (!clickable) return;
    Screw* screw = clickable->GetGameObject()->GetComponent<Screw>();
    if (screw) {
        if (PlayRules::HitPasses(screw->isShutter, screw->isShutterOpening, screw->isIce)) TryMoveScrew(screw);
    }
    // The first tap that finds a clickable starts the level, even if the shutter or ice rule
    // refused the screw; a tap on empty board does not.
    if (!isStart) {
        isStart = true;
        if (GameLogicHooks::onFirstTap) GameLogicHooks::onFirstTap();
    }
}

void GameLogic::CheckClickBar() {
    if (GameLogicHooks::isTutorialShowing && GameLogicHooks::isTutorialShowing()) return;
    IClickable* clickable = CheckClick(ALLBAR_LAYER_MASK);
    if (!clickable) return;
    if (Bar* bar = clickable->GetGameObject()->GetComponent<Bar>()) HammerBreakBar(bar, false);
}

void GameLogic::TryMoveScrew(Screw* screw) {
    if (!screw->isRopeMoving) screw->CheckPlug();
}

void GameLogic::HammerBreakBar(Bar* bar, bool isFree) {
    StartCoroutine(CoHammer(this, bar));
    if (GameLogicHooks::onHammerUsed) GameLogicHooks::onHammerUsed();
    // The booster is paid for at once, before the strike. A free use skips the stock, the level's
    // counter and the mission progress.
    if (!isFree) {
        auto& count = nData::PersistentData::CountBoosterHammer();
        count.SetValue(count.Value() - 1);
        ++numBoosterHammer;
        nGameEvent::EventMissionProgress e;
        e.missionType = KRV::MissionType::UseBooster;
        e.value = 1;
        nGameEvent::EventDispatcher::Raise(e);
    }
    LogBoosterUse("Hammer");
    // One UseHammer call allows one bar: the next tap looks for screws again.
    _state = State::Idle;
}

engine::Routine GameLogic::CoHammer(Ref<GameLogic> self, Ref<Bar> bar) {
    // All hammer hits share one hammer object, so a second hit waits here until the first clears
    // hammerAnim. After each wait self is tested again, because the controller may have been
    // destroyed meanwhile.
    while (self && self->hammerAnim)
        co_await engine::NextFrame{};
    if (!self) co_return;
    self->hammerAnim = true;
    Vector3 tap{self->lastMousePosition.x, self->lastMousePosition.y, 0};
    // Its clip strikes (and sounds) as the bar breaks.
    nGameComponent::BoardFx::ShowAt(self->goHammer.Get(), tap);
    // The bar is resolved only after this wait, so one that has gone by then is skipped while the
    // shake still plays.
    co_await engine::WaitForSeconds{HAMMER_STRIKE_SECONDS};
    if (!self) co_return;
    // Its holes and joints go with it; its screws were moved to the layer at start.
    if (Bar* b = bar.Get()) b->Break(tap);
    if (engine::Transform* board = LevelManager::board.Get())
        engine::Tweens::ShakePosition(board, 0.5f, 0.2f, 20, 90.0f, true);
    // The flag stays up until this wait ends, so a queued hammer starts about 0.8 + 1.5 = 2.3
    // seconds after the one before it.
    co_await engine::WaitForSeconds{1.5f};
    if (!self) co_return;
    if (auto* h = self->goHammer.Get()) h->SetActive(false);
    self->hammerAnim = false;
}

void GameLogic::PlayScrewOutVfx(engine::Transform* pos, engine::Color color) {
    if (screwOutVfx.empty() || !pos) return;
    // Guards against a pool that has become smaller than the stored index.
    if (currentIndexVfx >= static_cast<int>(screwOutVfx.size())) currentIndexVfx = 0;
    if (nGameComponent::ScrewVfxHelper* fx = screwOutVfx[static_cast<size_t>(currentIndexVfx)].Get()) {
        fx->GetTransform()->SetPosition(pos->Position());
        fx->GetGameObject()->SetActive(true);
        fx->Play(color);
    }
    // With eight effects the index runs from 0 to 7 and back to 0, so the ninth call reuses the
    // first effect even if it is still playing. It also moves on when the effect at this place is
    // gone.
    currentIndexVfx = (currentIndexVfx + 1) % static_cast<int>(screwOutVfx.size());
}

void GameLogic::SpawnBarExplodeFx(float x, float y) {
    bool special = LevelManager::IsSpecialLevel(-1);
    const std::string& name = special ? goBarWoodExplodeFx : goBarExplodeFx;
    // On a special level the effect appears at the height of destroyPointSpecial, when that is
    // set, and keeps the caller's x.
    if (special)
        if (engine::Transform* p = destroyPointSpecial.Get()) y = p->Position().y;
    if (!engine::Templates::Has(name)) return;
    if (engine::GameObject* fx = engine::Templates::Instantiate(name)) fx->GetTransform()->SetPosition({x, y, 0});
}

void GameLogic::HideVfx() {
    for (auto& r : screwOutVfx)
        if (nGameComponent::ScrewVfxHelper* fx = r.Get()) fx->GetGameObject()->SetActive(false);
}

void GameLogic::LogBoosterUse(const std::string& boosterType) {
    Analytics::AppEventTracker::PushEvent_Booster(false, boosterType, "ingame", 1, 0);
}

}  // namespace nGame::nController
