/*
 * Holds one screw in a board slot. PlugScrew claims the slot, starts the screw's move and strips
 * its blockers; OnScrewMoveDone then tells the listeners and finally the screw.
 */
#include "game/nGame/nGameComponent/HoleSlot.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameLog.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameComponent/SwapController.h"

namespace nGame::nGameComponent {

bool HoleSlot::IsEmpty() const {
    return !screw;
}

void HoleSlot::PlugScrew(Screw* s) {
    // Taken before the move starts, so IsEmpty is already false while the screw is on its way.
    screw = s;
    IsAnimating = true;
    engine::Ref<HoleSlot> self = this;
    StartCoroutine(Screw::CorouMove(s, [self] {
        if (HoleSlot* slot = self.Get()) slot->OnScrewMoveDone();
    }));
    // A screw in a slot keeps none of its blockers.
    s->isShutter = false;
    if (s->isBomb) s->BombInactive();
    s->isIce = false;
    if (auto* ice = s->goIce.Get()) ice->SetActive(false);
    if (auto* shutter = s->goShutter.Get()) shutter->SetActive(false);
    if (s->isSwapWire) {
        s->isSwapWire = false;
        if (SwapController* wire = s->swapWire.Get()) wire->UnlinkWire();
    }
    // The wire may be recorded on the partner instead, so that side is unlinked as well.
    if (Screw* partner = s->swapScrew.Get(); partner && partner->isSwapWire) {
        GameLog::Log("UnlinkWire");
        partner->isSwapWire = false;
        if (SwapController* wire = partner->swapWire.Get()) wire->UnlinkWire();
    }
}

void HoleSlot::OnScrewMoveDone() {
    // Cleared first, so listeners that check it see the slot as settled.
    IsAnimating = false;
    auto listeners = onScrewMoveDone;
    for (auto& fn : listeners)
        if (fn) fn();
    // Read again after the listeners, since one of them may have emptied the slot.
    if (Screw* s = screw.Get()) s->OnPlugToHole();
}

void HoleSlot::RegisterTemplate() {
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("HoleSlot", parent);
        auto* slot = go->AddComponent<HoleSlot>();
        slot->_renderer = go->AddComponent<engine::SpriteRenderer>();
        slot->_renderer->sprite = "board/slot_holding";
        return go;
    });
}

}  // namespace nGame::nGameComponent
