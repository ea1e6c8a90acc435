/*
 * Loads and checks the event's tables, then answers from them and the saved counters whether the
 * event runs, which chests can be claimed and how long is left. Wins raise the current and best
 * streak, a loss clears only the current one, and claims set bits in a saved mask. Init either
 * keeps the saved period or calls ResetData, which banks unclaimed chests as leftovers before it
 * clears the counters and sets a new end. The countdown is a cached value, refreshed from the
 * clock by the update, resume and time queries.
 */
#include "game/nGame/nWinStreak/WinStreakConfig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/etc/EventDays.h"
#include "game/etc/JsonRecord.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"

namespace KRV::Winstreak {

using etc::EventDays;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;

namespace {

constexpr size_t MAX_TABLE_BYTES = 1 << 20;
constexpr size_t MAX_MILESTONES = 31;  // one bit each in WinStreakChestOpened, ids 1..N

// Turns a JSON string into an enum through `parse`, throwing with the field's name in the message
// when the value is not a string or the name is unknown, so a typo in the table cannot pass as a
// default.
template <typename E, typename Parse>
E ReadEnum(const etc::RecordJson& j, Parse parse, const char* what) {
    if (!j.is_string()) throw std::runtime_error(std::string("a ") + what + " that is not a name");
    auto v = parse(j.template get<std::string>());
    if (!v) throw std::runtime_error(std::string("an unknown ") + what + " '" + j.template get<std::string>() + "'");
    return *v;
}

}  // namespace

void from_json(const etc::RecordJson& j, WinStreakMilestone& m) {
    etc::ReadMember(j, "id", m.id);
    etc::ReadMember(j, "level", m.level);
    // Without this key the chest stays at the struct's default, WOOD; an explicit NONE is turned
    // down later by CheckLadder.
    if (auto it = j.find("chestType"); it != j.end())
        m.chestType = ReadEnum<nGame::nConfig::TypeChest>(*it, &nGame::nConfig::ParseTypeChest, "chestType");
    if (auto it = j.find("rewardEnumKeys"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("rewardEnumKeys is not a list");
        for (const auto& key : *it)
            m.rewardEnumKeys.push_back(ReadEnum<TypeReward>(key, &nGame::nConfig::ParseTypeReward, "reward type"));
    }
    etc::ReadMember(j, "rewardCount", m.rewardCount);
}

void from_json(const etc::RecordJson& j, WinStreakTable& t) {
    etc::ReadMember(j, "LevelPreview", t.LevelPreview);
    etc::ReadMember(j, "LevelUnlock", t.LevelUnlock);
    etc::ReadMember(j, "eventDay", t.eventDay);
    etc::ReadMember(j, "extraDay", t.extraDay);
    etc::ReadMember(j, "HighestWinStreak", t.HighestWinStreak);
    etc::ReadMember(j, "Configs", t.Configs);
    etc::ReadMember(j, "ConfigsCollection", t.ConfigsCollection);
}

namespace {
// The screens divide by the ladder's size and read ids as places: ids 1..N in order, distinct levels.
bool CheckLadder(const std::vector<WinStreakMilestone>& ladder, const char* name, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = std::string(name) + " " + why;
        return false;
    };
    if (ladder.empty()) return fail("is empty");
    if (ladder.size() > MAX_MILESTONES) return fail("holds more than 31 milestones");
    // Levels must be distinct because level_Data is keyed by them; a repeat would leave one
    // milestone out of reach of GetConfig. Their order is not checked here.
    std::set<int> levels;
    for (size_t i = 0; i < ladder.size(); ++i) {
        const WinStreakMilestone& m = ladder[i];
        const std::string where = "[" + std::to_string(i) + "]";
        if (m.id != static_cast<int>(i) + 1) return fail(where + " is not id " + std::to_string(i + 1));
        if (m.level <= 0) return fail(where + " has a level of 0 or less");
        if (!levels.insert(m.level).second) return fail(where + " repeats level " + std::to_string(m.level));
        // Rewards() pairs the two lists by index, so unequal lengths would silently drop the
        // surplus.
        if (m.rewardEnumKeys.size() != m.rewardCount.size() || m.rewardCount.empty())
            return fail(where + " has rewards that do not pair up");
        if (m.chestType == nGame::nConfig::TypeChest::NONE) return fail(where + " has no chest");
    }
    return true;
}
}  // namespace

std::vector<RewardDefinition> WinStreakMilestone::Rewards() const {
    std::vector<RewardDefinition> out;
    // Stops at the shorter list, so a milestone that did not pass CheckLadder still cannot read
    // past an end.
    for (size_t i = 0; i < rewardEnumKeys.size() && i < rewardCount.size(); ++i)
        out.emplace_back(rewardEnumKeys[i], rewardCount[i]);
    return out;
}

std::optional<WinStreakTable> WinStreakTable::FromJsonText(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<WinStreakTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The size is tested before the text is copied and parsed, which bounds the work an oversized
    // file can cause.
    if (text.size() > MAX_TABLE_BYTES) return fail("too large");
    WinStreakTable t;
    std::string why;
    if (!etc::ParseRecord(std::string(text), t, why)) return fail(why);
    // ResetData takes the last entry as the day the period ends, so the list needs at least one.
    if (t.eventDay.empty()) return fail("eventDay is empty");
    for (int d : t.eventDay)
        if (d < 0 || d > 6) return fail("a weekday outside 0..6");
    if (t.extraDay < 0 || t.extraDay > 6) return fail("extraDay outside 0..6");
    if (t.LevelPreview > t.LevelUnlock) return fail("LevelPreview above LevelUnlock");
    // CheckLadder writes its own reason into `error`, hence the plain nullopt instead of fail().
    // Both ladders must pass, even though one is in force at a time.
    if (!CheckLadder(t.Configs, "Configs", error) || !CheckLadder(t.ConfigsCollection, "ConfigsCollection", error))
        return std::nullopt;
    return t;
}

// --- the handler ------------------------------------------------------------------------------

void WinStreakConfig::SetTable(std::optional<WinStreakTable> table) {
    enabled = table.has_value();
    // Assigns only the WinStreakTable base, so the period's end and the countdown are kept.
    // Without a table both ladders become empty, and StartInit then leaves level_Data empty too.
    static_cast<WinStreakTable&>(*this) = table ? std::move(*table) : WinStreakTable{};
    StartInit();
}

void WinStreakConfig::OnLoad() {
    DataHandler::OnLoad();
    // Stays as the reason when the text cannot be loaded; a failed check overwrites it.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<WinStreakTable> table = text ? WinStreakTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("WinStreak: ") + ASSET_KEY + " " + error + "; the win streak is off");
    // Must come before Init, which returns at once while `enabled` is false and may need eventDay
    // for a new period.
    SetTable(std::move(table));
    if (enabled) Init();
    // Registered even when the event is off: both checks ask IsActive first and then return
    // nothing.
    if (auto* noti = nNotification::NotificationController::Instance()) {
        noti->PushEndEvent(nNotification::CheckEvents::Winstreak, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(nNotification::CheckEvents::Winstreak, [this] { return CheckNotiReward(); });
    }
}

void WinStreakConfig::StartInit() {
    // The map holds copies of the ladder in force at this call, so clearing first keeps milestones
    // of an earlier table from lingering.
    level_Data.clear();
    for (const Data& m : configs())
        level_Data.emplace(m.level, m);
}

const std::vector<WinStreakConfig::Data>& WinStreakConfig::configs() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? ConfigsCollection : Configs;
}

bool WinStreakConfig::SwitchOn() const {
    // Needs both a valid table and the remote switch; the switch is read on every call, so a
    // changed value counts at once.
    return enabled && nGame::nRemoteConfig::RemoteConfigControl::win_streak_active != 0;
}

bool WinStreakConfig::IsEventDay() const {
    const int today = EventDays::UtcWeekday(etc::DateTimeText::UtcNow());
    return std::find(eventDay.begin(), eventDay.end(), today) != eventDay.end();
}

bool WinStreakConfig::IsActive() const {
    return SwitchOn() && PersistentData::PlayingLevel().Value() >= LevelUnlock && IsEventDay();
}

bool WinStreakConfig::IsPreview() const {
    return SwitchOn() && PersistentData::PlayingLevel().Value() >= LevelPreview && IsEventDay();
}

bool WinStreakConfig::IsAbleViewPopup() const {
    if (!SwitchOn() || PersistentData::PlayingLevel().Value() < LevelUnlock) return false;
    if (IsEventDay()) return true;
    // On the claim-only day the popup opens only while a reached chest is still unclaimed;
    // claiming the last one closes that door.
    return EventDays::UtcWeekday(etc::DateTimeText::UtcNow()) == extraDay && !GetClaimableRewards().empty();
}

float WinStreakConfig::TimeLeftActive() {
    if (enabled) RecomputeCache();
    // A countdown at or below 0 means the event days are over or no period was set up. Init keeps
    // the period through the following day, leaving the value negative, and starts a new one after
    // that.
    if (cacheTime <= 0) Init();
    return cacheTime;
}

float WinStreakConfig::TimeLeftClaimable() {
    const float left = TimeLeftActive();
    // Past the end the value is negative, and adding a day turns it into the time left to claim:
    // 12 hours after the end, -43200 + 86400 = 43200 seconds.
    return left > 0 ? left : left + static_cast<float>(EventDays::DAY_SECONDS);
}

bool WinStreakConfig::IsClaimed(const Data& milestone) const {
    // Compared as unsigned because id 31 uses the top bit, which makes the stored int negative.
    return (static_cast<uint32_t>(PersistentData::WinStreakChestOpened().Value()) & milestone.Bit()) != 0;
}

std::vector<WinStreakConfig::Data> WinStreakConfig::GetClaimableRewards() const {
    std::vector<Data> out;
    // Measured by the best streak, not the current one, so a loss takes no chest away. With levels
    // 3, 5 and 10, a best of 6 and the first chest claimed, only level 5 is returned.
    const int best = PersistentData::WinStreakMax().Value();
    for (const Data& m : configs())
        if (m.level <= best && !IsClaimed(m)) out.push_back(m);
    return out;
}

int WinStreakConfig::GetNearestMilestone(int value) const {
    for (const Data& m : configs())
        if (m.level > value) return m.level;
    return 0;
}

const WinStreakConfig::Data* WinStreakConfig::GetConfig(int level) const {
    auto it = level_Data.find(level);
    return it == level_Data.end() ? nullptr : &it->second;
}

bool WinStreakConfig::ReachTarget() const {
    // Matches the exact streak length: one win past a milestone no longer counts as reaching it.
    // Climbing back to a claimed level gives false.
    const Data* m = GetConfig(PersistentData::WinStreak().Value());
    return m && !IsClaimed(*m);
}

bool WinStreakConfig::OpenAllChest() const {
    if (PersistentData::WinStreakMax().Value() < HighestWinStreak || !IsActive()) return false;
    return std::all_of(configs().begin(), configs().end(), [this](const Data& m) { return IsClaimed(m); });
}

void WinStreakConfig::AddPoint(int point) {
    const int streak = PersistentData::WinStreak().Value() + point;
    // Both counters are written in one batch, so the best streak is not saved behind the current
    // one.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::WinStreak().SetValue(streak);
    PersistentData::WinStreakMax().SetValue(std::max(PersistentData::WinStreakMax().Value(), streak));
    batch.Commit();
}

void WinStreakConfig::LoseGame() {
    // WinStreakMax is left alone, which keeps chests already reached claimable.
    PersistentData::WinStreak().SetValue(0);
}

bool WinStreakConfig::MarkClaimed(const Data& milestone) {
    if (IsClaimed(milestone)) return false;
    // Adds one bit to the mask: id 3 is bit value 8, so a mask of 2 (id 1 claimed) becomes 10.
    const uint32_t bits = static_cast<uint32_t>(PersistentData::WinStreakChestOpened().Value()) | milestone.Bit();
    PersistentData::WinStreakChestOpened().SetValue(static_cast<int>(bits));
    return true;
}

// --- the period ----------------------------------------------------------------------------------

std::optional<etc::DateTime> WinStreakConfig::SavedEndDate() const {
    const auto text = PersistentData::WinStreakEndDate().Value();
    if (!text || text->empty()) return std::nullopt;
    auto end = etc::DateTimeText::Parse(*text);
    // Only an end too far ahead is refused. A past end is returned as it is, since Init needs it
    // to tell the claim-only day from a period that is over.
    if (!end || *end - etc::DateTimeText::UtcNow() > std::chrono::days{LONGEST_SPAN_DAYS}) return std::nullopt;
    return end;
}

void WinStreakConfig::RecomputeCache() {
    cacheTime = static_cast<float>(etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), endDate));
}

