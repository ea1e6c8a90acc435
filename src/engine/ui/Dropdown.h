#pragma once
// A pick-one-of-a-list widget. A click opens the option list over everything
// else on the screen (a canvas of its own, so a scroll view's mask never clips
// it); a click on an option picks it and closes the list, a click anywhere
// else only closes it. The caption shows the picked option.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class GameObject;
class Label;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Ref<Label> captionText;
    Signal<int> onValueChanged;
    // Looks of the list's rows, in canvas units of the dropdown's root canvas.
    float itemHeight = 80;
    std::string itemSprite;  // empty: a plain colour rectangle
    Color itemColor = Color::White();
    Color itemTextColor = Color::Black();
    float itemFontSize = 36;

    const std::vector<std::string>& Options() const { return options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);

    int Value() const { return value; }
    // Clamped to the options; notifies only when it changes.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    bool IsExpanded() const { return list.Get() != nullptr; }
    void Show();
    void Hide();
    // The open list's row for an option (for tests and bots); null while closed.
    GameObject* Item(int index) const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void Set(int index, bool notify);
    void RefreshShownValue();
    std::vector<std::string> options;
    int value = 0;
    Ref<GameObject> list;
    std::vector<Ref<GameObject>> items;
};

}  // namespace engine
