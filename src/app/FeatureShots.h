#pragma once
// The live events' screens for `--shot --screen NAME`: each opens its screen over home in a booted game, in a
// state that shows what the screen is for (a season under way, some claims due).
#include <functional>
#include <string>
#include <vector>

namespace app {

const std::vector<std::string>& FeatureShotNames();
// Saved state the screen needs, set before the game boots (a returning player at a level past the unlocks).
void PrepareFeatureShot(const std::string& name);
// Opens the screen once home shows; nothing for a name not listed.
void OpenFeatureShot(const std::string& name);

}  // namespace app
