/*
 * Runs a race between the player and timed bots inside periods set by the active weekdays. The
 * state is loaded on the first call to Data() and kept in cacheData; the rule methods change it
 * there and save it. Bots score by comparing saved moments with the UTC clock, so time spent away
 * is made up in one pass by UpdateBotData. GetCacheTimeLeft does more than measure: when the saved
 * period is over on an active day, it opens the next one through ResetNewEvent. A finished race is
 * saved first and then announced by an event that tells whether the player won.
 */
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/RuleRandom.h"
#include "game/etc/TableJson.h"
#include "game/etc/Utility.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nTournament/NameGenerator.h"
#include "game/nNotification/NotificationController.h"

namespace KRV {

using etc::EventDays;
using etc::TableJson::Member;
using nGame::nData::PersistentData;

namespace {

constexpr size_t MAX_TABLE_BYTES = 1 << 20;
// The longest a period can last: a saved end further ahead is not ours.
constexpr auto LONGEST_SPAN = std::chrono::days{7};

etc::DateTime Now() {
    return etc::DateTimeText::UtcNow();
}

int64_t NowSeconds() {
    return etc::ClockExtension::ToTimeStamp(Now());
}

}  // namespace

// The choice is made on each call, so the rewards of the same race change as soon as the
// collection turns active or inactive.
const std::vector<RewardDefinition>& BoatRaceRaceConfig::Rewards() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? rewardsCollection : rewards;
}

std::optional<BoatRaceTable> BoatRaceTable::FromJsonText(std::string_view text, std::string* error) {
    if (text.size() > MAX_TABLE_BYTES) {
        if (error) *error = "too large";
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, BoatRaceDataHandler::ASSET_KEY, error);
    if (!json || !json->is_object()) {
        // ParseJson gives its own reason when the text does not parse; this one is for text that
        // parsed to something else, such as an array.
        if (error && json) *error = "not a JSON object";
        return std::nullopt;
    }
    const engine::Json& j = *json;
    BoatRaceTable t;
    // fakeBotTime has to be read before the rows, because the check of each row compares
    // botMaxTime with it.
    if (!etc::TableJson::Weekdays(j, "activeDays", t.activeDays, error) ||
        !Member(j, "fakeBotTime", t.fakeBotTime, error, "the table"))
        return std::nullopt;
    // A period ends on the first inactive day; with every day active it never would.
    if (t.activeDays == 0x7f) {
        if (error) *error = "activeDays holds every weekday";
        return std::nullopt;
    }
    const bool ok = etc::TableJson::ReadRows(
        j, "boatRaceConfigs", t.boatRaceConfigs, error,
        [&](const engine::Json& row, BoatRaceRaceConfig& r, const std::string& w) {
            std::string chest = "WOOD";
            if (!Member(row, "level", r.level, error, w) || !Member(row, "botCount", r.botCount, error, w) ||
                !Member(row, "botMinTime", r.botMinTime, error, w) ||
                !Member(row, "botMaxTime", r.botMaxTime, error, w) || !Member(row, "chest", chest, error, w) ||
                !Member(row, "rewards", r.rewards, error, w) ||
                !Member(row, "rewardsCollection", r.rewardsCollection, error, w))
                return false;
            auto type = nGame::nConfig::ParseTypeChest(chest);
            // The first failed test names the reason. A botMinTime above zero keeps the divisions
            // in AddBotPoint valid, and a botMaxTime no higher than fakeBotTime keeps the slow
            // bots' range in order. With fakeBotTime 600, a row of 60 and 120 passes, while 60 and
            // 700 is refused.
            const char* bad = !type                                               ? " has a bad chest"
                              : r.level < 1                                       ? " has a level below 1"
                              : r.botCount < 0                                    ? " has a negative botCount"
                              : r.botMinTime <= 0 || r.botMinTime >= r.botMaxTime ? " needs 0 < botMinTime < botMaxTime"
                              : r.botMaxTime > t.fakeBotTime                      ? " has botMaxTime above fakeBotTime"
                                                                                  : nullptr;
            if (bad) {
                if (error) *error = w + bad;
                return false;
            }
            r.chest = *type;
            // A row without collection rewards falls back to its ordinary ones, so Rewards() can
            // return either list without a further check.
            if (r.rewardsCollection.empty()) r.rewardsCollection = r.rewards;
            return true;
        });
    if (!ok) return std::nullopt;
    return t;
}

// --- saved state ---------------------------------------------------------------------------

etc::DateTime BoatRaceData::endDate() const {
    return etc::ClockExtension::ToDateTime(endTime);
}

