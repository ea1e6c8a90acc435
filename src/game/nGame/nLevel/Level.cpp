/*
 * Builds a level's board from its child objects and keeps its rules while it is played. Start
 * fills the lists of layers, bars and screws through InitBoard and then frees the bars;
 * FixedUpdate clears away fallen bars, and UpdateScrews advances ice, shutters, bombs and colour
 * swaps and reports a loss. The magnet booster works on the same lists, picking a screw for the
 * box being filled. The lists hold Refs, whose objects may go during play, so later passes test
 * them before use.
 */
#include "game/nGame/nLevel/Level.h"

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "game/GameLog.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/PlayRules.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/BombController.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "platform/Analytics.h"

namespace nGame::nLevel {

using engine::Ref;
using nController::GameLogic;
using nController::PlayRules;
using nGameComponent::Bar;
using nGameComponent::BoxesParent;
using nGameComponent::BoxScrew;
using nGameComponent::GameLayer;
using nGameComponent::HoleSlotParent;
using nGameComponent::Screw;

Ref<Level>& Level::Instance() {
    static Ref<Level> instance;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The static outlives a reset of the runtime, so the hook empties it; hooked keeps the
        // registration to one.
        engine::Runtime::RegisterResetHook("Level.gInstance", [] { instance.Reset(); });
    }
    return instance;
}

void Level::Start() {
    Instance() = this;
    _split = 0;
    InitLevel();
    StartGame();
}

void Level::InitLevel() {
    InitBoard(false);
}

// The lists are cleared first, so a second call rebuilds them instead of doubling them. The slot
// row, the boxes and the layers are set up before the screws. A special board skips PreUpdateLayer
// and InitHole.
void Level::InitBoard(bool special) {
    gameLayers.clear();
    bars.clear();
    screws.clear();
    for (auto* l : GetGameObject()->GetComponentsInChildren<GameLayer>(true))
        gameLayers.emplace_back(l);
    for (auto* b : GetGameObject()->GetComponentsInChildren<Bar>(true))
        bars.emplace_back(b);
    for (auto* s : GetGameObject()->GetComponentsInChildren<Screw>(true))
        screws.emplace_back(s);
    totalScrews = static_cast<int>(screws.size());
    totalBars = static_cast<int>(bars.size());
    if (auto* row = HoleSlotParent::gInstance()) row->InitSlots(slotCount);
    if (auto* queue = BoxesParent::gInstance()) queue->CreateBoxes(_boxDatas);
    for (auto& l : gameLayers)
        if (l) l->UpdateData();
    // Holds the screws that have made a rope. If A and B name each other, A makes the rope and B
    // then finds A in the set and skips; if only A names B, A makes it and B has no partner to
    // look at.
    std::set<Screw*> roped;
    for (auto& r : screws) {
        Screw* s = r.Get();
        s->GetTransform()->SetEulerAngles({0, 0, 0});
        s->UpdateFromData();
        if (!special) s->PreUpdateLayer();
        // A pair named from both sides still gets one rope.
        if (Screw* partner = s->linkScrew.Get(); partner && !(partner->linkScrew == s && roped.count(partner))) {
            s->CreateRope();
            roped.insert(s);
        }
        if (!s->chainScrews.empty()) s->CreateChain();
        if (s->keyScrew) s->InitLockAndKey();
        // At most one of these set-ups runs, ice before shutter before bomb.
        if (s->isIce)
            s->InitIce();
        else if (s->isShutter)
            s->InitShutter();
        else if (s->isBomb)
            s->InitBomb(s->bombCounter);
        if (s->isSwapWire) s->InitSwapWire();
    }
    // Makes one-sided links mutual, because UnlinkRope finds the partner from whichever screw is
    // moved.
    for (auto& r : screws)
        if (Screw* partner = r->linkScrew.Get()) partner->linkScrew = r.Get();
    for (auto& b : bars) {
        b->UpdateFromData();
        if (!special) b->InitHole();
    }
    countScrewInBar = static_cast<int>(screws.size());
}