void WinStreakConfig::Init() {
    if (!enabled) return;
    if (auto end = SavedEndDate()) {
        const etc::DateTime today = EventDays::Midnight(EventDays::UtcDate(etc::DateTimeText::UtcNow()));
        // Compares today's midnight with the end plus one day. For an end on Friday 23:59:59,
        // Saturday 00:00 is still below the limit and the period stays; Sunday 00:00 is past it
        // and falls through to ResetData.
        if (today < *end + std::chrono::days{1}) {
            endDate = *end;
            RecomputeCache();
            return;
        }
    }
    ResetData();
}

void WinStreakConfig::SaveRewardEndEvent() {
    // Starts from what earlier periods left, so rewards not yet collected add up instead of being
    // replaced: 3 saved of a type and a chest with 2 more give 5. When there is nothing to save
    // the key is not written.
    std::vector<RewardDefinition> rewards = GetLastEventRewards().value_or(std::vector<RewardDefinition>{});
    for (const Data& m : GetClaimableRewards())
        for (const RewardDefinition& r : m.Rewards()) {
            auto same = std::find_if(rewards.begin(), rewards.end(), [&](const auto& x) { return x.type == r.type; });
            if (same != rewards.end())
                same->value += r.value;
            else
                rewards.push_back(r);
        }
    if (!rewards.empty()) engine::PlayerPrefs::SetString(LEFTOVERS_KEY, etc::RecordJson(rewards).dump());
}