BoatRaceData BoatRaceData::Load() {
    BoatRaceData d;
    d.raceId = PersistentData::BoatRaceRaceId().Value();
    const auto text = PersistentData::BoatRaceEndTime().Value();
    auto end = text && !text->empty() ? etc::DateTimeText::Parse(*text) : std::nullopt;
    // A missing or empty text is the normal state before the first period and gives no warning. An
    // end too far ahead, as after the clock was moved back, would hold the period open far too
    // long, so it is dropped like an unreadable one.
    if (text && !text->empty() && (!end || *end - Now() > LONGEST_SPAN)) {
        GameLog::LogWarning("BoatRace: saved end '" + *text + "' is not ours; the period is over");
        end.reset();
    }
    // Zero stands for 1970, which GetCacheTimeLeft sees as a period already over.
    d.endTime = end ? etc::ClockExtension::ToTimeStamp(*end) : 0;
    d.playerPoint = PersistentData::BoatRacePlayerPoint().Value();
    d.bots = PersistentData::BoatRaceBots().Value();
    d.isViewEndEvent = PersistentData::BoatRaceIsViewEndEvent().Value();
    d.isCompletedStage = PersistentData::BoatRaceIsCompleteStage().Value();
    d.trueBotIdx = PersistentData::BoatRaceTrueBot().Value();
    return d;
}

void BoatRaceData::Save(const BoatRaceData& d) {
    // The values describe one state and depend on each other, such as trueBotIdx on bots, so they
    // are written in one batch.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::BoatRaceRaceId().SetValue(d.raceId);
    PersistentData::BoatRaceEndTime().SetValue(etc::Text{etc::DateTimeText::Format(d.endDate())});
    PersistentData::BoatRacePlayerPoint().SetValue(d.playerPoint);
    PersistentData::BoatRaceBots().SetValue(d.bots);
    PersistentData::BoatRaceIsViewEndEvent().SetValue(d.isViewEndEvent);
    PersistentData::BoatRaceIsCompleteStage().SetValue(d.isCompletedStage);
    PersistentData::BoatRaceTrueBot().SetValue(d.trueBotIdx);
    batch.Commit();
}

// --- handler steps -------------------------------------------------------------------------

void BoatRaceDataHandler::SetTable(std::optional<BoatRaceTable> table) {
    enabled = table.has_value();
    // Only the table part of the handler is replaced; the fields declared in the handler itself
    // are reset one by one below.
    static_cast<BoatRaceTable&>(*this) = table ? std::move(*table) : BoatRaceTable{};
    cacheData.reset();
    timeCount = 0;
    cacheTimeLeft = -1;
}

void BoatRaceDataHandler::OnLoad() {
    DataHandler::OnLoad();
    // This reason stands when the asset has no text; FromJsonText puts its own in place when it
    // refuses the table.
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<BoatRaceTable> table = text ? BoatRaceTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("BoatRace: ") + ASSET_KEY + " " + error + "; the boat race is off");
    SetTable(std::move(table));
    // The period is settled before the bots move. If the saved one has run out, ResetNewEvent
    // marks the race as completed and UpdateBotData then leaves the old bots alone.
    cacheTimeLeft = GetCacheTimeLeft();
    // Bots catch up on the time the game was closed.
    if (cacheTimeLeft > 0) UpdateBotData();
    if (auto* noti = nNotification::NotificationController::Instance()) {
        noti->PushEndEvent(nNotification::CheckEvents::BoatRace, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(nNotification::CheckEvents::BoatRace, [this] { return CheckNotiReward(); });
    }
}

void BoatRaceDataHandler::OnUpdate(float deltaTime) {
    // Once the time left is zero or unknown, the ticking stops until TimeLeft, IsResetableEvent or
    // OnResume finds a running period again.
    if (!(cacheTimeLeft > 0)) return;
    timeCount += deltaTime;
    if (timeCount <= 1.0f) return;
    // Only the fraction is kept: a count of 2.3 becomes 0.3 after one pass. No second is lost to
    // the bots, as they score by the clock and not by the number of passes.
    timeCount -= std::floor(timeCount);
    UpdateBotData();
    // From the saved end, not counted down: a capped or paused frame would leave it behind.
    cacheTimeLeft = GetCacheTimeLeft();
}

void BoatRaceDataHandler::OnResume() {
    if (!enabled) return;
    cacheTimeLeft = GetCacheTimeLeft();
    if (cacheTimeLeft > 0) UpdateBotData();
}

void BoatRaceDataHandler::OnPause() {
    // Save() goes through Data(), which would load the state just to write it back, so nothing
    // happens while none is loaded.
    if (cacheData) Save();
}

void BoatRaceDataHandler::OnQuit() {
    if (cacheData) Save();
}

const BoatRaceRemoteConfig& BoatRaceDataHandler::RemoteConfig() {
    return nGame::nRemoteConfig::RemoteConfigControl::boatRace;
}

engine::RandomStream& BoatRaceDataHandler::Random() const {
    return etc::RuleRandom::For(RULE_STREAM);
}

