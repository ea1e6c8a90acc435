/*
 * Flips toggles and keeps a group to one that is on. A request goes through Set, which may refuse
 * it, then updates the graphic, has the group turn the others off and raises onValueChanged. Group
 * and toggle hold Refs to each other, so SetGroup and OnDestroy must keep both sides in step.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // Leave the old group before the field is overwritten, or that group would keep this toggle in
    // its list.
    if (ToggleGroup* old = group.Get()) old->Unregister(this);
    group = newGroup;
    if (newGroup) {
        newGroup->Register(this);
        if (isOn && IsActiveAndEnabled()) newGroup->NotifyToggleOn(this, true);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get(); g && isOn) g->NotifyToggleOn(this, true);
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = group.Get();
    bool inLiveGroup = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that must keep one stays on.
    if (!value && isOn && inLiveGroup && !g->allowSwitchOff) {
        bool othersOn = false;
        for (auto& r : g->toggles)
            if (Toggle* t = r.Get(); t && t != this && t->isOn) othersOn = true;
        if (!othersOn) return;
    }
    if (isOn == value) return;
    isOn = value;
    UpdateGraphic();
    // isOn is already true here, and the events of the others fire before this toggle's own.
    if (isOn && inLiveGroup) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    // isOn alone decides: a disabled toggle that is on is listed too.
    for (auto& r : toggles)
        if (Toggle* t = r.Get(); t && t->isOn) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff;
    // Lifts the keep-one rule so that Set does not refuse the last toggle; the saved value is put
    // back afterwards.
    allowSwitchOff = true;
    // Walks a copy, since listeners called from Set may change the list.
    for (auto& r : std::vector<Ref<Toggle>>(toggles))
        if (Toggle* t = r.Get()) t->Set(false, notify);
    allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff) return;
    std::vector<Toggle*> live;
    for (auto& r : toggles)
        if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) live.push_back(t);
    if (live.empty()) return;
    auto on = std::find_if(live.begin(), live.end(), [](Toggle* t) { return t->isOn; });
    if (on == live.end()) {
        live.front()->Set(true, true);
        return;
    }
    // Several may be on; the first in list order wins.
    NotifyToggleOn(*on, true);
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles)
        if (r.Get() == t) return;
    toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles.erase(std::remove_if(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& r) { return !r || r == t; }),
                  toggles.end());
}

// Writes isOn directly instead of calling Set, so the keep-one rule cannot refuse and the group is
// not notified again.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (auto& r : std::vector<Ref<Toggle>>(toggles)) {
        Toggle* t = r.Get();
        if (!t || t == on || !t->isOn) continue;
        t->isOn = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
