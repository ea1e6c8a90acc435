#pragma once
// The game's own popups and levels for `--shot --screen NAME` and the layout audit: the level-end popups
// with every row they can show and with only their plain claim, the rate popup and the settings,
// each opened over home in a booted game as a returning player.
#include <string>
#include <vector>

namespace app {

const std::vector<std::string>& PopupShotNames();
bool IsPopupShot(const std::string& name);
// Opens the popup once home shows; nothing for a name not listed.
void OpenPopupShot(const std::string& name);

// A level in play with its HUD, as a player on their first session reaches it: "level_timed"
// (level 25, against the clock) and "level_hard" (level 14).
const std::vector<std::string>& LevelShotNames();
bool IsLevelShot(const std::string& name);
// The saved state before the boot: the level before the one to be shot is won.
void PrepareLevelShot(const std::string& name);

}  // namespace app
