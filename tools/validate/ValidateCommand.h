#pragma once
// `level-studio validate`: takes the arguments after the command name, returns the exit status.
#include <string>
#include <vector>

namespace studio {

int RunValidate(const std::vector<std::string>& args);

}  // namespace studio
