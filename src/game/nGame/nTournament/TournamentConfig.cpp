/*
 * Loads the tournament table and holds the rules that work on it: the weekly window, renewal, bot
 * scores, streaks, rank rewards and milestones. OnLoad parses the table, and a bad or absent one
 * turns the tournament off. TryRenewEvent starts a new tournament once the old one is over and its
 * rank collected, moving the player between leagues by final rank. The state lives in
 * PersistentData, where bots are saved with their final scores; GetBotsData scales these by the
 * time elapsed.
 */
#include "game/nGame/nTournament/TournamentConfig.h"

#include <algorithm>
#include <chrono>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/GameLog.h"
#include "game/etc/EventDays.h"
#include "game/etc/RuleRandom.h"
#include "game/etc/TableJson.h"
#include "game/etc/Utility.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nTournament/NameGenerator.h"
#include "game/nNotification/NotificationController.h"

namespace KRV::Tournament {

using etc::EventDays;
using nGame::nData::PersistentData;

namespace {

// Bigger than any table we would ship; a larger file is not ours.
constexpr size_t MAX_TABLE_BYTES = 1 << 20;
// The longest span a saved end may lie ahead: a full weekly window.
constexpr auto LONGEST_SPAN = std::chrono::days{7};

using engine::Json;

using etc::TableJson::Member;
using etc::TableJson::ReadRows;

// Single-precision product, rounded halves to even, as the scores are everywhere.
int Scaled(float factor, int value) {
    return etc::Utility::RoundToInt(static_cast<float>(factor * static_cast<float>(value)));
}

}  // namespace

// The choice is made on each call, so the same milestone can give a different list once the
// collection becomes active or inactive.
const RewardDefinition& TournamentProgress::Reward() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? rewardCollection : reward;
}

const std::vector<RewardDefinition>& TournamentRanking::Reward() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? rewardCollection : reward;
}

// Accepts the table whole or not at all: the first bad field or row gives nullopt, with the reason
// in error if the caller passed one.
std::optional<TournamentTable> TournamentTable::FromJsonText(std::string_view text, std::string* error) {
    if (text.size() > MAX_TABLE_BYTES) {
        if (error) *error = "too large";
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, "data/Tournament.json", error);
    if (!json || !json->is_object()) {
        if (error && json) *error = "not a JSON object";
        return std::nullopt;
    }
    const Json& j = *json;
    TournamentTable t;
    if (!Member(j, "startDay", t.startDay, error, "the table") || !Member(j, "endDay", t.endDay, error, "the table") ||
        !Member(j, "upperRank", t.upperRank, error, "the table") ||
        !Member(j, "lowerRank", t.lowerRank, error, "the table"))
        return std::nullopt;
    // startDay may be greater than endDay; the window then runs over the end of the week, as
    // WindowDays allows for.
    if (t.startDay < 0 || t.startDay > 6 || t.endDay < 0 || t.endDay > 6) {
        if (error) *error = "a weekday outside 0..6";
        return std::nullopt;
    }
    bool ok = ReadRows(j, "streak", t.streak, error, [&](const Json& row, TournamentStreak& s, const std::string& w) {
        if (!Member(row, "streak", s.streak, error, w) || !Member(row, "multiply", s.multiply, error, w)) return false;
        // Streaks are looked up by length, so they must count 1, 2, 3, ... in order.
        if (s.streak != static_cast<int>(t.streak.size()) + 1) {
            if (error) *error = w + " is not streak " + std::to_string(t.streak.size() + 1);
            return false;
        }
        return true;
    });
    ok =
        ok && ReadRows(j, "progressRewards", t.progressRewards, error,
                       [&](const Json& row, TournamentProgress& p, const std::string& w) {
                           if (!Member(row, "point", p.point, error, w) || !Member(row, "reward", p.reward, error, w) ||
                               !Member(row, "rewardCollection", p.rewardCollection, error, w))
                               return false;
                           // The milestone bar divides by this value, so zero can't be let
                           // through.
                           if (p.point <= 0) {
                               if (error) *error = w + " has a point of 0 or less";
                               return false;
                           }
                           return true;
                       });
    ok = ok && ReadRows(j, "tournaments", t.tournaments, error,
                        [&](const Json& row, TournamentLevel& l, const std::string& w) {
                            if (!Member(row, "bots", l.bots, error, w) || !Member(row, "modify", l.modify, error, w))
                                return false;
                            // Written as a negated range so that NaN fails too. The cap of 99
                            // keeps the lowest score factor at 0.01, above zero.
                            if (!(l.modify >= 0.0f && l.modify <= 99.0f)) {
                                if (error) *error = w + " has a modify outside 0..99";
                                return false;
                            }
                            return true;
                        });
    ok = ok &&
         ReadRows(j, "rankings", t.rankings, error, [&](const Json& row, TournamentRanking& r, const std::string& w) {
             std::string chest = "NONE";
             if (!Member(row, "fromRank", r.fromRank, error, w) || !Member(row, "toRank", r.toRank, error, w) ||
                 !Member(row, "typeChest", chest, error, w) || !Member(row, "chest", r.chest, error, w) ||
                 !Member(row, "reward", r.reward, error, w) ||
                 !Member(row, "rewardCollection", r.rewardCollection, error, w))
                 return false;
             auto type = nGame::nConfig::ParseTypeChest(chest);
             if (!type || r.fromRank > r.toRank) {
                 if (error) *error = w + (type ? " has fromRank above toRank" : " has a bad typeChest");
                 return false;
             }
             r.typeChest = *type;
             return true;
         });
    if (!ok) return std::nullopt;
    return t;
}

