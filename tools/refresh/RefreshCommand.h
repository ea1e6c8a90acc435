#pragma once
// The editor's updater over many levels at once (LevelEditorUpdator): each
// level's derived data brought up to date. For a level file that is its text in
// the writer's one form (format version, defaults left out, fields in order)
// and its reports; `--check` only says which files are out of date, for CI.
#include <string>
#include <vector>

namespace studio {

struct LevelEditorUpdator {
    std::vector<std::string> arLevelEditors;  // the level files
};

// One line per level, "NAME: screws=N unmatched=K[ stale| rewritten]", then
// "refresh: levels=N rewritten=R stale=S unreadable=U". Exit 0; 1 when --check
// finds a stale file or a file cannot be written; 2 for bad arguments or an
// unreadable level.
int RunRefresh(const std::vector<std::string>& args);
int Refresh(const LevelEditorUpdator& updator, bool checkOnly);

}  // namespace studio
