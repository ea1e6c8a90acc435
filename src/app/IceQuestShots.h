#pragma once
// The ice quest's screens for `--shot --screen NAME`, staged like the races' (a saved state before the boot,
// an action once home shows).
#include <string>
#include <vector>

#include "app/RaceShots.h"

namespace app {

const std::vector<RaceShot>& IceQuestShots();
const RaceShot* FindIceQuestShot(const std::string& name);

}  // namespace app
