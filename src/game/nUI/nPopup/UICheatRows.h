#pragma once
// The developer panel's four kinds of row: a button, a text field with a
// submit button, a dropdown with an optional submit button, and a line of
// text that may re-read itself every frame. Each row's SetData replaces
// whatever its submit button did before, so a rebuilt tab never runs stale
// actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nPopup {

class UICheatTypeButton : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Popups/CheatRowButton";
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<lib::qvm::UIButton> btnSubmit;
    void SetData(const std::string& title, std::function<void()> action);
};

class UICheatInputType : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Popups/CheatRowInput";
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<lib::qvm::UIButton> btnSubmit;
    void SetData(const std::string& title, const std::string& preset, std::function<void(const std::string&)> action);
};

class UICheatDropdown : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Popups/CheatRowDropdown";
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<lib::qvm::UIButton> btnSubmit;
    // Without an action the submit button is hidden.
    void SetData(const std::string& title, const std::vector<std::string>& options, std::function<void(int)> action);
    int Value() const { return dropdown ? dropdown->Value() : 0; }
};

class UICheatLog : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Popups/CheatRowLog";
    engine::Ref<engine::Label> txt;
    std::function<std::string()> onUpdate;
    void SetData(const std::string& text, std::function<std::string()> provider = {});

protected:
    void Update() override;
};

// Registers the four row templates.
void RegisterCheatRowTemplates();

}  // namespace nUI::nPopup
