#pragma once
// The mission features' screens for `--shot --screen NAME`, staged like the races' (a saved state and a date
// before the boot, an action once home shows).
#include <string>
#include <vector>

#include "app/RaceShots.h"

namespace app {

const std::vector<RaceShot>& MissionShots();
const RaceShot* FindMissionShot(const std::string& name);

}  // namespace app
