#pragma once
// The developer panel. It stays locked until the typed password matches the
// remote cheat code (or, while that is empty, the password in the settings
// file); then it switches the game's console log on and offers its rows:
// jumping to a level or a special level, the screw audit of every level,
// setting the coin balance and the collection stars, granting boosters,
// raising mission progress, switching every live event on, a test
// notification, the ad visualizer and the in-memory remote settings. An empty
// password never unlocks it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/nGame/nMissionControl/MissionType.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupCheat : public lib::qvm::PopupUI<PopupCheat> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupCheat";
    // The settings key of the panel's own password, used while the remote cheat code is empty.
    static constexpr const char* PASSWORD_SETTING = "developer_password";
    static constexpr int BOOSTERS_PER_GRANT = 5;

    engine::Ref<engine::InputField> inputPassword;
    engine::Ref<engine::InputField> inputValue;
    engine::Ref<engine::GameObject> goPassword;
    engine::Ref<engine::GameObject> goRows;
    engine::Ref<engine::InputField> inputRemote;
    engine::Ref<engine::Label> txtRemote;

    void SShow() override;
    // Checks the typed password; true when it unlocked the panel.
    bool InputPassword();
    // The rows: the number typed in the value field feeds the first two.
    void OnClickSetCoin();
    void OnClickSetStars();
    void OnClickAddBoosters();
    void OnClickMissionWin();
    void OnClickActiveAllEvent();
    void OnClickTestNoti();
    void OnClickAdVisualizer();
    // The level rows: the typed number is a level (or special level) number.
    void OnClickSelectLevel();
    void OnClickSpecialLevel();
    void OnClickCheckLevels();
    void OnClickCheckScrews();

    // The remote-settings tab: "key=value" overwrites that in-memory value (nothing
    // is saved); anything else just lists the current values.
    void OnClickRemote();
    static bool SetRemoteValue(const std::string& entry);
    static std::string DescribeRemote();

    static bool Matches(const std::string& typed);
    static void DeclareSettings();
    static void RegisterTemplate();

private:
    int TypedValue() const;
    void Refresh();
};

}  // namespace nUI::nPopup
