#pragma once
// `level-studio shapes ...`: computes and checks the convex parts of the
// bar-shape catalogue.
#include <string>
#include <vector>

namespace studio {

// Returns the process exit status: 0 done, 1 a shape failed, 2 bad arguments.
int RunShapes(const std::vector<std::string>& args);

}  // namespace studio
