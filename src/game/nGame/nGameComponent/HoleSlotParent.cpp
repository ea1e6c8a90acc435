/*
 * Runs the holding row: it builds and spaces the slots, reports which are free and which colours
 * they hold, and passes screws on when a box arrives. The queries take a snapshot through
 * TakenView or HeldColors and leave the verdict to PlayRules. Start hooks OnNewBoxAppear to the
 * box arrival, which starts the transfer routine and then tests for a loss.
 */
#include "game/nGame/nGameComponent/HoleSlotParent.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/PlayRules.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nLocalization/LocalizationController.h"

namespace nGame::nGameComponent {

using nController::PlayRules;

void HoleSlotParent::Start() {
    if (subscribed) return;
    // Keeps a repeated Start from adding a second listener, which would start two transfers for
    // one box.
    subscribed = true;
    BoxesParent* boxes = _boxesParent ? _boxesParent.Get() : BoxesParent::gInstance();
    if (!boxes) return;
    engine::Ref<HoleSlotParent> self = this;
    boxes->onNewBoxAppear.push_back([self] {
        if (HoleSlotParent* row = self.Get()) row->OnNewBoxAppear();
    });
}

void HoleSlotParent::InitSlots(int slotCount) {
    // Walks a copy of the child list, since destroying a child may change the list itself.
    for (engine::Transform* child : std::vector<engine::Transform*>(GetTransform()->Children()))
        engine::Destroy(child->GetGameObject());
    slots.clear();
    HoleSlot::RegisterTemplate();
    for (int i = 0; i < slotCount; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(HoleSlot::TEMPLATE, GetGameObject());
        slots.emplace_back(go->GetComponent<HoleSlot>());
    }
    Reposition();
}

// Centres the row on its parent: five slots land at x = -3, -1.5, 0, 1.5 and 3.
void HoleSlotParent::Reposition() {
    int n = static_cast<int>(slots.size());
    for (int i = 0; i < n; ++i)
        if (HoleSlot* s = slots[static_cast<size_t>(i)].Get())
            s->GetTransform()->SetLocalPosition({SLOT_SPACING * i - SLOT_SPACING * 0.5f * (n - 1), 0, 0});
}

std::vector<bool> HoleSlotParent::TakenView() const {
    std::vector<bool> taken;
    for (auto& r : slots) {
        HoleSlot* s = r.Get();
        // A slot that no longer exists is reported as taken. That keeps one entry per slot, so an
        // index found in this view also fits slots.
        taken.push_back(!s || !s->IsEmpty());
    }
    return taken;
}

HoleSlot* HoleSlotParent::GetFreeSlot() const {
    int i = PlayRules::FirstFreeSlot(TakenView());
    return i < 0 ? nullptr : slots[static_cast<size_t>(i)].Get();
}

int HoleSlotParent::GetCountFreeSlot() const {
    return PlayRules::CountFree(TakenView());
}

std::vector<int> HoleSlotParent::HeldColors() const {
    std::vector<int> colors;
    for (auto& r : slots)
        if (HoleSlot* s = r.Get())
            if (Screw* screw = s->screw.Get()) colors.push_back(screw->ScrewId);
    return colors;
}

bool HoleSlotParent::CheckHoleCanPlug(int screwID) const {
    bool can = PlayRules::HoleCanPlug(HeldColors(), screwID);
    GameLog::Log(std::string("CheckHoleCanPlug ") + (can ? "True" : "False"));
    return can;
}

void HoleSlotParent::InitNewSlot() {
    // Eight slots still grow to nine; at nine the player gets the full-row text instead.
    if (static_cast<int>(slots.size()) > MAX_SLOTS_BEFORE_ADD) {
        nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_FULL_SLOT"));
        return;
    }
    HoleSlot::RegisterTemplate();
    engine::GameObject* go = engine::Templates::Instantiate(HoleSlot::TEMPLATE, GetGameObject());
    slots.emplace_back(go->GetComponent<HoleSlot>());
    Reposition();
}

void HoleSlotParent::ClearSlot() {
    for (auto& r : slots)
        if (HoleSlot* s = r.Get()) engine::Destroy(s->GetGameObject());
    slots.clear();
}

void HoleSlotParent::OnNewBoxAppear() {
    // Started before the count, so slots the transfer has emptied by then are counted as free.
    StartCoroutine(CorouMoveToNewBox(this, true));
    if (PlayRules::IsNewBoxLoss(GetCountFreeSlot())) {
        GameLog::Log("Show Lose OnNewBoxAppear");
        nController::GameLogic::LoseLevel(nController::GameLogic::LoseReason::FullRow);
    }
}

void HoleSlotParent::StartMoveExtraBox() {
    StartCoroutine(CorouMoveToNewBox(this, false));
}

// Static, with a Ref to the row, because the row may be destroyed while the routine is suspended;
// self is tested again after the wait.
engine::Routine HoleSlotParent::CorouMoveToNewBox(engine::Ref<HoleSlotParent> self, bool needCurrentBox) {
    if (needCurrentBox) {
        BoxesParent* boxes = BoxesParent::gInstance();
        if (!boxes || !boxes->_currentBox) co_return;
    }
    size_t count = self ? self->slots.size() : 0;
    for (size_t i = 0; i < count && self; ++i) {
        engine::Ref<HoleSlot> slot = self->slots[i];
        // A screw still travelling into its slot finishes first, so two moves do not pull at it
        // together.
        while (slot && slot->IsAnimating)
            co_await engine::NextFrame{};
        if (!self) co_return;
        HoleSlot* s = slot.Get();
        if (!s) continue;
        // The slot is emptied only after CheckPlugBox(true) has put the screw in a box; a refused
        // screw stays held here.
        Screw* screw = s->screw.Get();
        // Only a held screw moves on; one already in a box is not taken back.
        if (screw && screw->currentState == Screw::eScrewState::InHole && screw->CheckPlugBox(true)) s->UnplugScrew();
    }
}

}  // namespace nGame::nGameComponent
