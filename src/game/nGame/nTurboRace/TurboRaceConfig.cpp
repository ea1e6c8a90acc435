/*
 * Loads and checks the race table, decides from the saved race and the UTC clock what the player
 * may see or start, and plays the bots forward. OnLoad parses the asset and hands the result to
 * SetTable, whose enabled flag gates showing, renewing and notifying. The progress of a race lives
 * in PersistentData, so the methods read it afresh instead of caching it. GetBotsData catches the
 * bots up with the clock and ranks the player, and RenewEvent uses that rank to choose the next
 * league before it overwrites the old race. Some const queries still write: StartTime and
 * LeagueIndex repair bad saved values.
 */
#include "game/nGame/nTurboRace/TurboRaceConfig.h"

#include <algorithm>
#include <chrono>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/GameLog.h"
#include "game/etc/RuleRandom.h"
#include "game/etc/TableJson.h"
#include "game/etc/Utility.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nTournament/NameGenerator.h"
#include "game/nNotification/NotificationController.h"

namespace KRV::TurboRace {

using etc::EventDays;
using etc::TableJson::Member;
using nGame::nData::PersistentData;

namespace {

// Bigger than any table we would ship; a larger file is not ours.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;
// Points a bot gains in one jump. With a target of 100 in an 1800-second race, its jumps lie 90 to
// 360 seconds apart.
constexpr int MIN_JUMP = 5;
constexpr int MAX_JUMP = 20;

// Single-precision product, rounded halves to even, as the scores are everywhere.
int Scaled(float factor, int value) {
    // The outer cast drops any extra precision the platform keeps in the product, so the rounding
    // starts from a plain float.
    return etc::Utility::RoundToInt(static_cast<float>(factor * static_cast<float>(value)));
}

etc::DateTime Now() {
    return etc::DateTimeText::UtcNow();
}

}  // namespace

// Checks run in order and the first failure ends the parse with its reason. A null error pointer
// is allowed; the result is then nullopt without a text.
std::optional<TurboRaceTable> TurboRaceTable::FromJsonText(std::string_view text, std::string* error) {
    if (text.size() > MAX_TABLE_BYTES) {
        if (error) *error = "too large";
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, TurboRaceConfig::ASSET_KEY, error);
    if (!json || !json->is_object()) {
        // When the parser itself failed, its own message is kept; this text is for valid JSON of
        // another kind.
        if (error && json) *error = "not a JSON object";
        return std::nullopt;
    }
    const engine::Json& j = *json;
    TurboRaceTable t;
    if (!etc::TableJson::Weekdays(j, "activeDays", t.activeDays, error) ||
        !Member(j, "upperRank", t.upperRank, error, "the table") ||
        !Member(j, "lowerRank", t.lowerRank, error, "the table") ||
        !Member(j, "rankRewards", t.rankRewards, error, "the table") ||
        !Member(j, "rankRewardsCollection", t.rankRewardsCollection, error, "the table"))
        return std::nullopt;
    if (t.rankRewards.empty()) {
        if (error) *error = "no first-place reward";
        return std::nullopt;
    }
    // Without a collection list of its own, the table pays the normal rewards, so RankRewards has
    // something to return in both cases.
    if (t.rankRewardsCollection.empty()) t.rankRewardsCollection = t.rankRewards;
    const bool ok = etc::TableJson::ReadRows(
        j, "races", t.races, error, [&](const engine::Json& row, TurboRaceLevel& l, const std::string& w) {
            if (!Member(row, "bots", l.bots, error, w) || !Member(row, "modify", l.modify, error, w)) return false;
            // Written as a negated range so that NaN is refused too. The limit of 99 keeps the
            // lowest score factor in GetNewRace at 0.01, above zero.
            if (!(l.modify >= 0.0f && l.modify <= 99.0f)) {
                if (error) *error = w + " has a modify outside 0..99";
                return false;
            }
            if (std::any_of(l.bots.begin(), l.bots.end(), [](int b) { return b <= 0; })) {
                if (error) *error = w + " has a bot target of 0 or less";
                return false;
            }
            return true;
        });
    if (!ok) return std::nullopt;
    return t;
}

// The cast assigns the table part alone and leaves the handler's own state untouched. With nullopt
// an empty table replaces the old one, so no stale rows remain behind a cleared enabled flag.
void TurboRaceConfig::SetTable(std::optional<TurboRaceTable> table) {
    enabled = table.has_value();
    static_cast<TurboRaceTable&>(*this) = table ? std::move(*table) : TurboRaceTable{};
}

void TurboRaceConfig::OnLoad() {
    DataHandler::OnLoad();
    // Stands when the asset cannot be loaded, since no parse then runs to write a reason.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<TurboRaceTable> table = text ? TurboRaceTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("TurboRace: ") + ASSET_KEY + " " + error + "; the turbo race is off");
    SetTable(std::move(table));
    // Both checks are registered even when the table failed, because they test enabled when they
    // are called. They capture this, so the handler has to outlive their use.
    if (auto* noti = nNotification::NotificationController::Instance()) {
        noti->PushEndEvent(nNotification::CheckEvents::TreasureHunt, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(nNotification::CheckEvents::TreasureHunt, [this] { return CheckNotiReward(); });
    }
}

// The returned reference points into the table in force; SetTable replaces its contents, so don't
// hold it across a table change.
const std::vector<RewardDefinition>& TurboRaceConfig::RankRewards() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? rankRewardsCollection : rankRewards;
}

const TurboRaceRemoteConfig& TurboRaceConfig::RemoteConfig() {
    return nGame::nRemoteConfig::RemoteConfigControl::turboRace;
}

// The length is read live and is not saved with the race, so a new remote value also changes the
// time left and the bot scores of a race already running. A remote 59 gives 1800, while 60 is
// kept.
int TurboRaceConfig::EventTime() {
    const int t = RemoteConfig().eventTime;
    return t < MIN_EVENT_TIME ? DEFAULT_EVENT_TIME : t;
}

// The saved level runs one behind the shown one: with levelUnlock 20, the race opens at a saved
// 19.
bool TurboRaceConfig::IsLevelReached() {
    return PersistentData::PlayingLevel().Value() >= LevelUnlock() - 1;
}

// The bots' names, targets and jumps share this stream, so adding or reordering a draw shifts the
// results of those that follow.
engine::RandomStream& TurboRaceConfig::Random() const {
    return etc::RuleRandom::For(RULE_STREAM);
}

// With no readable start, the earliest instant makes the race long over and its date differ from
// today, so callers need no separate case for a player who has not raced.
etc::DateTime TurboRaceConfig::StartTime() const {
    const auto text = PersistentData::TurboRaceStartTime().Value();
    if (!text || text->empty()) return etc::DATE_TIME_MIN;
    auto start = etc::DateTimeText::Parse(*text);
    if (!start) return etc::DATE_TIME_MIN;
    const etc::DateTime now = Now();
    if (*start > now) {
        // A start ahead of the clock (a clock set back, a hand-edited save) would stretch the race.
        GameLog::LogWarning("TurboRace: saved start " + *text + " is ahead of now; moved to now");
        PersistentData::TurboRaceStartTime().SetValue(PersistentData::TimeText(now));
        return now;
    }
    return *start;
}

// An ended race gives exactly -1 however long ago it ended. Started at 12:00:00 with 1800 seconds,
// it has 1200 left at 12:10 and gives -1 at 12:31.
float TurboRaceConfig::TimeLeft() const {
    const etc::DateTime end = StartTime() + std::chrono::seconds{EventTime()};
    const double left = etc::DateTimeText::SecondsBetween(Now(), end);
    return left < 0.0 ? -1.0f : static_cast<float>(left);
}

// A race settled on its own start date hides until the date changes. On an active weekday the race
// then shows; on other days it shows through the grace period, so that a late result can still be
// collected. A race started on Sunday at 15:00 stays up to Tuesday 00:00.
bool TurboRaceConfig::IsOpenable() const {
    if (!enabled || !IsLevelReached()) return false;
    const etc::DateTime now = Now();
    const auto today = EventDays::UtcDate(now);
    const auto startDay = EventDays::UtcDate(StartTime());
    if (PersistentData::TurboRaceCollectedRank().Value() && startDay == today) return false;
    if (EventDays::Contains(activeDays, EventDays::Weekday(today))) return true;
    return now <= EventDays::Midnight(startDay + std::chrono::days{GRACE_DAYS});
}

bool TurboRaceConfig::TryRenewEvent() const {
    if (!IsOpenable()) return false;
    const etc::DateTime now = Now();
    const auto today = EventDays::UtcDate(now);
    const auto startDay = EventDays::UtcDate(StartTime());
    if (startDay == today) return false;
    // An unsettled race keeps its result until the grace period runs out; renewing earlier would
    // overwrite it. A settled one gives way on the next active date.
    if (!PersistentData::TurboRaceCollectedRank().Value() &&
        now <= EventDays::Midnight(startDay + std::chrono::days{GRACE_DAYS}))
        return false;
    // IsOpenable can pass on the grace period alone, so the weekday is tested again before a new
    // race is offered.
    return EventDays::Contains(activeDays, EventDays::Weekday(today));
}

std::optional<etc::DateTime> TurboRaceConfig::EndEventTime() const {
    const etc::DateTime now = Now();
    const auto today = EventDays::UtcDate(now);
    // Off the active days the answer is an instant already past, which keeps it apart from
    // nullopt, the answer for a run without an end.
    if (!EventDays::Contains(activeDays, EventDays::Weekday(today))) return now - std::chrono::days{1};
    auto day = EventDays::NextDay(today, activeDays, false);
    if (!day) return std::nullopt;
    return EventDays::Midnight(*day);
}

// Goes to the nearest valid league: with five leagues, a saved 7 becomes 4 and -2 becomes 0.
// Saving the repair keeps the warning from repeating on later calls.
int TurboRaceConfig::LeagueIndex() const {
    int idx = PersistentData::TurboRaceIdx().Value();
    if (idx < 0 || idx >= static_cast<int>(races.size())) {
        const int fixed = std::clamp(idx, 0, std::max(0, static_cast<int>(races.size()) - 1));
        GameLog::LogWarning("TurboRace: saved league " + std::to_string(idx) + " is not ours; now " +
                            std::to_string(fixed));
        idx = fixed;
        PersistentData::TurboRaceIdx().SetValue(idx);
    }
    return idx;
}

void TurboRaceConfig::RenewEvent() {
    if (!enabled) return;
    int rank = 1;
    // Has to run before the writes below, since it ranks by the old start, points and bots.
    GetBotsData(rank);  // the last race's standing (its bots at their full targets once it ended)
    // With upperRank 1 and lowerRank 4, first place moves up a league, places 2 to 4 stay and
    // fifth moves down; the clamp holds the player at either end.
    const int step = rank <= upperRank ? 1 : rank > lowerRank ? -1 : 0;
    const int idx = std::clamp(LeagueIndex() + step, 0, static_cast<int>(races.size()) - 1);
    auto bots = GetNewRace(idx, Ads::CheckLocationManager::LocationCode);
    // League, start, points and bots change as one, so an interrupted save cannot pair the new
    // start with old scores. Points still pending from the last race are dropped here.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::TurboRaceIdx().SetValue(idx);
    PersistentData::TurboRaceStartTime().SetValue(PersistentData::TimeText(Now()));
    PersistentData::TurboRaceCollectedRank().SetValue(false);
    PersistentData::TurboRacePoint().SetValue(0);
    PersistentData::TurboRacePointToAdd().SetValue(0);
    PersistentData::TurboRaceBotsData().SetValue(bots);
    batch.Commit();
}

int TurboRaceConfig::GetRandomUpdateTime(int maxPoint) {
    // The integer range excludes its upper end, hence the + 1. The draw comes before the test for
    // a missing target, so the stream advances equally in both cases.
    const int k = Random().Range(MIN_JUMP, MAX_JUMP + 1);
    // A bot with no target never scores; its next moment is the end.
    if (maxPoint <= 0) return EventTime();
    const float step = static_cast<float>(k) / static_cast<float>(maxPoint) * static_cast<float>(EventTime());
    // A jump of 10 points towards 200 in 1800 seconds takes 90 seconds. The floor of 1 keeps the
    // catch-up loop in GetBotsData moving when a huge target rounds the step to 0.
    return std::max(1, etc::Utility::RoundToInt(step));
}

std::vector<TurboRaceBotData> TurboRaceConfig::GetNewRace(int raceId, std::string_view country) {
    std::vector<TurboRaceBotData> bots;
    if (races.empty()) return bots;
    const TurboRaceLevel& league = races[std::clamp(raceId, 0, static_cast<int>(races.size()) - 1)];
    engine::RandomStream& random = Random();
    for (int target : league.bots) {
        std::string name = Dravik::Utility::NameGenerator::GenerateRandomName(country, random);
        // The country may yield no name; the overload that returns a list then supplies one.
        if (name.empty()) name = Dravik::Utility::NameGenerator::GenerateRandomName(1, random)[0];
        const float spread = league.modify / 100.0f;
        // A modify of 5 gives a factor from 0.95 to 1.05, so a target of 200 ends between 190 and
        // 210.
        const float factor = random.Range(1.0f - spread, 1.0f + spread);
        const int maxPoint = Scaled(factor, target);
        bots.push_back({std::move(name), GetRandomUpdateTime(maxPoint), maxPoint});
    }
    return bots;
}

// Works in two passes over one copy. The first moves each bot's updateTime up to the clock and
// saves it beside the full target; the second turns maxPoint in the returned copy into the current
// score. Each call therefore writes the save, and also draws a league when none is saved.
std::vector<TurboRaceBotData> TurboRaceConfig::GetBotsData(int& rank) {
    rank = 1;
    auto bots = PersistentData::TurboRaceBotsData().Value();
    if (bots.empty() && enabled) bots = GetNewRace(LeagueIndex(), Ads::CheckLocationManager::LocationCode);
    const int eventTime = EventTime();
    const float tl = TimeLeft();
    const float elapsed = static_cast<float>(eventTime) - tl;
    for (auto& bot : bots) {
        // A saved moment before the start (a damaged save) would make the catch-up crawl from far back.
        bot.updateTime = std::max(bot.updateTime, 0);
        // Once the race is over the moment is set to its end, so the share below becomes 1 and the
        // bot shows its full target.
        if (tl < 0.0f || bot.maxPoint <= 0) {
            bot.updateTime = eventTime;
            continue;
        }
        // Jumps until the moment is no longer behind the clock: at 600 seconds elapsed, a moment
        // of 550 plus a 90-second jump stops at 640. The score then holds until the clock passes
        // 640.
        while (static_cast<float>(bot.updateTime) < elapsed)
            bot.updateTime += GetRandomUpdateTime(bot.maxPoint);
    }
    // Has to come before the scaling below; saving afterwards would store current scores as
    // targets and shrink them on each call.
    PersistentData::TurboRaceBotsData().SetValue(bots);
    const int point = PersistentData::TurboRacePoint().Value();
    for (auto& bot : bots) {
        // The last jump can land past the end, so the clamp caps the share at 1. At moment 900 of
        // 1800, a target of 200 counts as 100.
        const float share =
            static_cast<float>(std::clamp(bot.updateTime, 0, eventTime)) / static_cast<float>(eventTime);
        bot.maxPoint = bot.maxPoint <= 0 ? 0 : Scaled(share, bot.maxPoint);
        if (bot.maxPoint > point) ++rank;  // an equal bot ranks below the player
    }
    return bots;
}

std::optional<etc::DateTime> TurboRaceConfig::CheckNotiEnd() const {
    if (!enabled || !IsLevelReached() || TimeLeft() <= 0.0f) return std::nullopt;
    return EndEventTime();
}

// Compares the player with the bots' final targets, not their current scores, so the notice is
// planned when no bot can still overtake. It reads the saved bots directly because GetBotsData
// would advance and save them.
std::optional<etc::DateTime> TurboRaceConfig::CheckNotiReward() const {
    if (!enabled || !IsLevelReached() || TimeLeft() <= 0.0f) return std::nullopt;
    const auto bots = PersistentData::TurboRaceBotsData().Value();
    if (bots.empty()) return std::nullopt;
    int best = 0;
    for (const auto& bot : bots)
        best = std::max(best, bot.maxPoint);
    if (PersistentData::TurboRacePoint().Value() <= best) return std::nullopt;
    return Now() + std::chrono::seconds{30};
}

}  // namespace KRV::TurboRace
