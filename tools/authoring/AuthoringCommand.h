#pragma once
// `level-studio COMMAND [VALUES] FILE [--seed S] [--out FILE]`: the authoring
// operations over one level file, changed in place unless --out names another.
#include <string>
#include <vector>

namespace studio {

// Whether `command` is one of the authoring commands (or "authoring", the help).
bool IsAuthoringCommand(const std::string& command);
// Returns the exit status: 0 done, 1 the operation refused or the file could
// not be written, 2 bad arguments or an unreadable level.
int RunAuthoring(const std::string& command, const std::vector<std::string>& args);

}  // namespace studio