void WinStreakConfig::ResetData() {
    {
        // The leftovers and the cleared counters are one step: a kill in between neither loses nor doubles a chest.
        engine::PlayerPrefs::WriteBatch batch;
        // Has to run before the counters clear, because it works out the unclaimed chests from
        // WinStreakMax and WinStreakChestOpened.
        SaveRewardEndEvent();
        PersistentData::WinStreak().SetValue(0);
        PersistentData::WinStreakChestOpened().SetValue(0);
        PersistentData::WinStreakMax().SetValue(0);
        PersistentData::ShowWinStreakToday().SetValue(true);
        const int last = eventDay.empty() ? 5 : eventDay.back();
        const auto today = EventDays::UtcDate(etc::DateTimeText::UtcNow());
        // Days until the period's last weekday, 0 if that is today. With last = 5, Wednesday (3)
        // gives 2 and Saturday (6) gives 6, the next Friday; the +7 keeps the remainder from going
        // negative.
        const int n = (last - EventDays::Weekday(today) + 7) % 7;
        // Midnight after the last day minus one second, so the end still falls on that day at
        // 23:59:59.
        endDate = EventDays::Midnight(today + std::chrono::days{n + 1}) - std::chrono::seconds{1};
        PersistentData::WinStreakEndDate().SetValue(PersistentData::TimeText(endDate));
        batch.Commit();
    }
    RecomputeCache();
    timeCount = 0;
    // Raised last, so listeners read the cleared counters and the new end.
    Raise(nGame::nGameEvent::EventWinStreakReset{});
}