BoatRaceData& BoatRaceDataHandler::Data() {
    if (!cacheData) {
        // cacheData must be filled before CreateBotData runs: that method uses it directly, and
        // Race() calls Data() again, which would otherwise start another load.
        cacheData = BoatRaceData::Load();
        BoatRaceData& d = *cacheData;
        // A running race whose bots did not read back gets a new crew rather than no rivals.
        if (enabled && !d.isCompletedStage && !d.bots) {
            GameLog::LogWarning("BoatRace: the running race's bots did not read back; new ones join");
            CreateBotData();
        }
        // An index outside the crew would match no bot in UpdateBotData and leave the race without
        // its fast one, so the first bot takes the part.
        if (d.bots && (d.trueBotIdx < 0 || d.trueBotIdx >= static_cast<int>(d.bots->size()))) d.trueBotIdx = 0;
    }
    return *cacheData;
}

void BoatRaceDataHandler::Save() {
    BoatRaceData::Save(Data());
}

// The weekday is taken in UTC, like the midnight that ends a period, so both change at the same
// moment.
bool BoatRaceDataHandler::IsUnlock() const {
    return enabled && PersistentData::PlayingLevel().Value() >= RemoteConfig().levelUnlock &&
           EventDays::Contains(activeDays, EventDays::UtcWeekday(Now()));
}

float BoatRaceDataHandler::TimeLeft() {
    if (cacheTimeLeft > 0) return cacheTimeLeft;
    cacheTimeLeft = GetCacheTimeLeft();
    return cacheTimeLeft;
}

// Returns the seconds to the period's end, and may reset and save the state on the way. With
// Friday to Sunday active and the saved end passed, a call on Saturday finds Monday as the first
// day off and opens a period that ends on Monday at 00:00 UTC.
float BoatRaceDataHandler::GetCacheTimeLeft() {
    if (!IsUnlock()) return 0;
    const etc::DateTime now = Now();
    const etc::DateTime end = Data().endDate();
    if (end > now) return static_cast<float>(etc::DateTimeText::SecondsBetween(now, end));
    auto firstOff = EventDays::NextDay(EventDays::UtcDate(now), activeDays, false);
    if (!firstOff) return 0;  // the table check keeps one day off
    const etc::DateTime newEnd = EventDays::Midnight(*firstOff);
    ResetNewEvent(newEnd);
    return static_cast<float>(etc::DateTimeText::SecondsBetween(now, newEnd));
}

const BoatRaceRaceConfig& BoatRaceDataHandler::Race() {
    static const BoatRaceRaceConfig NONE{};
    if (boatRaceConfigs.empty()) return NONE;
    // A saved raceId can lie beyond a shorter table: with three races, an id of 5 gives the last
    // one, index 2.
    return boatRaceConfigs[std::clamp(Data().raceId, 0, static_cast<int>(boatRaceConfigs.size()) - 1)];
}

bool BoatRaceDataHandler::IsResetableEvent() {
    if (!IsUnlock()) return false;
    // The time comes before the flags because looking it up may open a new period, which sets both
    // of them.
    const float left = cacheTimeLeft > 0 ? cacheTimeLeft : (cacheTimeLeft = GetCacheTimeLeft());
    const BoatRaceData& d = Data();
    return left >= 0 && d.isViewEndEvent && d.isCompletedStage;
}

// --- races ---------------------------------------------------------------------------------

void BoatRaceDataHandler::StartEvent() {
    TimeLeft();  // the period first, so finding it over later cannot undo this race
    BoatRaceData& d = Data();
    d.isViewEndEvent = false;
    d.isCompletedStage = false;
    d.playerPoint = 0;
    d.bots.reset();
    CreateBotData();
    Save();
}

// Needs cacheData to be loaded, and does not save; StartEvent does that itself after the call.
void BoatRaceDataHandler::CreateBotData() {
    BoatRaceData& d = *cacheData;
    const BoatRaceRaceConfig& race = Race();
    engine::RandomStream& random = Random();
    d.bots = std::vector<BoatRaceBot>{};
    const int64_t now = NowSeconds();
    for (int i = 0; i < race.botCount; ++i) {
        std::string name = Dravik::Utility::NameGenerator::GenerateRandomName(1, random)[0];
        // Keeps the first word only. A name without a space stays whole, since find then returns
        // npos and substr takes everything.
        name = name.substr(0, name.find(' '));
        // Every bot, slow ones included, gets its first moment from the fast range; the slower
        // pace begins with the next one.
        d.bots->push_back({std::move(name), 0, now + random.Range(race.botMinTime, race.botMaxTime)});
    }
    d.trueBotIdx = race.botCount > 0 ? random.Range(0, race.botCount) : 0;
}

