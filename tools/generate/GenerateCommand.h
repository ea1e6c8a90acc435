#pragma once
// `level-studio generate`: one level (--level N) or a batch (--from A --to B
// --jobs J) from the level curve, written as level files.
#include <string>
#include <vector>

namespace studio {

// 0 when every level was made, 1 when some could not be, 2 for bad arguments.
int RunGenerate(const std::vector<std::string>& args);

}  // namespace studio
