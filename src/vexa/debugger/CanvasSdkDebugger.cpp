/*
 * Creates the debugger canvas from its template and fills it with validator rows and category
 * panels. ShowVisualizer makes the canvas when the static Ref is empty and then activates it,
 * while Hide just deactivates it, so the same object returns next time. Build keeps the validators
 * and categories in members, because each panel holds a raw pointer to its category.
 */
#include "vexa/debugger/CanvasSdkDebugger.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "vexa/debugger/DebuggerElements.h"

namespace Vexa {

engine::Ref<CanvasSdkDebugger>& CanvasSdkDebugger::Instance() {
    static engine::Ref<CanvasSdkDebugger> ref;
    // The lambda runs on the first call alone, so the hook is registered once however often the
    // Ref is asked for.
    static const bool hooked = [] {
        engine::Runtime::RegisterResetHook("Vexa.CanvasSdkDebugger", [] { Instance().Reset(); });
        return true;
    }();
    (void)hooked;
    return ref;
}

void CanvasSdkDebugger::ShowVisualizer() {
    if (!Instance()) CreateInstance();
    // The Ref is read again because CreateInstance can return without a canvas, for example when
    // the template is missing.
    if (CanvasSdkDebugger* c = Instance().Get()) c->GetGameObject()->SetActive(true);
}

void CanvasSdkDebugger::CreateInstance() {
    if (!engine::Templates::Has(TEMPLATE)) {
        engine::Log::Error("CanvasSdkDebugger prefab not found in Resources folder");
        return;
    }
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE);
    if (!go) return;
    Instance() = go->GetComponent<CanvasSdkDebugger>();
}

void CanvasSdkDebugger::OnDestroy() {
    if (Instance().Get() == this) Instance().Reset();
}

void CanvasSdkDebugger::Hide() {
    GetGameObject()->SetActive(false);
}

void CanvasSdkDebugger::ClearChildren(engine::GameObject* grid) {
    if (!grid) return;
    auto* t = grid->GetTransform();
    // Runs from the last child to the first, since an immediate removal would shift the indices of
    // the children behind it.
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(t->GetChild(i)->GetGameObject());
}

void CanvasSdkDebugger::Build() {
    ClearChildren(validationGrid.Get());
    validators = CreateAllValidators();
    for (auto& v : validators)
        if (auto* row = engine::Templates::Instantiate(elementPrefab, validationGrid.Get()))
            if (auto* e = row->GetComponent<ValidatorElement>()) e->Set(v.get());

    // The old panels are cleared before the assignment below frees the categories they point to.
    ClearChildren(categoryGrid.Get());
    categories = CreateAllDebuggerCategories();
    for (auto& c : categories) {
        // Set draws the panel at once and so calls into the category; a standard exception from
        // there costs this one panel, and the loop goes on.
        try {
            engine::GameObject* panel = engine::Templates::Instantiate(debuggerElementPrefab, categoryGrid.Get());
            if (!panel) throw std::runtime_error("no panel template");
            if (auto* e = panel->GetComponent<DebuggerElement>()) e->Set(c.get());
        } catch (const std::exception& e) {
            engine::Log::Warning("Failed to create category element for {}: {}", c->Name(), e.what());
        }
    }
}

}  // namespace Vexa
