#pragma once
// The player the feature shots are staged with: a returning, named player on a fixed date, and home cleared of
// whatever its queue brought up, so each shot shows its own screen.
#include "engine/Clock.h"

namespace app {

// The calendar the staged shots run on: set to a shot's date before the boot, stepped by its staging.
engine::ManualCalendar& StagedCalendar();

// A returning, named player at `level` on `iso`'s date (UTC), on a fresh saved state with the staged calendar
// installed. With `dailyGiftTaken`, the day's free gift is taken, so its popup does not come up first.
void StageReturningPlayer(const char* iso, int level, const char* name, bool dailyGiftTaken);

// Hides whatever stands over home (another event's intro, a reward, this feature's own intro).
void CloseAllOverHome();

}  // namespace app
