/*
 * Stages the popups and levels that are pictured by name, from two fixed name lists. A popup shot
 * is opened in a running game: its name first sets the shared monetisation thresholds, then picks
 * the popup to show. A level shot only writes the saved level, so it has to be prepared before the
 * game boots and reads it.
 */
#include "app/PopupShots.h"

#include <algorithm>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nPopup/PopupLose.h"

namespace app {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

const std::vector<std::string>& PopupShotNames() {
    static const std::vector<std::string> names = {"win", "win_plain", "lose", "lose_plain", "rate", "settings"};
    return names;
}

bool IsPopupShot(const std::string& name) {
    const auto& n = PopupShotNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

void OpenPopupShot(const std::string& name) {
    auto& monet = RemoteConfigControl::monetData;
    // "_plain": below the levels that offer videos, the piggy bank just bought (it rests a few days).
    const bool plain = name.size() > 6 && name.compare(name.size() - 6, 6, "_plain") == 0;
    if (plain) {
        monet.reward_endgame_lv = monet.reward_revive_lv = 100000;
        PersistentData::LastPiggyBankPurchaseTime().SetValue(PersistentData::TimeText(etc::DateTimeText::UtcNow()));
    } else {
        // Both branches write the thresholds, because `monet` refers to the shared config and
        // would otherwise keep the values of an earlier shot.
        monet.reward_endgame_lv = monet.reward_revive_lv = 0;
    }
    // Searching from position 0 matches a prefix only, so "lose" and "lose_plain" open the same
    // popup and differ just in the state set above.
    if (name.rfind("win", 0) == 0) {
        nUI::PopupManager::ShowPopupWin();
    } else if (name.rfind("lose", 0) == 0) {
        nUI::PopupManager::ShowPopupLose(0);
    } else if (name == "rate") {
        nUI::PopupManager::ShowRateGame();
    } else if (name == "settings") {
        nUI::PopupManager::ShowPopupSetting();
    }
}

const std::vector<std::string>& LevelShotNames() {
    static const std::vector<std::string> names = {"level_timed", "level_hard"};
    return names;
}

bool IsLevelShot(const std::string& name) {
    const auto& n = LevelShotNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

void PrepareLevelShot(const std::string& name) {
    if (!IsLevelShot(name)) return;
    PersistentData::Init();
    // The saved value is one below the level shown: 24 brings up level 25.
    PersistentData::PlayingLevel().SetValue(name == "level_timed" ? 24 : 13);
}

}  // namespace app