void TournamentConfig::SetTable(std::optional<TournamentTable> table) {
    enabled = table.has_value();
    static_cast<TournamentTable&>(*this) = table ? std::move(*table) : TournamentTable{};
}

void TournamentConfig::OnLoad() {
    DataHandler::OnLoad();
    // This text is logged only when the asset can't be loaded, as the parser isn't called then.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<TournamentTable> table = text ? TournamentTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("Tournament: ") + ASSET_KEY + " " + error + "; the tournament is off");
    SetTable(std::move(table));
    if (auto* noti = nNotification::NotificationController::Instance()) {
        // Both callbacks hold a bare this, so the config has to outlive their use by the
        // controller.
        noti->PushEndEvent(nNotification::CheckEvents::BowlingRumble, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(nNotification::CheckEvents::BowlingRumble, [this] { return CheckNotiReward(); });
    }
}

bool TournamentConfig::IsUnlock() const {
    return enabled &&
           PersistentData::PlayingLevel().Value() >= nGame::nRemoteConfig::RemoteConfigControl::tournament_active - 1;
}

// Counts both end days and wraps over the week: start 5 and end 0 give 3 days, equal days give 1,
// and start 1 with end 0 gives the full 7.
int TournamentConfig::WindowDays() const {
    return ((endDay - startDay + 7) % 7) + 1;
}

std::optional<etc::DateTime> TournamentConfig::EndTime() const {
    const auto text = PersistentData::TournamentEndTime().Value();
    if (!text || text->empty()) return std::nullopt;
    auto end = etc::DateTimeText::Parse(*text);
    // A saved end more than seven days ahead can't come from a weekly window. It counts as no end,
    // so it doesn't hold up the next renewal.
    if (!end || *end - etc::DateTimeText::UtcNow() > LONGEST_SPAN) return std::nullopt;
    return end;
}

// Returns -1 both when there is no usable end and when it has passed, so callers test for more
// than 0.
float TournamentConfig::TimeLeft() const {
    auto end = EndTime();
    if (!end) return -1.0f;
    double left = etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), *end);
    return left < 0.0 ? -1.0f : static_cast<float>(left);
}

