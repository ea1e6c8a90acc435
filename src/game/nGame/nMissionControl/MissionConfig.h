#pragma once
// What a mission type looks like on a row and on the progress banner: its icon and the key of its text
// ("Win {0} levels", {0} being the mission's require). One table in data/MissionControl.json serves both
// mission features. Also the table reads both features' loaders share.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "game/nGame/nMissionControl/MissionType.h"

namespace KRV {

struct MissionConfig {
    MissionType type = MissionType::None;
    std::string icon;         // sprite key
    std::string description;  // localization key with one {0}
};

// The first entry of `type`; none (and "No Config For Mission: <name>" logged) when the table has none.
const MissionConfig* FindMissionConfig(const std::vector<MissionConfig>& configs, MissionType type);

// The localized text of a config with {0} = require; empty for no config.
std::string MissionDescription(const MissionConfig* config, int require);

namespace MissionTable {

// `missionConfigs`: rows of unknown types are dropped, a row of the wrong shape fails the table.
bool ReadConfigs(const engine::Json& j, std::vector<MissionConfig>& out, std::string* error);
// `activeDays`: distinct weekdays 0..6, at least one and not all seven (a period needs a day off to end on).
bool ReadDays(const engine::Json& j, uint8_t& out, std::string* error);
// A mission's `type` and `require` at `where`: a known type (unknown ones are flagged in `known`) and require > 0.
bool ReadGoal(const engine::Json& row, const std::string& where, MissionType& type, int& require, bool& known,
              std::string* error);
// `chestsCollection`, the chests while the card collection runs, read as `chests` were by `read`: as many as
// `chests` (claimed chests are saved by index, whichever list was in force); a copy of `chests` when absent.
template <typename Chest, typename Read>
bool ReadCollectionChests(const engine::Json& j, const std::vector<Chest>& chests, std::vector<Chest>& out,
                          std::string* error, Read read) {
    if (!j.contains("chestsCollection")) {
        out = chests;
        return true;
    }
    if (!read(j, "chestsCollection", out, error)) return false;
    if (out.size() != chests.size()) {
        if (error) *error = "chestsCollection and chests differ in count";
        return false;
    }
    return true;
}

}  // namespace MissionTable

}  // namespace KRV
