/*
 * Reads and checks the gift tables, finds the entry for a number of days away and keeps the chosen
 * gift in PlayerPrefs until it is claimed. Load goes through FromJsonText and ReadList, and a
 * single bad entry rejects both tables. DaysAway gives the number that TryGetConfig looks up.
 * Save, Pending and Claim write, read and remove the one saved record, and Pending checks its
 * rewards by the same rules as the tables.
 */
#include "game/nGame/nExtraEvent/WellcomeBackConfig.h"

#include <chrono>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/nGame/nData/PersistentData.h"

namespace KRV::ExtraEvent::WellcomeBack {

using engine::Json;
using nGame::nData::PersistentData;

namespace {

// 1,048,576 bytes; a text of exactly this size is still accepted.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

// Always returns false, so a caller can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// All or nothing: an empty list, a tenth gift or one value of 0 or less rejects the whole list.
std::optional<std::vector<RewardDefinition>> Rewards(const Json& list) {
    if (!list.is_array() || list.empty() || list.size() > WellcomeBackTable::MAX_GIFTS) return std::nullopt;
    std::vector<RewardDefinition> out;
    for (const Json& r : list) {
        auto reward = engine::JsonAs<RewardDefinition>(r);
        if (!reward || reward->value <= 0) return std::nullopt;
        out.push_back(*reward);
    }
    return out;
}

bool ReadList(const Json& j, const char* name, std::vector<WellcomeBackConfig>& out, std::string* error) {
    auto list = j.find(name);
    if (list == j.end() || !list->is_array()) return Fail(error, std::string("no list ") + name);
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& row = (*list)[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        // The is_object check comes first because value() throws on any other JSON type.
        auto from = row.is_object() ? engine::JsonAs<int>(row.value("from", Json())) : std::nullopt;
        auto to = row.is_object() ? engine::JsonAs<int>(row.value("to", Json())) : std::nullopt;
        auto rewards = row.is_object() ? Rewards(row.value("rewards", Json())) : std::nullopt;
        // Also reports a missing or non-integer bound. Equal bounds are fine: from 3 to 3 covers
        // one day.
        if (!from || !to || *from > *to) return Fail(error, where + " needs from <= to");
        if (!rewards) return Fail(error, where + " needs 1 to 9 gifts of a positive value");
        out.push_back({*from, *to, std::move(*rewards)});
    }
    return true;
}

}  // namespace

// On failure no partly filled table gets out, even if the first list was read in full.
std::optional<WellcomeBackTable> WellcomeBackTable::FromJsonText(std::string_view text, std::string* error) {
    if (text.size() > MAX_TABLE_BYTES) {
        Fail(error, "too large");
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, ASSET_KEY, error);
    // A failed parse has already been given `error`, so only valid JSON of the wrong kind sets it
    // here.
    if (!json || !json->is_object()) {
        if (json) Fail(error, "not a JSON object");
        return std::nullopt;
    }
    WellcomeBackTable t;
    if (!ReadList(*json, "configs", t.configs, error) ||
        !ReadList(*json, "configsColection", t.configsColection, error))
        return std::nullopt;
    return t;
}

WellcomeBackTable WellcomeBackTable::Load() {
    // The reason that stays when the asset has no text; FromJsonText replaces it for other
    // failures.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<WellcomeBackTable> table = text ? FromJsonText(*text, &error) : std::nullopt;
    if (table) return *table;
    GameLog::LogError(std::string("WellcomeBack: ") + ASSET_KEY + " " + error + "; no welcome-back gifts");
    return {};
}

// The pointer leads into the caller's vector, so it must not outlive it. Overlaps are not rejected
// at load, and order decides: with 3-7 before 5-10, day 6 gets the first.
const WellcomeBackConfig* TryGetConfig(const std::vector<WellcomeBackConfig>& configs, int dayOffset) {
    for (const WellcomeBackConfig& c : configs)
        if (c.from <= dayOffset && dayOffset <= c.to) return &c;
    return nullptr;
}

int DaysAway(const std::optional<std::string>& lastActive, etc::DateTime now) {
    using std::chrono::days;
    using std::chrono::floor;
    auto last = lastActive ? etc::DateTimeText::Parse(*lastActive) : std::nullopt;
    if (!last) return 0;
    // Both times are cut to their date before subtracting: 23:50 to 00:10 the next day is 1,
    // though only twenty minutes passed.
    return static_cast<int>((floor<days>(now) - floor<days>(*last)).count());
}

std::optional<WellcomeBackGift> WellcomeBackGift::Pending() {
    const std::string text = engine::PlayerPrefs::GetString(PENDING_KEY, "");
    if (text.empty()) return std::nullopt;
    auto json = engine::ParseJson(text, PENDING_KEY);
    auto rewards = json && json->is_object() ? Rewards(json->value("rewards", Json())) : std::nullopt;
    auto days = json && json->is_object() ? engine::JsonAs<int>(json->value("days", Json())) : std::nullopt;
    // The damaged record is left in place; the next Save overwrites it.
    if (!rewards || !days) {
        GameLog::LogWarning(std::string("WellcomeBack: the saved ") + PENDING_KEY + " is unreadable; read as none");
        return std::nullopt;
    }
    return WellcomeBackGift{*days, std::move(*rewards)};
}

// Replaces any earlier record. The key names must match those Pending reads, and a gift without
// rewards would be read back as none.
void WellcomeBackGift::Save() const {
    Json list = Json::array();
    for (const RewardDefinition& r : rewards)
        list.push_back(r);
    engine::PlayerPrefs::SetString(PENDING_KEY, Json{{"days", days}, {"rewards", list}}.dump());
}

bool WellcomeBackGift::Claim() const {
    // Opened before the first write, so that the grant, the removal and the new time are committed
    // together.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::CollectRewards(rewards, PLACEMENT, 0);
    engine::PlayerPrefs::DeleteKey(PENDING_KEY);
    PersistentData::LastActiveTime().SetValue(PersistentData::TimeText(etc::DateTimeText::UtcNow()));
    return batch.Commit();
}

}  // namespace KRV::ExtraEvent::WellcomeBack
