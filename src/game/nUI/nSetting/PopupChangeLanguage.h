#pragma once
// The language picker: one option per language of the game, in its fixed
// order, the current one marked. Choosing another language switches every
// text at once and saves the choice.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIToggleButton.h"
#include "lib/qvm/UIToggleGroup.h"

namespace nUI::nSetting {

class PopupChangeLanguage : public lib::qvm::PopupUI<PopupChangeLanguage> {
public:
    static constexpr const char* TEMPLATE = "PopupChangeLanguage";
    static constexpr const char* TOGGLE_TEMPLATE = "LanguageToggle";

    engine::Ref<lib::qvm::UIToggleGroup> toggleGroup;
    // Pooled options; more are made from toggleTemplate under toggleParent.
    std::vector<engine::Ref<lib::qvm::UIToggleButton>> toggles;
    std::string toggleTemplate = TOGGLE_TEMPLATE;
    engine::Ref<engine::GameObject> toggleParent;

    void SShow() override;
    void Init();
    void OnChangeLanguage(int id);

    // Shows the picker, creating it on first use.
    static PopupChangeLanguage* Open();
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    void Relabel();
};

}  // namespace nUI::nSetting
