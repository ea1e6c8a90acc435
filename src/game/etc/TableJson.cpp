/*
 * Packs a table's weekday list into a bit set, rejecting the list at the first bad day.
 */
#include "game/etc/TableJson.h"

#include "game/etc/EventDays.h"

namespace etc::TableJson {

bool Weekdays(const engine::Json& j, const char* name, uint8_t& out, std::string* error) {
    std::vector<int> days;
    if (!Member(j, name, days, error, "the table")) return false;
    out = 0;
    for (int d : days) {
        // The range test runs first, so Contains is asked only about 0 to 6; [1, 1] fails with
        // "holds 1 twice".
        if (d < 0 || d > 6 || EventDays::Contains(out, d)) {
            if (error) *error = std::string(name) + " holds " + std::to_string(d) + (d < 0 || d > 6 ? "" : " twice");
            return false;
        }
        out |= EventDays::Only(d);
    }
    return true;
}

}  // namespace etc::TableJson
