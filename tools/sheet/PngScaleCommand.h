#pragma once
// `level-studio png-scale DIR [--factor F] [--out DIR2]`: every PNG directly in
// DIR rescaled by F (default 0.5) into DIR2 (default DIR/scaled) under its own
// name. A file that does not read is reported and skipped; the rest are still
// written.
#include <string>
#include <vector>

namespace studio {

// 0 when every file was scaled; 1 when the folder is missing or some file failed; 2 for bad arguments.
int RunPngScale(const std::vector<std::string>& args);

}  // namespace studio