// Pays out all the time since the scoring moment in one step. With 60 and 120 seconds and 240
// elapsed, the draw lies between 2 and 4, so the bot gains 3 to 5 points; the extra one is for the
// moment itself, so a bot that is just due still scores.
void BoatRaceDataHandler::AddBotPoint(BoatRaceBot& bot, int minTime, int maxTime, etc::DateTime now,
                                      engine::RandomStream& random) {
    const float elapsed = static_cast<float>(etc::DateTimeText::SecondsBetween(bot.addPointTime(), now));
    const float r = random.Range(elapsed / static_cast<float>(maxTime), elapsed / static_cast<float>(minTime));
    const int64_t gained = static_cast<int64_t>(etc::Utility::RoundToInt(r)) + 1;
    // The sum is made in 64 bits and then clamped, so a very long absence cannot overflow the int.
    bot.point = static_cast<int>(std::clamp<int64_t>(int64_t{bot.point} + gained, INT32_MIN, INT32_MAX));
    // Adding the elapsed time brings the old moment up to about now, and the draw then places the
    // next one after it.
    bot.nextAddPoint += etc::Utility::RoundToInt(elapsed) + random.Range(minTime, maxTime);
}

void BoatRaceDataHandler::UpdateBotData() {
    if (!enabled) return;
    BoatRaceData& d = Data();
    if (!d.bots || d.isCompletedStage) return;
    const BoatRaceRaceConfig& race = Race();
    const etc::DateTime now = Now();
    engine::RandomStream& random = Random();
    bool changed = false;
    for (size_t i = 0; i < d.bots->size(); ++i) {
        BoatRaceBot& bot = (*d.bots)[i];
        if (bot.addPointTime() > now) continue;
        if (static_cast<int>(i) == d.trueBotIdx)
            AddBotPoint(bot, race.botMinTime, race.botMaxTime, now, random);
        else
            AddBotPoint(bot, race.botMaxTime, fakeBotTime, now, random);
        // A long catch-up can overshoot, so the score stops at the finish.
        bot.point = std::min(bot.point, race.level);
        changed = true;
    }
    if (!changed) return;
    const bool lost =
        std::any_of(d.bots->begin(), d.bots->end(), [&](const BoatRaceBot& b) { return b.point >= race.level; });
    if (lost) d.isCompletedStage = true;
    Save();
    // Raised after saving, so listeners find the race already marked as completed.
    if (lost) Raise(nGame::nGameEvent::EventBoatRaceEndStage{{}, false});
}

// The argument is not used: each call counts one point.
void BoatRaceDataHandler::AddPoint(int /*point*/) {
    BoatRaceData& d = Data();
    d.playerPoint += 1;
    const bool won = d.playerPoint >= Race().level;
    if (won) d.isCompletedStage = true;
    Save();
    if (won) Raise(nGame::nGameEvent::EventBoatRaceEndStage{{}, true});
}

void BoatRaceDataHandler::ResetPoint() {
    Data().playerPoint = 0;
    Save();
}

void BoatRaceDataHandler::AddRaceId() {
    BoatRaceData& d = Data();
    // The id stops at the last race, so winning that one offers it again until ResetNewEvent goes
    // back to the first.
    if (d.raceId < static_cast<int>(boatRaceConfigs.size()) - 1) ++d.raceId;
    Save();
}

// Both flags are set so that no race runs and the intro may offer one. The points and bots of the
// old race stay until StartEvent replaces them.
void BoatRaceDataHandler::ResetNewEvent(etc::DateTime endDate) {
    BoatRaceData& d = Data();
    d.raceId = 0;
    d.endTime = etc::ClockExtension::ToTimeStamp(endDate);
    d.isViewEndEvent = true;
    d.isCompletedStage = true;
    Save();
}

// Only bots strictly ahead count, so ties go to the player: with 5 points against 7, 5 and 3 the
// rank is 2.
int BoatRaceDataHandler::GetPlayerRank() {
    const BoatRaceData& d = Data();
    if (!d.bots) return 1;
    return 1 + static_cast<int>(std::count_if(d.bots->begin(), d.bots->end(),
                                              [&](const BoatRaceBot& b) { return b.point > d.playerPoint; }));
}

std::optional<etc::DateTime> BoatRaceDataHandler::CheckNotiEnd() {
    if (!IsUnlock()) return std::nullopt;
    return Data().endDate();
}

std::optional<etc::DateTime> BoatRaceDataHandler::CheckNotiReward() {
    if (!IsUnlock()) return std::nullopt;
    // Announces only a won race whose result has not been seen; a lost one fails the test on the
    // player's points.
    const BoatRaceData& d = Data();
    // A claimed win has nothing more to announce.
    if (!d.isCompletedStage || d.isViewEndEvent || d.playerPoint < Race().level) return std::nullopt;
    return Now() + std::chrono::seconds{30};
}

}  // namespace KRV
