/*
 * Ties the bars of a special level to the screws of their group. Init fills both lists and has to
 * run before InitGameStart, which works out the pins from them. The editor operations refill the
 * same lists from the child objects instead.
 */
#include "game/nGame/nLevel/LevelGroup.h"

#include <string>

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameComponent/ScrewSpecial.h"
#include "game/nGame/nLevel/BarSpecial.h"

namespace nGame::nLevel {

using nGameComponent::Bar;
using nGameComponent::IBarPin;
using nGameComponent::Screw;
using nGameComponent::ScrewSpecial;

void LevelGroup::Init(const std::vector<BarSpecial*>& bars) {
    barSpecials.clear();
    for (BarSpecial* b : bars)
        barSpecials.emplace_back(b);
    screwSpecials.clear();
    for (ScrewSpecial* s : GetGameObject()->GetComponentsInChildren<ScrewSpecial>(true)) {
        s->groupID = groupID;
        screwSpecials.emplace_back(s);
    }
}

void LevelGroup::InitGameStart() {
    for (auto& rb : barSpecials) {
        BarSpecial* special = rb.Get();
        Bar* bar = special ? special->GetComponent<Bar>() : nullptr;
        // References whose object or component is gone are skipped, so one lost bar or screw does
        // not stop the rest of the group.
        if (!bar) continue;
        const int barLayer = bar->GetGameLayer();
        std::vector<IBarPin*> pins;
        for (auto& rs : screwSpecials) {
            ScrewSpecial* s = rs.Get();
            Screw* screw = s ? s->GetComponent<Screw>() : nullptr;
            if (!screw || !bar->IsScrewInBar(screw->GetGameObject())) continue;
            // A screw on layer 2 pins bars on layers 2, 1 and 0 but not one on layer 3, even where
            // it overlaps it.
            if (s->LayerOrder() >= barLayer) pins.push_back(screw);
        }
        bar->InitHoleSpecialLevel(pins);
    }
}

void LevelGroup::TryGetComponents() {
    // Each list is filled only when empty, so bars handed over by Init are kept. ResetGroup clears
    // both lists first to force a fresh search.
    if (barSpecials.empty())
        for (BarSpecial* b : GetGameObject()->GetComponentsInChildren<BarSpecial>(true))
            barSpecials.emplace_back(b);
    if (screwSpecials.empty())
        for (ScrewSpecial* s : GetGameObject()->GetComponentsInChildren<ScrewSpecial>(true))
            screwSpecials.emplace_back(s);
}

void LevelGroup::ResetGroup() {
    barSpecials.clear();
    screwSpecials.clear();
    TryGetComponents();
}

void LevelGroup::OnValidate() {
    GetGameObject()->SetName("Group " + std::to_string(groupID));
    TryGetComponents();
    for (auto& b : barSpecials)
        if (BarSpecial* bar = b.Get()) bar->SetGroup(groupID);
    for (auto& s : screwSpecials)
        if (ScrewSpecial* screw = s.Get()) screw->groupID = groupID;
}

}  // namespace nGame::nLevel