// Reading can also write: a saved index outside the table is reset to 0 in the saved data. An
// empty table gives 0 as well, so the result isn't proof that a league exists.
int TournamentConfig::LeagueIndex() const {
    int idx = PersistentData::TournamentIdx().Value();
    if (idx < 0 || idx >= static_cast<int>(tournaments.size())) {
        if (idx != 0)
            GameLog::LogWarning("Tournament: saved league " + std::to_string(idx) + " is not ours; back to 0");
        idx = 0;
        PersistentData::TournamentIdx().SetValue(0);
    }
    return idx;
}

engine::RandomStream& TournamentConfig::Random() const {
    return etc::RuleRandom::For(RULE_STREAM);
}

bool TournamentConfig::TryRenewEvent() {
    // The old rank must be collected first, because the renewal overwrites the points and bots it
    // is worked out from.
    if (!enabled || !PersistentData::TournamentCollectedRank().Value() || TimeLeft() > 0.0f) return false;
    const etc::DateTime now = etc::DateTimeText::UtcNow();
    const auto today = EventDays::UtcDate(now);
    if (!EventDays::Contains(EventDays::Range(startDay, endDay), EventDays::Weekday(today))) return false;
    auto lastDay = EventDays::NextDay(today, EventDays::Only(endDay));
    if (!lastDay) return false;
    // The end is the midnight after the last day. With a window from weekday 5 to 0, a renewal on
    // weekday 6 ends at the close of the next day.
    const etc::DateTime end = EventDays::Midnight(*lastDay + std::chrono::days{1});

    int rank = 1;
    GetBotsData(rank);  // the old end has passed: every bot stands at its final score
    // With upperRank 5 and lowerRank 15, ranks 1 to 5 go up a league, 6 to 15 stay and 16 goes
    // down. The rank has to be taken before the batch below clears the points.
    const int step = rank <= upperRank ? 1 : rank > lowerRank ? -1 : 0;
    const int idx = std::clamp(LeagueIndex() + step, 0, static_cast<int>(tournaments.size()) - 1);
    auto bots = GetNewTournament(idx, Ads::CheckLocationManager::LocationCode);
    {
        // The new tournament lands whole: a kill midway leaves the old one in place.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::TournamentIdx().SetValue(idx);
        PersistentData::TournamentEndTime().SetValue(PersistentData::TimeText(end));
        PersistentData::TournamentCollectedRank().SetValue(false);
        PersistentData::TournamentPoint().SetValue(0);
        PersistentData::TournamentProgressMilestone().SetValue(0);
        PersistentData::TournamentStreak().SetValue(0);
        PersistentData::TournamentBotsData().SetValue(bots);
        PersistentData::TournamentCollectedFree().SetValue(false);
        batch.Commit();
    }
    // Raised after the commit, so that listeners read the new tournament's state.
    Raise(nGame::nGameEvent::EventTournamentReset{});
    return true;
}

std::vector<TournamentBotData> TournamentConfig::GetNewTournament(int tournamentId, std::string_view country) {
    std::vector<TournamentBotData> bots;
    if (tournaments.empty()) return bots;
    const TournamentLevel& league = tournaments[std::clamp(tournamentId, 0, static_cast<int>(tournaments.size()) - 1)];
    engine::RandomStream& random = Random();
    for (int target : league.bots) {
        std::string name = Dravik::Utility::NameGenerator::GenerateRandomName(country, random);
        if (name.empty()) name = Dravik::Utility::NameGenerator::GenerateRandomName(1, random)[0];
        // A modify of 10 gives a factor between 0.9 and 1.1, so a target of 200 becomes a final
        // score from 180 to 220. Name and factor draw from the same stream, so changing the order
        // of the draws changes the results.
        const float spread = league.modify / 100.0f;
        const float factor = random.Range(1.0f - spread, 1.0f + spread);
        bots.push_back({std::move(name), Scaled(factor, target)});
    }
    return bots;
}

