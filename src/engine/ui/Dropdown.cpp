/*
 * Keeps a list of option texts and a picked index, and builds the open list from scratch on each
 * opening. A click toggles between building a layer of rows under the root canvas and tearing it
 * down. Each row's button closes the list and then sets the value, which refreshes the caption and
 * notifies listeners. The reference to the layer doubles as the expanded flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
// Above any popup the game raises, so the open list is drawn and hit first.
constexpr int LIST_SORTING_ORDER = 30000;
}  // namespace

// Closes the list first, because its rows carry indices into the options about to go. The value
// returns to 0 without a notification.
void Dropdown::ClearOptions() {
    Hide();
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    // With no options the clamp would have an upper bound of -1, below its lower bound, so an
    // empty list gets index 0 instead.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value;
    value = index;
    // The caption is refreshed before listeners run, and also when the index stays the same.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
    if (Label* caption = captionText.Get())
        caption->SetText(value < static_cast<int>(options.size()) ? options[value] : std::string{});
}

GameObject* Dropdown::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[index].Get();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* own = GetGameObject()->GetComponentInParent<Canvas>();
    Canvas* root = own ? own->RootCanvas() : nullptr;
    if (!root) return;
    // The scale is a divisor below, so a zero or negative one is replaced by 1.
    const float scale = root->ScaleFactor() > 0 ? root->ScaleFactor() : 1.0f;

    // A full-screen layer of the root canvas: its transparent blocker closes the
    // list on a click outside it, the rows sit on top under the dropdown.
    GameObject* layer = GameObject::CreateUI("Dropdown List", root->GetGameObject());
    layer->GetRectTransform()->StretchToParent();
    auto* canvas = layer->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = LIST_SORTING_ORDER;
    layer->AddComponent<RaycastBlocker>();
    auto* close = layer->AddComponent<Button>();
    // The listeners hold a Ref instead of a bare this, so a click that comes after the dropdown is
    // gone does nothing.
    Ref<Dropdown> self(this);
    close->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    list = layer;

    // Where the dropdown is, in the root canvas's units from its centre.
    Vector3 corners[4];
    GetGameObject()->GetRectTransform()->GetWorldCorners(corners);
    Vector3 rootCorners[4];
    root->Rect()->GetWorldCorners(rootCorners);
    const Vector2 rootCentre{(rootCorners[0].x + rootCorners[2].x) / 2, (rootCorners[0].y + rootCorners[2].y) / 2};
    // World corners are screen pixels, so dividing by the scale gives canvas units: 400 pixels at
    // scale 2 is a width of 200.
    const float width = (corners[2].x - corners[0].x) / scale;
    const float left = (corners[0].x - rootCentre.x) / scale;
    float top = (corners[0].y - rootCentre.y) / scale;
    // A list that would run off the bottom opens upwards instead.
    const float rootBottom = (rootCorners[0].y - rootCentre.y) / scale;
    const float listHeight = itemHeight * static_cast<float>(options.size());
    const bool upwards = top - listHeight < rootBottom;
    // From here top is the upper edge of the first row. With five rows of 80, a dropdown from -700
    // to -620 and a screen bottom at -960, the list would reach -1100, so it opens upwards: top
    // becomes -620 + 400 = -220 and the last row ends at -620, on the dropdown's upper edge.
    if (upwards) top = (corners[1].y - rootCentre.y) / scale + listHeight;

    items.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* row = GameObject::CreateUI("Item " + std::to_string(i), layer);
        RectTransform* rt = row->GetRectTransform();
        rt->sizeDelta = {width, itemHeight};
        // Places the row by its centre, hence the half width and the half row: with top at -220
        // and rows of 80, row 0 sits at -260 and row 1 at -340.
        rt->anchoredPosition = {left + width / 2, top - itemHeight * (static_cast<float>(i) + 0.5f)};
        auto* bg = row->AddComponent<Image>();
        bg->sprite = itemSprite;
        bg->color =
            static_cast<int>(i) == value ? Color{itemColor.r * 0.85f, itemColor.g * 0.9f, itemColor.b, 1} : itemColor;
        GameObject* textGo = GameObject::CreateUI("Text", row);
        textGo->GetRectTransform()->StretchToParent();
        auto* text = textGo->AddComponent<Label>();
        text->raycastTarget = false;
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignH = Label::HorizontalAlign::Center;
        text->alignV = Label::VerticalAlign::Middle;
        text->richText = false;
        text->SetText(options[i]);
        auto* pick = row->AddComponent<Button>();
        const int index = static_cast<int>(i);
        pick->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Hiding comes first, so value listeners already find the dropdown closed and may
                // open it again.
                d->Hide();
                d->SetValue(index);
            }
        });
        items.emplace_back(row);
    }
    // Lays out the new rows now, without waiting for the next frame's update.
    Canvas::ForceUpdateCanvases();
}

// Harmless when already closed, which the disable and destroy paths rely on. The layer is
// deactivated as well as destroyed, and the reference is dropped so that the dropdown reads as
// closed at once.
void Dropdown::Hide() {
    items.clear();
    if (GameObject* layer = list.Get()) {
        layer->SetActive(false);
        Destroy(layer);
    }
    list = {};
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace engine
