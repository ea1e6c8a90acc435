#pragma once
// `level-studio special --number K [--seed S] [--out FILE]`: makes special
// level K and writes it (to standard output without --out).
#include <string>
#include <vector>

namespace studio {

// Returns the exit status: 0 written, 1 no board passed or the file could not
// be written, 2 bad arguments.
int RunSpecial(const std::vector<std::string>& args);

}  // namespace studio
