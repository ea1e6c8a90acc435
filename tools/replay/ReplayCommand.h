#pragma once
// `level-studio replay` (a solution played in the headless game) and `verify`
// (validate, solve and replay, for CI): each takes the arguments after the
// command name and returns the exit status.
#include <string>
#include <vector>

namespace studio {

int RunReplay(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);

}  // namespace studio
