/*
 * Sends a message or a reward to the hook that a screen installed, and without one to the game's
 * own toast or straight to the player's saved data. Clear empties all the hooks together.
 */
#include "game/nUI/nSetting/SettingHooks.h"

#include "game/GameManager.h"
#include "game/nGame/nData/PersistentData.h"

namespace nUI::nSetting {

void SettingHooks::ShowText(const std::string& text) {
    if (showText)
        showText(text);
    else
        ::GameManager::ShowText(text, true);
}

void SettingHooks::ShowReward(int chestId, const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                              const std::string& placement) {
    // The return matters: an installed popup grants the rewards itself, so falling through would
    // pay them a second time.
    if (showPopupReward) {
        showPopupReward(chestId, rewards, placement);
        return;
    }
    // No reward popup in this scene: the player still gets what was redeemed.
    nGame::nData::PersistentData::CollectRewards(rewards, placement);
}

// The hooks are static, so whatever their closures captured stays referenced after the screens are
// gone, until it is dropped here.
void SettingHooks::Clear() {
    showText = {};
    isSpecialLevel = {};
    showPopupLeave = {};
    showPopupQuitSpecialLevel = {};
    showPopupReward = {};
    removeAds = {};
}

}  // namespace nUI::nSetting
