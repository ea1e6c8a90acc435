#pragma once
// The SDK's diagnostic canvas: one row per validator (fixed when the canvas is
// made) and one panel per debugger category (redrawn whenever it is shown).
// Made from the "CanvasSdkDebugger" template on the first Show and kept.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "vexa/core/Validators.h"
#include "vexa/debugger/DebuggerCategory.h"

namespace Vexa {

class CanvasSdkDebugger : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "CanvasSdkDebugger";

    static CanvasSdkDebugger* instance() { return Instance().Get(); }
    static void ShowVisualizer();
    static void CreateInstance();

    std::string elementPrefab = "ValidatorElement";
    std::string debuggerElementPrefab = "DebuggerElement";
    engine::Ref<engine::GameObject> validationGrid;
    engine::Ref<engine::GameObject> categoryGrid;

    const std::vector<std::unique_ptr<IValidator>>& Validators() const { return validators; }
    const std::vector<std::unique_ptr<IDebuggerCategory>>& Categories() const { return categories; }

    // Builds the rows; the template's builder calls it once its grids are set.
    void Build();
    // The canvas's own close control.
    void Hide();

protected:
    void OnDestroy() override;

private:
    static engine::Ref<CanvasSdkDebugger>& Instance();
    static void ClearChildren(engine::GameObject* grid);

    std::vector<std::unique_ptr<IValidator>> validators;
    std::vector<std::unique_ptr<IDebuggerCategory>> categories;
};

class SdkDebugger {
public:
    static void Show() { CanvasSdkDebugger::ShowVisualizer(); }
};

// The templates of the debugger screens, built in code; the app registers them at start.
class DebuggerTemplates {
public:
    static void Register();
};

}  // namespace Vexa
