#pragma once
// Entering the player's name before a ranking event. The opener shows again
// once a name is saved and is hidden when the popup closes without one.
#include <functional>
#include <string>
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nBooster {

class PopupRename : public lib::qvm::PopupUI<PopupRename> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupRename";

    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> btnDisable;  // over the confirm button while the name is empty
    engine::Ref<lib::qvm::PanelUI> openFrom;
    std::function<void()> onComplete;

    void SetLastPopup(lib::qvm::PanelUI* panel, std::function<void()> complete);
    void OnValueChange(const std::string& value);
    void OnClickConfirm();
    // With a name saved: the completion, then the opener shows; without: the opener hides.
    void HHide() override;

    static PopupRename* Open(lib::qvm::PanelUI* panel, std::function<void()> complete);
    static void RegisterTemplate();

protected:
    void Start() override;
};

}  // namespace nUI::nBooster
