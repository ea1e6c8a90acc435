#pragma once
// One status line per live event for the bots and the logs ("active=1 points=40 rank=3"):
// a manager sets its line when it wakes and clears it when it goes, and the autoplay
// prints every line after each level, so a run shows what each event did.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace etc::EventReport {

// `line` is asked each time the lines are read; setting a name again replaces it.
void Set(const std::string& name, std::function<std::string()> line);
void Clear(const std::string& name);
// (name, line) for every event set, in name order.
std::vector<std::pair<std::string, std::string>> Lines();

}  // namespace etc::EventReport
