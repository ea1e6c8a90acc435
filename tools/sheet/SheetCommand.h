#pragma once
// `level-studio sheet FILES... --out PNG [--cols C] [--size WxH]`: contact
// sheets of levels, each drawn offscreen with the game's own drawing as the
// window shows it at the start of play, labelled with its file name.
#include <string>
#include <vector>

namespace studio {

// 0 when every level was drawn and the sheet saved; 1 when some could not be
// (an unreadable file gets a labelled empty cell); 2 for bad arguments.
int RunSheet(const std::vector<std::string>& args);

}  // namespace studio