void Level::StartGame() {
    for (auto& b : bars) {
        if (!b) continue;
        // Until this point the bars are kinematic or freshly built; from here on physics moves
        // them.
        b->SetKinematic(false);
        b->RemoveAllChild();
    }
    IsStarted = true;
}

void Level::FixedUpdate() {
    // The scan runs once in FALL_CHECK_STEPS physics steps, which spares the blocked test on each
    // bomb and the walk over all bars in between.
    if (++_split < FALL_CHECK_STEPS) return;
    _split = 0;
    for (auto& r : screws) {
        Screw* s = r.Get();
        if (!s || !s->isBomb) continue;
        if (nGameComponent::BombController* bc = s->GetBombController()) bc->SetActiveBomb(!s->IsBlocked());
    }
    for (auto& r : bars) {
        Bar* bar = r.Get();
        if (!bar || !bar->GetGameObject()->ActiveSelf()) continue;
        engine::Vector3 p = bar->GetTransform()->Position();
        // A bar exactly on the line counts as fallen. It is switched off, and the test above skips
        // inactive bars, so the effect plays once per fall, at the bar's x but at a fixed height.
        if (p.y <= DestroyCheck()) {
            bar->GetGameObject()->SetActive(false);
            if (auto* logic = GameLogic::gInstance()) logic->SpawnBarExplodeFx(p.x, FALL_FX_Y);
        }
    }
}

// Looks for a bar that is switched off although one of its holes is still anchoring. The answer is
// a zero-based path such as layers[1].bars[2] for the third bar of the second layer, or an empty
// string when there is none.
std::string Level::HeldBarOffBoard() const {
    for (auto& r : bars) {
        const Bar* bar = r.Get();
        if (!bar || bar->GetGameObject()->ActiveSelf()) continue;
        bool held = false;
        for (auto& h : bar->listHole)
            held = held || (h && h->IsAnchoring());
        if (!held) continue;
        engine::GameObject* layer = bar->GetGameObject()->Parent();
        size_t li = 0, bi = 0;
        for (size_t i = 0; i < gameLayers.size(); ++i)
            if (gameLayers[i] && gameLayers[i]->GetGameObject() == layer) li = i;
        // Counts the bars of the same layer that come earlier in the list, which gives the index
        // within the layer.
        for (auto& other : bars)
            if (other.Get() == bar)
                break;
            else if (other && other->GetGameObject()->Parent() == layer)
                ++bi;
        return "layers[" + std::to_string(li) + "].bars[" + std::to_string(bi) + "]";
    }
    return {};
}

namespace {
std::vector<PlayRules::BarScrewView> ViewOf(const std::vector<Ref<Screw>>& screws);

PlayRules::TickView TickViewOf(Screw* s) {
    PlayRules::TickView v;
    v.inBar = s->currentState == Screw::eScrewState::InBar;
    v.iced = s->isIce;
    v.shutter = s->isShutter;
    v.bomb = s->isBomb;
    // Only a screw with something to tick asks the physics whether it is covered.
    v.covered = (v.iced || v.shutter || v.bomb) && s->IsBlocked();
    v.swapWire = s->isSwapWire;
    Screw* partner = s->swapScrew.Get();
    v.swapPartnerInBar = partner && partner->currentState == Screw::eScrewState::InBar;
    return v;
}
}  // namespace

