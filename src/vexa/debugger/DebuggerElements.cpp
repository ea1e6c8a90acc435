/*
 * Writes validator results and category contents into the objects made from the debugger's
 * templates. A validator row is filled once by Set, while a category panel keeps its category
 * pointer and redraws on Set and whenever it is enabled. The panel remembers the rows and buttons
 * it made in dynamicElements, so a redraw removes those and leaves other children of the grid
 * alone.
 */
#include "vexa/debugger/DebuggerElements.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace Vexa {

void ValidatorElement::Set(const IValidator* validator) {
    if (!validator) return;
    if (txtName) txtName->SetText(validator->Name());
    // Without a status label the check is not run at all.
    if (!txtStatus) return;
    if (validator->IsValid()) {
        txtStatus->SetText("Valid");
        txtStatus->color = ValidColor;
        return;
    }
    txtStatus->SetText("Invalid");
    // The level matters for a failed check alone; Error takes the default branch and its red.
    switch (validator->Level()) {
        case EValidatorLevel::None:
            txtStatus->color = NoneColor;
            break;
        case EValidatorLevel::Warning:
            txtStatus->color = WarningColor;
            break;
        default:
            txtStatus->color = InvalidColor;
            break;
    }
}

void DebuggerElementField::Set(const std::string& titleText, const std::string& valueText) {
    if (title) title->SetText(titleText);
    if (value) value->SetText(valueText);
}

void DebuggerElement::Set(IDebuggerCategory* c) {
    category = c;
    DrawDebugger();
}

void DebuggerElement::OnEnable() {
    // If this runs before Set has supplied a category, DrawDebugger returns without drawing.
    DrawDebugger();
}

void DebuggerElement::OnDestroy() {
    ClearDynamic();
}

void DebuggerElement::ClearDynamic() {
    for (auto& e : dynamicElements)
        if (e) engine::Destroy(e.Get());
    dynamicElements.clear();
}

void DebuggerElement::DrawDebugger() {
    if (!category) return;
    if (txtCategoryName) txtCategoryName->SetText(category->Name());
    ClearDynamic();
    // Without a grid the rows go directly under the panel's own object.
    engine::GameObject* parent = grid ? grid.Get() : GetGameObject();
    for (const DebuggerField& f : category->Fields()) {
        engine::GameObject* row = engine::Templates::Instantiate(debuggerElementField, parent);
        if (!row) continue;
        row->SetActive(true);
        dynamicElements.emplace_back(row);
        if (auto* field = row->GetComponent<DebuggerElementField>()) field->Set(f.Name, f.Value);
    }
    for (const DebuggerButton& b : category->Buttons()) {
        engine::GameObject* go = engine::Templates::Instantiate(btnPrefab, parent);
        if (!go) continue;
        go->SetActive(true);
        dynamicElements.emplace_back(go);
        if (auto* label = go->GetComponentInChildren<engine::Label>(true)) label->SetText(b.Name);
        if (auto* button = go->GetComponent<engine::Button>()) {
            // The action is copied because b belongs to the temporary vector returned by
            // Buttons(), which is gone after the loop, long before a click.
            auto action = b.Action;
            button->onClick.AddListener([action] {
                if (action) action();
            });
        }
    }
}

}  // namespace Vexa
