/*
 * Finds a mission type's icon and text, and reads the parts of a mission table that need more than
 * a check of their shape. The readers return false at the first bad value with the reason in
 * `error`, so a loader can chain them and stop there.
 */
#include "game/nGame/nMissionControl/MissionConfig.h"

#include "game/GameLog.h"
#include "game/etc/TableJson.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV {

using etc::TableJson::Member;

const MissionConfig* FindMissionConfig(const std::vector<MissionConfig>& configs, MissionType type) {
    for (const MissionConfig& c : configs)
        if (c.type == type) return &c;
    GameLog::LogError("No Config For Mission: " + std::string(MissionTypeName(type)));
    return nullptr;
}

std::string MissionDescription(const MissionConfig* config, int require) {
    if (!config) return {};
    return nLocalization::LocalizationController::GetText(config->description, {std::to_string(require)});
}

namespace MissionTable {

bool ReadConfigs(const engine::Json& j, std::vector<MissionConfig>& out, std::string* error) {
    std::vector<MissionConfig> rows;
    const bool ok = etc::TableJson::ReadRows(
        j, "missionConfigs", rows, error, [&](const engine::Json& row, MissionConfig& c, const std::string& w) {
            int type = 0;
            if (!Member(row, "type", type, error, w) || !Member(row, "icon", c.icon, error, w) ||
                !Member(row, "description", c.description, error, w))
                return false;
            // An unknown number becomes None instead of a failure, so the loop below can drop that
            // row alone.
            c.type = IsMissionType(type) ? static_cast<MissionType>(type) : MissionType::None;
            return true;
        });
    if (!ok) return false;
    // `out` is touched only once the rows have all been read, so a failed table leaves it as it
    // was.
    out.clear();
    for (MissionConfig& c : rows)
        if (c.type != MissionType::None) out.push_back(std::move(c));
    return true;
}

bool ReadDays(const engine::Json& j, uint8_t& out, std::string* error) {
    if (!etc::TableJson::Weekdays(j, "activeDays", out, error)) return false;
    // 0x7f is seven set bits, one for each weekday.
    const char* bad = out == 0 ? "activeDays is empty" : out == 0x7f ? "activeDays holds every weekday" : nullptr;
    if (bad && error) *error = bad;
    return !bad;
}

bool ReadGoal(const engine::Json& row, const std::string& where, MissionType& type, int& require, bool& known,
              std::string* error) {
    int t = 0;
    // Starting from 0 makes a row without `require` fail the check below, since Member accepts an
    // absent key and would leave the caller's value standing.
    require = 0;
    if (!Member(row, "type", t, error, where) || !Member(row, "require", require, error, where)) return false;
    if (require <= 0) {
        if (error) *error = where + " has a require below 1";
        return false;
    }
    known = IsMissionType(t);
    type = known ? static_cast<MissionType>(t) : MissionType::None;
    return true;
}

}  // namespace MissionTable

}  // namespace KRV
