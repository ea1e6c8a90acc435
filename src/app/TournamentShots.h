#pragma once
// The tournament's screens as a returning player sees them, for --shot:
// "tournament" (the ranking while it runs), "tournament_finished" (the final
// rank with its reward) and "tournament_intro" (the popup of a new week).
#include <functional>
#include <string>

namespace app {

bool IsTournamentShot(const std::string& screen);
// Before the boot: a Wednesday of a running week on the calendar.
void PrepareTournamentShot();
// With home showing: the week started, the points set, the screen opened; `settle` runs frames.
void StageTournamentShot(const std::string& screen, const std::function<void(int frames)>& settle);
// After the shot: the system calendar again.
void EndTournamentShot();

}  // namespace app
