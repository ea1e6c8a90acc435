#pragma once
// An on/off widget; a click flips it. In a ToggleGroup at most one is on, and
// unless the group allows switching off, the one that is on stays on when
// clicked again.
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group.Get(); }
    // Joins (or with nullptr leaves) a group; joining while on turns the group's others off.
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Start() override { UpdateGraphic(); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool isOn = false;
    Ref<ToggleGroup> group;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, also when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed: turns the first toggle on when none is,
    // and leaves only the first of several on.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