// Each screw's tick is decided from a view taken just before it changes, so a screw later in the
// list sees what earlier ones did. The loss is judged after the loop, on a fresh view of all
// screws.
void Level::UpdateScrews() {
    bool bombWentOff = false;
    for (auto& r : screws) {
        Screw* s = r.Get();
        if (!s) continue;
        PlayRules::Tick tick = PlayRules::TickOf(TickViewOf(s));
        if (tick.crackIce) s->RemoveIce();
        if (tick.turnShutter) s->ChangeShutterStatus();
        if (tick.countBomb) {
            s->BombFiring();
            // The counter is read after BombFiring, so the decision uses its value after this
            // tick.
            bombWentOff |= PlayRules::BombExplodes(s->bombCounter);
        }
        if (tick.swapColors) s->SwapColor();
    }
    switch (PlayRules::TickLossOf(ViewOf(screws), countScrewInBar, bombWentOff)) {
        case PlayRules::TickLoss::Shutter:
            nController::GameLogic::LoseLevel(nController::GameLogic::LoseReason::Shutter);
            break;
        case PlayRules::TickLoss::Ice:
            nController::GameLogic::LoseLevel(nController::GameLogic::LoseReason::Ice);
            break;
        case PlayRules::TickLoss::Bomb:  // raised by the blast, once it has played
        case PlayRules::TickLoss::None:
            break;
    }
}

namespace {
std::vector<PlayRules::BarScrewView> ViewOf(const std::vector<Ref<Screw>>& screws) {
    std::vector<PlayRules::BarScrewView> out;
    for (auto& r : screws) {
        const Screw* s = r.Get();
        if (!s) continue;
        out.push_back({s->currentState == Screw::eScrewState::InBar, s->isShutter && !s->isShutterOpening, s->isIce});
    }
    return out;
}
}  // namespace

bool Level::CheckScrewShutterLose() const {
    return PlayRules::IsShutterLoss(ViewOf(screws), countScrewInBar);
}

bool Level::CheckScrewIceLose() const {
    return PlayRules::IsIceLoss(ViewOf(screws), countScrewInBar);
}

bool Level::CheckScrewLose() const {
    // With no screw left in a bar the loop would find nothing to object to and report a loss, so
    // that case is ruled out first.
    if (countScrewInBar <= 0) return false;
    for (auto& r : screws) {
        const Screw* s = r.Get();
        if (s && s->currentState == Screw::eScrewState::InBar && !(s->isShutter && !s->isShutterOpening && s->isIce))
            return false;
    }
    return true;
}

namespace {
BoxScrew* MagnetBox() {
    auto* queue = BoxesParent::gInstance();
    if (!queue) return nullptr;
    auto* logic = GameLogic::gInstance();
    BoxScrew* current = queue->_currentBox.Get();
    // Once the extra box is in use and the current box is full, the magnet fills the next box
    // instead.
    if (logic && logic->isExtraBoxUsed && current && current->isFullBox) return queue->_nextBox.Get();
    return current;
}

void UnlinkRope(Screw* s) {
    // The partner is fetched first, and both ends are told while they still name each other;
    // clearing the links earlier would lose the way to the other screw.
    Screw* partner = s->linkScrew.Get();
    if (!partner) return;
    s->OnPlugToHole();
    partner->OnPlugToHole();
    s->linkScrew = nullptr;
    partner->linkScrew = nullptr;
}
}  // namespace

// Works in two passes over screws of the box's id that are still in a bar. The first looks at the
// first one free of ice, shutter, bomb and chain, and takes it if it is a Phillips. The second
// takes the first screw whose shape fits the box's remaining slot, whatever else is on it.
Screw* Level::GetPreferredScrew() const {
    BoxScrew* box = MagnetBox();
    if (!box) return nullptr;
    for (auto& r : screws) {
        Screw* s = r.Get();
        if (!s || s->currentState != Screw::eScrewState::InBar || s->ScrewId != box->ScrewId) continue;
        if (s->isIce || s->isShutter || s->isBomb || !s->chainScrews.empty()) continue;
        if (s->screwShape == static_cast<int>(nData::eScrewShape::Phillips)) return s;
        break;  // the first candidate decides
    }
    nGameComponent::HoleSlotBox* remain = box->GetRemainSlot();
    if (!remain) return nullptr;  // a full box has no slot shape to look for
    GameLog::Log(std::string("GetPreferredScrew ") + nData::ScrewShapeName(remain->shape));
    for (auto& r : screws) {
        Screw* s = r.Get();
        if (s && s->currentState == Screw::eScrewState::InBar && s->ScrewId == box->ScrewId &&
            s->screwShape == remain->shape)
            return s;
    }
    return nullptr;
}

