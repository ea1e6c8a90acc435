#pragma once
// The developer panel. It stays locked until the typed password matches the
// remote cheat code (or, while that is empty, the password in the settings
// file); then it switches the game's console log on and shows its three tabs:
// cheat actions, the remote values in memory, and diagnostics. An empty
// password never unlocks it. Every row works through the feature's own
// operations, so the panel never writes a feature's saved keys behind its back.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupCheat : public lib::qvm::PopupUI<PopupCheat> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupCheat";
    // The settings key of the panel's own password, used while the remote cheat code is empty.
    static constexpr const char* PASSWORD_SETTING = "developer_password";
    static constexpr const char* DEFAULT_PASSWORD = "quillbarrow";
    static constexpr int TAB_COUNT = 3;
    static constexpr int BOOSTERS_PER_GRANT = 10;
    static constexpr int COINS_PER_GRANT = 10000;
    static constexpr int STARS_PER_GRANT = 500;

    engine::Ref<engine::InputField> password_input;
    engine::Ref<engine::GameObject> cheatObj;
    std::vector<engine::Ref<engine::GameObject>> cheatPanels;    // the scroll areas of the three tabs
    std::vector<engine::Ref<engine::GameObject>> panelContents;  // the rows' parent in each
    std::vector<engine::Ref<engine::GameObject>> tabButtons;

    void SShow() override;
    // Checks the typed password; true when it unlocked the panel.
    bool InputPassword();
    void OnCheatActive();
    void OnChangePanelButton(int panelIdx);
    int ShownTab() const { return shownTab; }
    // The row of the shown tab whose title is `title` (for tests and bots).
    engine::GameObject* Row(const std::string& title) const;

    static bool Matches(const std::string& typed);
    static void DeclareSettings();
    static void RegisterTemplate();

    // Tab 1's values, as text and from text; false (nothing changed) when the text does not read.
    struct RemoteValue {
        std::string title;
        std::string (*preset)();
        bool (*apply)(const std::string& text);
    };
    static const std::vector<RemoteValue>& RemoteValues();
    // "***" for a token that is set, "(none)" otherwise.
    static std::string MaskedToken(const std::string& token);

private:
    void BuildCheatTab(engine::GameObject* content);
    void BuildRemoteTab(engine::GameObject* content);
    void BuildInfoTab(engine::GameObject* content);
    int shownTab = -1;
};

}  // namespace nUI::nPopup
