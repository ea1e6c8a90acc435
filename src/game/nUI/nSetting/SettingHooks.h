#pragma once
// What the settings popup needs from screens that live elsewhere (the toast,
// the leave confirmations, the reward popup, the ad manager). The screens that
// own them install these when the game scene starts. Left empty, a hook falls
// back to the plainest correct behaviour: the game's toast, rewards granted at
// once, nothing opened.
#include <functional>
#include <string>
#include <vector>

#include "game/nGame/nConfig/RewardDefinition.h"

namespace nUI::nSetting {

struct SettingHooks {
    // An auto-hiding message (the game's toast).
    static inline std::function<void(const std::string& text)> showText;
    // A special level is being played.
    static inline std::function<bool()> isSpecialLevel;
    static inline std::function<void()> showPopupLeave;
    static inline std::function<void()> showPopupQuitSpecialLevel;
    // The reward popup, which grants the rewards; chestId -1 shows no chest.
    static inline std::function<void(int chestId, const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                     const std::string& placement)>
        showPopupReward;
    // The ad manager's part of removing ads: ads off for this run, the banner hidden.
    static inline std::function<void()> removeAds;

    static void ShowText(const std::string& text);
    static void ShowReward(int chestId, const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                           const std::string& placement);
    static void Clear();
};

}  // namespace nUI::nSetting