// Empty text, an unreadable list and a list without positive amounts all give nullopt, so a
// returned list holds at least one reward.
std::optional<std::vector<RewardDefinition>> WinStreakConfig::GetLastEventRewards() const {
    const std::string text = engine::PlayerPrefs::GetString(LEFTOVERS_KEY);
    if (text.empty()) return std::nullopt;
    std::vector<RewardDefinition> rewards;
    std::string error;
    if (!etc::ParseRecordList(text, rewards, error)) {
        GameLog::LogWarning(std::string("WinStreak: unreadable ") + LEFTOVERS_KEY + " (" + error + ")");
        return std::nullopt;
    }
    std::erase_if(rewards, [](const RewardDefinition& r) { return r.value <= 0; });
    if (rewards.empty()) return std::nullopt;
    return rewards;
}

void WinStreakConfig::CollectedLastEventRewards() {
    // Drops the whole saved list, so the rewards have to be read before this call.
    engine::PlayerPrefs::DeleteKey(LEFTOVERS_KEY);
}

void WinStreakConfig::OnUpdate(float deltaTime) {
    // Once the countdown has run out it is no longer refreshed here; TimeLeftActive recomputes it
    // and runs the period check.
    if (!enabled || cacheTime <= 0) return;
    timeCount += deltaTime;
    if (timeCount > 1) {
        // Keeps the fraction and drops whole seconds: after a long frame 2.3 becomes 0.3 and leads
        // to one refresh, not two. No time is lost, as the countdown comes from the clock.
        timeCount -= std::floor(timeCount);
        RecomputeCache();
    }
}

