/*
 * Takes a tapped screw out of its bar and into a box slot or holding slot. CheckPlug gathers the
 * facts for PlayRules and, if the tap is allowed, MoveToPlace picks the slot. PlugToHole changes
 * parent, state and bar at once, while CorouMove plays the unscrewing, slide and landing over
 * time, so the rules go by currentState and not by where the screw is seen. CheckScrewBlocker then
 * deals with chain, key and rope, and may send a roped partner through CheckPlug. The rest sets
 * the screw's look and measures the bars covering it.
 */
#include "game/nGame/nGameComponent/Screw.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/GameLog.h"
#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/PlayRules.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/ScrewShapeConfig.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/Chain.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/ScrewSpecial.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"

namespace nGame::nGameComponent {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using nController::GameLogic;
using nController::PlayRules;
using nController::Vibration;

void Screw::Awake() {
    _gameLayer = GetComponentInParent<GameLayer>();
    _level = GetComponentInParent<nLevel::Level>();
}

// A layer of -1 means not worked out yet. After that the stored value is returned, so a later
// change of the parent layer's order shows only once PreUpdateLayer runs again.
int Screw::GetGameLayer() {
    if (layer == -1) PreUpdateLayer();
    return layer;
}

void Screw::PreUpdateLayer() {
    if (!_gameLayer) _gameLayer = GetComponentInParent<GameLayer>();
    layer = _gameLayer ? _gameLayer->layerOrder : 0;
}

// Covered means that a collider in the mask for this screw's layer comes within 0.3 of its centre.
bool Screw::IsBlocked() {
    uint32_t mask = LayerMaskManager::GetBlockLayer(GetGameLayer());
    Vector3 p = GetTransform()->Position();
    return engine::Physics2D::OverlapCircle({p.x, p.y}, BLOCK_RADIUS, mask) != nullptr;
}

void Screw::CheckPlug() {
    // A screw pulled by its rope skips the tap rule, because the first screw's tap was already
    // judged for both.
    if (!isRopeMoving) {
        PlayRules::TapView tap;
        tap.inBar = currentState == eScrewState::InBar;
        tap.blocked = tap.inBar && IsBlocked();
        tap.locked = isLock;
        Screw* partner = linkScrew.Get();
        tap.hasRope = partner != nullptr;
        // Partner facts are gathered only when this screw could leave by itself; otherwise they
        // keep the TapView defaults.
        if (partner && tap.inBar && !tap.blocked && !tap.locked) {
            auto* row = HoleSlotParent::gInstance();
            tap.freeHoldingSlots = row ? row->GetCountFreeSlot() : 0;
            // With two or more free holding slots both screws have somewhere to go, so the boxes
            // are asked only at one or none. Passing false makes these pure questions that move
            // nothing.
            if (tap.freeHoldingSlots <= 1) {
                tap.canEnterBox = CheckPlugBox(false);
                tap.partnerCanEnterBox = partner->CheckPlugBox(false);
            }
            tap.partnerBlocked = partner->IsBlocked();
            tap.partnerIced = partner->isIce;
            tap.partnerShutterClosed = partner->IsShutterClosed();
        }
        // The master of a chain waits until its chained screws have brought chainCounter down to
        // 0.
        tap.chainMasterWaiting = !chainScrews.empty() && chainCounter > 0;
        switch (PlayRules::CheckTap(tap)) {
            case PlayRules::TapVerdict::NotInBar:
                GameLog::Log("Inbar");
                return;
            case PlayRules::TapVerdict::Blocked:
                GameLog::Log("Blocked");
                Vibration::ScrewBlockVibrate();
                return;
            case PlayRules::TapVerdict::Locked:
            case PlayRules::TapVerdict::ChainWaiting:
                return;
            case PlayRules::TapVerdict::RopeCannot:
                GameLog::Log("Cannot");
                Vibration::ScrewBlockVibrate();
                return;
            case PlayRules::TapVerdict::RopeShake:
                Shake();
                partner->Shake();
                Vibration::ScrewBlockVibrate();
                return;
            case PlayRules::TapVerdict::Move:
                break;
        }
        // The flag goes on the partner, not on this screw. It lets the partner's own CheckPlug
        // skip the tap rule, and it tells FollowUpOf which of the two is the follower.
        if (partner) partner->isRopeMoving = true;
    }
    // Chain, key and rope react only if the screw really found a place.
    if (MoveToPlace()) CheckScrewBlocker(true);
}

bool Screw::MoveToPlace() {
    holeSlotBoxDone = nullptr;
    auto* boxes = BoxesParent::gInstance();
    auto* row = HoleSlotParent::gInstance();
    auto* logic = GameLogic::gInstance();
    BoxScrew* current = boxes ? boxes->_currentBox.Get() : nullptr;
    BoxScrew* next = boxes ? boxes->_nextBox.Get() : nullptr;
    // One call weighs both boxes and the row. A missing row is passed as an empty view, so no
    // holding index may come back for it: row is used unchecked below.
    auto place = PlayRules::PlaceOf(BoxScrew::ViewOf(current), BoxScrew::ViewOf(next), logic && logic->isExtraBoxUsed,
                                    boxes && boxes->isBoxMoving, ScrewId, screwShape,
                                    row ? row->TakenView() : std::vector<bool>{});
    if (place.box.box != PlayRules::BoxTarget::None) {
        BoxScrew* box = place.box.box == PlayRules::BoxTarget::Current ? current : next;
        HoleSlotBox* slot = box->slots[static_cast<size_t>(place.box.slot)].Get();
        PlugToHole(slot, eScrewState::InBox);
        // Setting this after the plug is early enough, since CorouMove reads it only on landing,
        // after about 0.05 + 0.1 + 0.2 = 0.35 s.
        SetHoleSlotBoxDone(slot);
        return true;
    }
    if (place.holdingSlot < 0) return false;
    PlugToHole(row->slots[static_cast<size_t>(place.holdingSlot)].Get(), eScrewState::InHole);
    return true;
}

// With isAction false it only answers whether a box would take the screw; with true it also moves
// it there. Unlike MoveToPlace it never falls back to the holding row, which suits screws already
// held there. Either way the old landing callback is cleared first.
bool Screw::CheckPlugBox(bool isAction) {
    holeSlotBoxDone = nullptr;
    auto* boxes = BoxesParent::gInstance();
    if (!boxes) return false;
    auto* logic = GameLogic::gInstance();
    bool extra = logic && logic->isExtraBoxUsed;
    BoxScrew* current = boxes->_currentBox.Get();
    BoxScrew* next = boxes->_nextBox.Get();
    auto choice = PlayRules::ChooseBoxSlot(BoxScrew::ViewOf(current), BoxScrew::ViewOf(next), extra, boxes->isBoxMoving,
                                           ScrewId, screwShape);
    if (choice.box == PlayRules::BoxTarget::None) return false;
    if (!isAction) return true;
    BoxScrew* box = choice.box == PlayRules::BoxTarget::Current ? current : next;
    HoleSlotBox* slot = box->slots[static_cast<size_t>(choice.slot)].Get();
    PlugToHole(slot, eScrewState::InBox);
    SetHoleSlotBoxDone(slot);
    return true;
}

void Screw::SetHoleSlotBoxDone(HoleSlotBox* slot) {
    // A Phillips slot shows no mark, so there is nothing to hide on landing.
    if (slot && slot->shape != static_cast<int>(nData::eScrewShape::Phillips)) {
        Ref<HoleSlotBox> ref = slot;
        holeSlotBoxDone = [ref] {
            if (auto* s = ref.Get()) s->InactiveHoleSlot();
        };
    } else {
        holeSlotBoxDone = nullptr;
    }
}

void Screw::PlugToHole(HoleSlot* slot, eScrewState state) {
    if (!slot) return;
    if (const auto* c = nData::GameColorConfig::GetConfig(ScrewId)) colorScrew = c->colorScrew;
    if (auto* logic = GameLogic::gInstance()) logic->PlayScrewOutVfx(GetTransform(), colorScrew);
    // The screw keeps its place in the world under the new parent, which leaves CorouMove a
    // distance to slide down to local zero.
    GetTransform()->SetParent(slot->GetTransform(), true);
    GetTransform()->SetLocalEulerAngles({0, 0, 0});
    // Read before currentState changes, because the counter and the bar below depend on where the
    // screw came from. Going from bar to holding slot takes countScrewInBar from 10 to 9; going on
    // from there to a box leaves it at 9.
    bool wasInBar = currentState == eScrewState::InBar;
    if (wasInBar)
        if (auto* level = nLevel::Level::gInstance()) --level->countScrewInBar;
    if (state == eScrewState::InBox) {
        nGameEvent::EventMissionProgress e;
        e.missionType = KRV::MissionType::CollectScrews;
        e.value = 1;
        nGameEvent::EventDispatcher::Raise(e);
    }
    // Set before the slot and the bar are called, so whatever they ask of this screw sees it as
    // already out of the bar.
    currentState = state;
    slot->PlugScrew(this);
    if (wasInBar && state != eScrewState::InBar)
        if (Bar* bar = _bar.Get()) bar->SetKinematic(false);
    CheckUnAnchorBarHole();
}

void Screw::AnchorToBarHole(BarHole* hole) {
    // A group screw of a special level keeps every hole it pins.
    if (auto* special = GetComponent<ScrewSpecial>()) special->AnchorToBarHole(hole);
    _barHole = hole;
}

void Screw::SetBar(Bar* bar) {
    _bar = bar;
}

void Screw::CheckUnAnchorBarHole() {
    if (auto* special = GetComponent<ScrewSpecial>()) special->CheckUnAnchorBarHole();
    if (BarHole* hole = _barHole.Get()) hole->UnAnchor();
    // Cleared so that a second move, from holding slot to box, does not release the same hole
    // again.
    _barHole = nullptr;
}

void Screw::OnPlugToHole() {
    // A copy: a listener may unsubscribe or add while we walk.
    auto listeners = onPlugToHole;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Screw::CheckScrewBlocker(bool isUpdateScrews) {
    if (Screw* master = chainScrewMaster.Get()) {
        // The count drops before the ring is told, so BreakChain gets the number still to go: with
        // three left, this move passes 2.
        --master->chainCounter;
        if (ChainHolder* ring = master->chainHolder.Get()) ring->BreakChain(master->chainCounter);
    }
    if (lockScrew) Unlock();
    // The rope flag and the partner decide whether this move brings the partner along and whether
    // it ticks the level's blockers. With isUpdateScrews false neither happens, though the chain
    // and key parts above still run.
    auto followUp = PlayRules::FollowUpOf(isRopeMoving, linkScrew.Get() != nullptr);
    if (isUpdateScrews && followUp.pullsPartner) StartCoroutine(DelayPlugLinkScrew(this));
    if (isUpdateScrews && followUp.ticks)
        if (auto* level = nLevel::Level::gInstance()) level->UpdateScrews();
    Vibration::ScrewOutVibrate();
}

engine::Routine Screw::DelayPlugLinkScrew(Ref<Screw> self) {
    if (!self || !self->linkScrew) co_return;
    // Either screw may be gone after the wait, so both are looked up again. The partner then
    // searches for a place in the boxes and row as they stand now, not as they were at the tap.
    co_await engine::WaitForSeconds{0.2f};
    if (!self) co_return;
    GameLog::Log("---rope plug---");
    Screw* partner = self->linkScrew.Get();
    if (!partner) co_return;
    // A partner that left its bar meanwhile (the magnet, a hammer) is not pulled again.
    if (partner->currentState == eScrewState::InBar) partner->CheckPlug();
    // No slot for the follow-up: the partner stays tappable on its own.
    if (partner->currentState == eScrewState::InBar) partner->isRopeMoving = false;
}

void Screw::SetAnimIn(bool isIn) {
    engine::Animation* anim = _animator.Get();
    if (!anim) {
        anim = GetGameObject()->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->LoadClip("anim/fx/screw_out", "Out");
        anim->LoadClip("anim/fx/screw_in", "In");
        Ref<Screw> self = this;
        // Holds a Ref because the clip's event may arrive after the screw is gone.
        anim->AddEventHook("AnimEventOutDone", [self] {
            if (Screw* s = self.Get()) s->AnimEventOutDone();
        });
        _animator = anim;
    }
    if (isIn) {
        // Arrival is the end of the move: nothing waits on the clip.
        AnimEventInDone();
        if (anim->HasClip("In")) anim->Play("In");
    } else if (!anim->HasClip("Out") || !anim->Play("Out")) {
        // With no clip playing no end event would come, so _isOut is set by hand.
        AnimEventOutDone();
    }
}

// Runs after the screw has been put in, and its slot counts as taken from that moment. With five
// slots and four held, a fifth screw brings the free count to 0, and only then is IsRowFullLoss
// asked.
void Screw::CheckLose() {
    auto* row = HoleSlotParent::gInstance();
    auto* boxes = BoxesParent::gInstance();
    if (!row || !boxes) return;
    auto* logic = GameLogic::gInstance();
    PlayRules::RowLossView v;
    v.freeHoldingSlots = row->GetCountFreeSlot();
    v.current = BoxScrew::ViewOf(boxes->_currentBox.Get());
    v.next = BoxScrew::ViewOf(boxes->_nextBox.Get());
    v.extraBoxActive = logic && logic->isExtraBoxUsed;
    v.boxMoving = boxes->isBoxMoving;
    v.heldColors = row->HeldColors();
    Screw* partner = linkScrew.Get();
    v.movedHasRope = partner != nullptr;
    v.movedColor = ScrewId;
    // Here -1 stands for no partner.
    v.partnerColor = partner ? partner->ScrewId : -1;
    if (v.freeHoldingSlots > 0) return;
    if (!PlayRules::IsRowFullLoss(v)) return;
    GameLog::Log("__SHOW__LOSE__" + std::to_string(ScrewId));
    nController::GameLogic::LoseLevel(nController::GameLogic::LoseReason::FullRow);
}

engine::Routine Screw::CorouMove(Ref<Screw> self, std::function<void()> onDone) {
    // Each move has its own arrival: a screw going on from a holding slot travels again.
    if (Screw* s = self.Get()) s->moveArrived = false;
    // Called at the start of the move, not on landing; the landing is signalled by moveArrived and
    // holeSlotBoxDone.
    if (onDone) onDone();
    co_await engine::WaitForSeconds{0.05f};
    if (!self) co_return;
    // A roped screw is tested on landing instead. Its partner is pulled after 0.2 s and the slide
    // ends at about 0.35 s, so by then the partner has normally taken its place too.
    if (!self->linkScrew) self->CheckLose();
    // Reset before SetAnimIn, which may set it again at once when there is no clip.
    self->_isOut = false;
    self->SetAnimIn(false);
    BlockerArt::Play(self->audio, true);
    co_await engine::WaitForSeconds{0.1f};
    if (!self) co_return;
    engine::Transform* t = self->GetTransform();
    float worldX = t->LossyScale().x;
    if (std::fabs(worldX - 1.0f) > 0.05f && worldX != 0.0f) {
        // Local over world scale is one over the parents' scale, so the screw ends at world scale
        // 1: local 0.8 showing as 0.4 gives 2. A difference up to 0.05 is left alone, and a zero
        // scale is skipped to avoid dividing by it.
        float f = t->LocalScale().x / worldX;
        engine::Tweens::Scale(t, Vector3{f, f, f}, 0.2f);
    }
    engine::Tweens::LocalMove(t, {0, 0, 0}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([self] {
        Screw* s = self.Get();
        if (!s) return;
        if (s->linkScrew) s->CheckLose();
        // Reset before SetAnimIn(true), which sets it again straight away; in the other order the
        // last wait below would not end.
        s->_isIn = false;
        s->moveArrived = true;
        s->SetAnimIn(true);
        if (s->holeSlotBoxDone) s->holeSlotBoxDone();
        if (s->currentState == eScrewState::InBox) {
            engine::Tweens::LocalRotate(s->GetTransform(), {25, 0, 0}, 0.2f).OnComplete([self] {
                Screw* s2 = self.Get();
                if (!s2) return;
                if (auto* logic = GameLogic::gInstance()) logic->PlayScrewOutVfx(s2->GetTransform(), s2->colorScrew);
            });
        }
    });
    // Both waits also end if the screw is destroyed. Arrival is awaited first because _isIn can
    // still be true from an earlier move until this landing resets it.
    while (self && !self->moveArrived)
        co_await engine::NextFrame{};
    while (self && !self->_isIn)
        co_await engine::NextFrame{};
}

void Screw::Shake() {
    // Repeated refused taps during a shake are ignored, so shakes do not pile up on one another.
    if (shaking) return;
    shaking = true;
    Ref<Screw> self = this;
    engine::Tweens::ShakePosition(GetTransform(), 0.2f, 0.15f, 40, 90.0f, true).OnComplete([self] {
        if (Screw* s = self.Get()) s->shaking = false;
    });
}

void Screw::UpdateFromData() {
    UpdateRenderer();
    Rename();
}

void Screw::UpdateRenderer() {
    UpdateColor();
    // On a bomb screw the shape mark moves down and into the bomb's sorting layer. A Phillips
    // screw keeps its mark as it was.
    if (isBomb && screwShape != static_cast<int>(nData::eScrewShape::Phillips))
        if (auto* p = renderPattern.Get()) {
            p->sortingLayerName = "Bomb";
            p->sortingOrder = 50;
            p->GetTransform()->SetLocalPosition({0, -0.22f, 0});
        }
}

// An unknown colour leaves the current tint and head sprite alone, while an unknown shape clears
// the mark. The head is tinted white so that its sprite shows its own colours.
void Screw::UpdateColor() {
    const auto* color = nData::GameColorConfig::GetConfig(ScrewId);
    const auto* shape = nData::ScrewShapeConfig::GetConfig(screwShape);
    if (auto* p = renderPattern.Get()) {
        if (color) p->color = color->colorScrew;
        p->sprite = shape ? shape->sprite : std::string();
    }
    if (auto* r = render.Get()) {
        if (color) r->sprite = color->screw;
        r->color = engine::Color::White();
    }
}

void Screw::UpdateScrewColor(int color) {
    ScrewId = color;
    // The look and the name are both built from ScrewId, so they are refreshed after it changes.
    UpdateRenderer();
    Rename();
}

void Screw::Rename() {
    GetGameObject()->SetName("Screw " + std::to_string(ScrewId));
}

std::vector<Bar*> Screw::GetAllContactBar() {
    Vector3 p = GetTransform()->Position();
    std::vector<Bar*> out;
    engine::GameObject* parent = GetGameObject()->Parent();
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapCircleAll({p.x, p.y}, CONTACT_RADIUS, LayerMaskManager::ALLBAR_LAYER_MASK)) {
        Bar* bar = c->GetGameObject()->GetComponent<Bar>();
        // Skips the bar this screw sits under in the object tree, which would otherwise count as
        // touching it.
        if (!bar || bar->GetGameObject() == parent) continue;
        out.push_back(bar);
    }
    return out;
}

std::vector<Bar*> Screw::GetAllBlockBar() {
    std::vector<Bar*> out;
    int mine = GetGameLayer();
    for (Bar* b : GetAllContactBar())
        if (b->GetGameLayer() > mine) out.push_back(b);
    return out;
}

// Depth counted from the top layer down to the lowest covering bar: with a top layer of 5 and
// covers on 3 and 5 the result is 5 - 3 + 1 = 3. An uncovered screw, or one outside a level, gives
// 0.
int Screw::GetScrewLayerWithNewLogic() {
    nLevel::Level* level = _level.Get();
    if (!level) return 0;
    auto blocking = GetAllBlockBar();
    if (blocking.empty()) return 0;
    int lowest = blocking.front()->GetGameLayer();
    for (Bar* b : blocking)
        lowest = std::min(lowest, b->GetGameLayer());
    return level->GetMaxLayer() - lowest + 1;
}

int Screw::GetTotalBarBlock() {
    return static_cast<int>(GetAllBlockBar().size());
}

}  // namespace nGame::nGameComponent