// The fallback for when the preferred screw has no matching slot. It looks only at the current box
// and takes the first screw with the id and shape that its remaining slot asks for.
bool Level::MoveScrew() {
    auto* queue = BoxesParent::gInstance();
    BoxScrew* current = queue ? queue->_currentBox.Get() : nullptr;
    if (!current) return false;
    nGameComponent::HoleSlotBox* remain = current->GetRemainSlot();
    if (!remain) return false;
    for (auto& r : screws) {
        Screw* s = r.Get();
        if (!s || s->currentState != Screw::eScrewState::InBar || s->ScrewId != current->ScrewId ||
            s->screwShape != remain->shape)
            continue;
        UnlinkRope(s);
        nGameComponent::HoleSlotBox* slot = current->GetMatchSlot(s);
        s->PlugToHole(slot, Screw::eScrewState::InBox);
        s->SetHoleSlotBoxDone(slot);
        return true;
    }
    return false;
}

bool Level::MoveScrewToBox(bool isFree) {
    BoxScrew* box = MagnetBox();
    if (!box) return false;
    Screw* screw = GetPreferredScrew();
    if (!screw) return false;
    bool moved = false;
    if (nGameComponent::HoleSlotBox* slot = box->GetMatchSlot(screw)) {
        // The rope, the blockers and the chain are dealt with while the screw is still in its bar,
        // before PlugToHole moves it.
        UnlinkRope(screw);
        screw->CheckScrewBlocker(false);
        screw->CheckBreakChain();
        screw->PlugToHole(slot, Screw::eScrewState::InBox);
        screw->SetHoleSlotBoxDone(slot);
        moved = true;
    } else {
        moved = MoveScrew();
    }
    // Nothing moved: nothing is charged.
    if (!moved) return false;
    // A free use leaves the stock and the counter alone but is still logged below; a paid one
    // takes a stock of 3 to 2.
    if (!isFree) {
        auto& count = nData::PersistentData::CountBoosterMagnet();
        count.SetValue(count.Value() - 1);
        if (auto* logic = GameLogic::gInstance()) ++logic->numBoosterMagnet;
    }
    GameLogic::LogBoosterUse("Magnet");
    return true;
}

// Searches from the highest order down and picks at random within the first one that has bars:
// with bars on orders 2 and 5, only those on 5 can be drawn. Orders above 10 are not looked at.
Bar* Level::GetRandomBarLayer0() const {
    for (int order = 10; order >= 0; --order) {
        std::vector<Bar*> found;
        for (auto& r : bars)
            if (Bar* b = r.Get(); b && b->GetGameLayer() == order) found.push_back(b);
        if (!found.empty()) return found[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
    }
    return nullptr;
}

bool Level::IsStillHaveBar() const {
    // A bar being destroyed can still be reached through its Ref, so it is left out explicitly, as
    // are bars hidden by themselves or by a parent.
    for (auto& r : bars)
        if (Bar* b = r.Get(); b && !b->GetGameObject()->IsDestroying() && b->GetGameObject()->ActiveInHierarchy())
            return true;
    return false;
}

int Level::GetMaxLayer() {
    // The list is gathered afresh, so the method does not depend on InitBoard having run. Without
    // layers the result is 0.
    gameLayers.clear();
    for (auto* l : GetGameObject()->GetComponentsInChildren<GameLayer>(true))
        gameLayers.emplace_back(l);
    int best = 0;
    for (auto& l : gameLayers)
        if (l) best = std::max(best, l->layerOrder);
    return best;
}

void Level::RemoveBomb() {
    // Clearing the flag is enough to stop the countdown, since both FixedUpdate and TickViewOf
    // read it before they treat a screw as a bomb.
    for (auto& r : screws)
        if (Screw* s = r.Get(); s && s->isBomb) s->isBomb = false;
}

}  // namespace nGame::nLevel