void WinStreakConfig::OnResume() {
    // Time spent suspended is taken from the clock here, without waiting for the next one-second
    // refresh.
    if (enabled) RecomputeCache();
}

std::optional<etc::DateTime> WinStreakConfig::CheckNotiEnd() const {
    if (!IsActive()) return std::nullopt;
    auto end = SavedEndDate();
    if (!end) return std::nullopt;
    // One day before the end: a period ending Friday 23:59:59 gives Thursday 23:59:59. The result
    // may already be past on the last day.
    return *end - std::chrono::days{1};
}

std::optional<etc::DateTime> WinStreakConfig::CheckNotiReward() const {
    // IsActive is false on a claim-only day outside eventDay, so no reminder is given then even if
    // chests remain.
    if (!IsActive() || GetClaimableRewards().empty()) return std::nullopt;
    return etc::DateTimeText::UtcNow() + std::chrono::seconds{30};
}

std::string WinStreakConfig::ReportLine() {
    // Sums the amounts over all types, so the leftovers figure counts reward units, not chests.
    // The claimed mask is printed unsigned, which keeps id 31 from showing as a negative number.
    auto leftovers = GetLastEventRewards();
    int leftoverCount = 0;
    if (leftovers)
        for (const auto& r : *leftovers)
            leftoverCount += r.value;
    const auto saved = PersistentData::WinStreakEndDate().Value();
    return "active=" + std::to_string(IsActive() ? 1 : 0) + " view=" + std::to_string(IsAbleViewPopup() ? 1 : 0) +
           " streak=" + std::to_string(PersistentData::WinStreak().Value()) +
           " best=" + std::to_string(PersistentData::WinStreakMax().Value()) +
           " claimed=" + std::to_string(static_cast<uint32_t>(PersistentData::WinStreakChestOpened().Value())) +
           " claimable=" + std::to_string(GetClaimableRewards().size()) + " end=" + saved.value_or("") +
           " leftovers=" + std::to_string(leftoverCount);
}

}  // namespace KRV::Winstreak