std::vector<TournamentBotData> TournamentConfig::GetBotsData(int& rank) {
    rank = 1;
    auto bots = PersistentData::TournamentBotsData().Value();
    if (bots.empty()) {
        bots = GetNewTournament(LeagueIndex(), Ads::CheckLocationManager::LocationCode);
        // Saved before the scaling below, so that storage keeps the final scores and later calls
        // get the same bots.
        PersistentData::TournamentBotsData().SetValue(bots);
    }
    const float length = static_cast<float>(WindowDays()) * static_cast<float>(EventDays::DAY_SECONDS);
    // The share of the full window that has passed. In a 3-day window with 1.5 days left it is
    // 0.5, so a bot with a final score of 200 stands at 100. The clamp turns the -1 of a finished
    // tournament into 0 left, which gives full scores.
    const float progress = 1.0f - std::clamp(TimeLeft(), 0.0f, length) / length;
    const int point = PersistentData::TournamentPoint().Value();
    for (auto& bot : bots) {
        bot.maxPoint = Scaled(progress, bot.maxPoint);
        if (bot.maxPoint > point) ++rank;  // an equal bot ranks below the player
    }
    return bots;
}

// Streaks outside the table use its nearest end: with entries for 1, 2 and 3, a streak of 0 gives
// index 0 and a streak of 7 gives index 2. NONE is static because a reference to it is returned.
const TournamentStreak& TournamentConfig::GetStreakMultiply(int playerStreak, int& idx) const {
    static const TournamentStreak NONE{};
    idx = 0;
    if (streak.empty()) return NONE;
    if (playerStreak < streak.front().streak) return streak.front();
    for (size_t i = 0; i < streak.size(); ++i)
        if (streak[i].streak == playerStreak) {
            idx = static_cast<int>(i);
            return streak[i];
        }
    idx = static_cast<int>(streak.size()) - 1;
    return streak.back();
}

const TournamentRanking* TournamentConfig::GetRankReward(int rank) const {
    const TournamentRanking* found = nullptr;
    // The search doesn't stop at the first match, so where bands overlap the last one wins. The
    // pointer leads into the table and is invalid after SetTable.
    for (const auto& band : rankings)
        if (rank >= band.fromRank && rank <= band.toRank) found = &band;
    return found;
}

// Each milestone's point is the length of its own segment, not a running total. With 10, 20 and
// 30, 35 points give index 2 with 5 done, and exactly 10 points give index 1 with 0 done.
const TournamentProgress* TournamentConfig::GetProgressReward(int point, int& idx, int& completedPoint) const {
    for (size_t i = 0; i < progressRewards.size(); ++i) {
        if (point < progressRewards[i].point) {
            idx = static_cast<int>(i);
            completedPoint = point;
            return &progressRewards[i];
        }
        point -= progressRewards[i].point;
    }
    idx = static_cast<int>(progressRewards.size());
    // Past the end, the count runs from the start of the last segment: 65 points leave 5 over, and
    // adding 30 gives 35.
    completedPoint = point + (progressRewards.empty() ? 0 : progressRewards.back().point);
    return nullptr;
}

// Total points needed for the first count milestones: with 10, 20 and 30, a count of 2 gives 30. A
// count beyond the table gives the sum of all of them.
int TournamentConfig::MilestonePoints(int count) const {
    int sum = 0;
    for (int i = 0; i < count && i < static_cast<int>(progressRewards.size()); ++i)
        sum += progressRewards[i].point;
    return sum;
}

std::optional<etc::DateTime> TournamentConfig::CheckNotiEnd() const {
    if (!IsUnlock()) return std::nullopt;
    return PersistentData::ToDateTime(PersistentData::TournamentEndTime());
}

std::optional<etc::DateTime> TournamentConfig::CheckNotiReward() const {
    if (!IsUnlock() || PersistentData::TournamentCollectedRank().Value()) return std::nullopt;
    // Set thirty seconds after the end, so the tournament is already over at that time.
    return PersistentData::ToDateTime(PersistentData::TournamentEndTime()) + std::chrono::seconds{30};
}

}  // namespace KRV::Tournament
