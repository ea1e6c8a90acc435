#pragma once
// The rows of the SDK debugger canvas: a validator's status, a category panel
// with its fields and buttons, and one field of such a panel.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "vexa/core/Validators.h"
#include "vexa/debugger/DebuggerCategory.h"

namespace Vexa {

class ValidatorElement : public engine::Component {
public:
    static constexpr engine::Color ValidColor{0, 1, 0, 1};
    static constexpr engine::Color InvalidColor{1, 0, 0, 1};
    static constexpr engine::Color WarningColor{1, 0.9215686f, 0.01568628f, 1};
    static constexpr engine::Color NoneColor{1, 1, 1, 1};

    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::Label> txtStatus;

    // Evaluated once, now; the row is not refreshed later.
    void Set(const IValidator* validator);
};

class DebuggerElementField : public engine::Component {
public:
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> value;
    void Set(const std::string& titleText, const std::string& valueText);
};

class DebuggerElement : public engine::Component {
public:
    // Template names of a field row and a button.
    std::string debuggerElementField = "DebuggerElementField";
    std::string btnPrefab = "DebuggerButton";
    engine::Ref<engine::Label> txtCategoryName;
    engine::Ref<engine::GameObject> grid;

    void Set(IDebuggerCategory* category);
    IDebuggerCategory* Category() const { return category; }
    // Redraws from the category's current fields and buttons.
    void DrawDebugger();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ClearDynamic();
    IDebuggerCategory* category = nullptr;
    std::vector<engine::Ref<engine::GameObject>> dynamicElements;
};

}  // namespace Vexa
