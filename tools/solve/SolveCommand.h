#pragma once
// `level-studio solve`: takes the arguments after the command name, returns the exit status.
#include <string>
#include <vector>

namespace studio {

int RunSolve(const std::vector<std::string>& args);

}  // namespace studio
