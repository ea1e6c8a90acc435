/*
 * Holds the rules of one elimination run on top of the saved values: the table and the remote
 * tuning say what is allowed, the saved times, progress and flags say where the run stands. OnLoad
 * comes first, as the quest is off until a good table is set. TryResetEvent then opens a run,
 * Addpoint and LoseGame move it on while time is left, and CollectPrize or OnCollectRewardComplete
 * closes it and starts the cool-down. Run state is not cached here, so queries read the saved
 * values afresh.
 */
#include "game/nGame/nIceQuest/IceQuestConfig.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/etc/EventDays.h"
#include "game/etc/JsonRecord.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"

namespace KRV::IceQuest {

using etc::EventDays;
using nGame::nData::PersistentData;

namespace {
constexpr size_t MAX_TABLE_BYTES = 1 << 20;

etc::DateTime Now() {
    return etc::DateTimeText::UtcNow();
}

float SecondsUntil(etc::DateTime end) {
    const double left = etc::DateTimeText::SecondsBetween(Now(), end);
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

// A bad saved value reads as its default; each is reported once a run.
void ReportOnce(bool& reported, const std::string& what) {
    if (reported) return;
    reported = true;
    GameLog::LogWarning("IceQuest: " + what);
}
}  // namespace

void from_json(const etc::RecordJson& j, IceQuestTable& t) {
    etc::ReadMember(j, "openDays", t.openDays);
    etc::ReadMember(j, "botAvatars", t.botAvatars);
    etc::ReadMember(j, "minPlayerWin", t.minPlayerWin);
    etc::ReadMember(j, "maxPlayerWin", t.maxPlayerWin);
    etc::ReadMember(j, "totalCoin", t.totalCoin);
}

// Size is tested before parsing, so a text over 1 MiB costs no parse. `error` may be null and is
// written on failure only.
std::optional<IceQuestTable> IceQuestTable::FromJsonText(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<IceQuestTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > MAX_TABLE_BYTES) return fail("too large");
    IceQuestTable t;
    std::string why;
    if (!etc::ParseRecord(std::string(text), t, why)) return fail(why);
    if (t.openDays.empty()) return fail("openDays is empty");
    etc::WeekdaySet days = 0;
    for (int d : t.openDays) {
        if (d < 0 || d > 6) return fail("a weekday outside 0..6");
        days |= EventDays::Only(d);
    }
    // The intro counts down to the first closed day: a week with none has no end to count to.
    if (days == EventDays::Range(0, 6)) return fail("no closed day");
    if (t.botAvatars.empty()) return fail("no avatar");
    if (t.minPlayerWin < 1 || t.maxPlayerWin < t.minPlayerWin || t.maxPlayerWin > IceQuestConfig::PLAYERS)
        return fail("winners outside 1..100 or min above max");
    if (t.totalCoin < 0) return fail("a negative totalCoin");
    return t;
}

// Assigning through the IceQuestTable base replaces the table's fields and leaves the DataHandler
// part alone. With nullopt they return to their defaults, so botAvatars is then empty.
void IceQuestConfig::SetTable(std::optional<IceQuestTable> table) {
    enabled = table.has_value();
    static_cast<IceQuestTable&>(*this) = table ? std::move(*table) : IceQuestTable{};
}

void IceQuestConfig::OnLoad() {
    DataHandler::OnLoad();
    std::string error = "missing";
    auto text = engine::Resources::LoadText(ASSET_KEY);
    std::optional<IceQuestTable> table = text ? IceQuestTable::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string("IceQuest: ") + ASSET_KEY + " " + error + "; the ice quest is off");
    SetTable(std::move(table));
    // The callbacks hold a bare pointer to this object, so it has to outlive their use. They work
    // out the times when called, not at load.
    if (auto* noti = nNotification::NotificationController::Instance()) {
        noti->PushEndEvent(nNotification::CheckEvents::IceQuest, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(nNotification::CheckEvents::IceQuest, [this] { return CheckNotiReward(); });
    }
}

// Works on a copy, so the shared remote values stay as received. A run time of 59 is replaced by
// the default while 60 is kept; a negative cool-down becomes 0.
IceQuestRemoteConfig IceQuestConfig::RemoteConfig() const {
    IceQuestRemoteConfig r = nGame::nRemoteConfig::RemoteConfigControl::iceQuest;
    if (r.eventTime < MIN_EVENT_TIME) r.eventTime = IceQuestRemoteConfig{}.eventTime;
    if (r.eventTimeInterval < 0) r.eventTimeInterval = 0;
    return r;
}

engine::RandomStream& IceQuestConfig::Random() const {
    return etc::RuleRandom::For(RULE_STREAM);
}

bool IceQuestConfig::IsOpenDay() const {
    const int today = EventDays::UtcWeekday(Now());
    return std::find(openDays.begin(), openDays.end(), today) != openDays.end();
}

// The saved value is one behind the level compared with the limit: with unlockLevel 20, a saved 19
// already unlocks.
bool IceQuestConfig::IsUnlock() const {
    return enabled && PersistentData::PlayingLevel().Value() + 1 >= RemoteConfig().unlockLevel;
}

bool IceQuestConfig::IsAvailable() const {
    return IsUnlock() && IsOpenDay();
}

// Missing, empty or unreadable text reads as DATE_TIME_MIN, so a countdown built on it is over and
// a first run is not held back. Although const, this writes to the saved values when the time lies
// ahead of now.
etc::DateTime IceQuestConfig::Saved(bool start) const {
    auto& entry = start ? PersistentData::IceQuestStartTime() : PersistentData::IceQuestWaitTime();
    const auto text = entry.Value();
    if (!text || text->empty()) return etc::DATE_TIME_MIN;
    auto t = etc::DateTimeText::Parse(*text);
    if (!t) return etc::DATE_TIME_MIN;
    // An instant ahead of now would lock the quest until then: it is read, and saved, as now.
    if (*t > Now()) {
        static bool reported = false;
        ReportOnce(reported, "a saved time ahead of now, read as now");
        entry.SetValue(PersistentData::TimeText(Now()));
        return Now();
    }
    return *t;
}

float IceQuestConfig::TimeLeft() const {
    return SecondsUntil(Saved(true) + std::chrono::seconds{RemoteConfig().eventTime});
}

float IceQuestConfig::GetTimeInterval() const {
    return SecondsUntil(Saved(false) + std::chrono::seconds{RemoteConfig().eventTimeInterval});
}

int IceQuestConfig::Progress() const {
    const int p = PersistentData::IceQuestProgress().Value();
    if (p >= 0 && p <= STEP) return p;
    static bool reported = false;
    ReportOnce(reported, "IceQuestProgress outside 0..9, read as 0");
    return 0;
}

// A bad count reads as 100, the largest divisor, so the prize share comes out smallest: 4000 / 100
// = 40. A saved 0 is accepted, and PrizePerWinner guards the division.
int IceQuestConfig::PlayerWin() const {
    const int w = PersistentData::IceQuestPlayerWin().Value();
    if (w >= 0 && w <= PLAYERS) return w;
    static bool reported = false;
    ReportOnce(reported, "IceQuestPlayerWin outside 0..100, read as 100");
    return PLAYERS;
}

bool IceQuestConfig::IsRunning() const {
    return TimeLeft() > 0 && !PersistentData::IceQuestLose().Value() &&
           !PersistentData::IceQuestCollectedReward().Value() && Progress() < STEP;
}

// Three states block a new run in turn: one still going, a finished one whose prize is unclaimed
// even if its time is over, and a cool-down not yet over.
bool IceQuestConfig::IsEventResetable() const {
    if (!IsAvailable()) return false;
    const bool collected = PersistentData::IceQuestCollectedReward().Value();
    if (TimeLeft() > 0 && !PersistentData::IceQuestLose().Value() && !collected) return false;
    if (!collected && Progress() == STEP) return false;
    return GetTimeInterval() <= 0;
}

void IceQuestConfig::TryResetEvent() {
    if (!IsEventResetable()) return;
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::IceQuestStartTime().SetValue(PersistentData::TimeText(Now()));
    PersistentData::IceQuestCollectedReward().SetValue(false);
    PersistentData::IceQuestLose().SetValue(false);
    PersistentData::IceQuestProgress().SetValue(0);
    // Range leaves out its upper bound, so the + 1 lets maxPlayerWin be drawn: 8 and 12 give 8 to
    // 12 winners.
    PersistentData::IceQuestPlayerWin().SetValue(Random().Range(minPlayerWin, maxPlayerWin + 1));
    PersistentData::IceQuestPlayerCurrent().SetValue(PLAYERS);
    batch.Commit();
}

// Tests the run itself and not IsAvailable, so a run begun on an open day still counts steps after
// midnight on a closed one.
bool IceQuestConfig::Addpoint() {
    if (!(TimeLeft() > 0) || PersistentData::IceQuestLose().Value() || Progress() > STEP - 1) return false;
    engine::PlayerPrefs::WriteBatch batch;
    // Progress is saved before the thinning, which reads it back to choose its range.
    PersistentData::IceQuestProgress().SetValue(Progress() + 1);
    SetNewRandomPlayerCurrent();
    batch.Commit();
    return true;
}

// After the ninth step a loss is refused, so it cannot take away a prize already won.
bool IceQuestConfig::LoseGame() {
    if (!(TimeLeft() > 0) || PersistentData::IceQuestLose().Value() || Progress() >= STEP) return false;
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::IceQuestLose().SetValue(true);
    SetNewRandomPlayerCurrent();
    batch.Commit();
    return true;
}

// Draws a count from a range 11 wide (100 / 9 rounded) set by the progress: 88 to 98 after the
// first step, 0 to 10 after the ninth. Taking the smaller of the draw and the previous count keeps
// players from coming back; PlayerWin is the floor, so with 10 winners a draw of 4 saves 10.
void IceQuestConfig::SetNewRandomPlayerCurrent() {
    const int p = Progress();
    const int band = static_cast<int>(std::nearbyint(static_cast<float>(PLAYERS) / static_cast<float>(STEP)));
    const int c = Random().Range((STEP - p) * band, (STEP + 1 - p) * band);
    const int current = std::clamp(PersistentData::IceQuestPlayerCurrent().Value(), 0, PLAYERS);
    PersistentData::IceQuestPlayerCurrent().SetValue(std::max(PlayerWin(), std::min(current, c)));
}

void IceQuestConfig::OnCollectRewardComplete() {
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::IceQuestCollectedReward().SetValue(true);
    PersistentData::IceQuestWaitTime().SetValue(PersistentData::TimeText(Now()));
    batch.Commit();
}

// Whole division drops the remainder: 4000 shared by 12 pays 333 each.
int IceQuestConfig::PrizePerWinner() const {
    const int winners = PlayerWin();
    return winners <= 0 ? 0 : std::max(0, totalCoin) / winners;
}

// Time is not tested, so a finished run pays even after its time is over. A prize of 0 still
// closes the run.
int IceQuestConfig::CollectPrize(const std::function<void(int)>& credit) {
    if (PersistentData::IceQuestCollectedReward().Value() || Progress() != STEP) return 0;
    const int prize = PrizePerWinner();
    // Coins and the collected flag share this batch: a credit saved without the flag would leave
    // the prize open to be claimed again.
    engine::PlayerPrefs::WriteBatch batch;
    if (credit)
        credit(prize);
    else
        PersistentData::Coin().SetValue(PersistentData::Coin().Value() + prize);
    OnCollectRewardComplete();
    batch.Commit();
    return prize;
}

// On a Wednesday with days 1 to 5 open, the count runs to Saturday 00:00. When today is closed,
// its midnight has passed and the result is 0.
float IceQuestConfig::GetEventTotalTime() const {
    etc::WeekdaySet days = 0;
    for (int d : openDays)
        days |= EventDays::Only(d);
    const auto today = EventDays::UtcDate(Now());
    auto closed = EventDays::NextDay(today, days, false);
    const auto end = EventDays::Midnight(closed.value_or(today + std::chrono::days{7}));
    return SecondsUntil(end);
}

std::string IceQuestConfig::GetRandomAvatar() const {
    if (botAvatars.empty()) return {};
    return botAvatars[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(botAvatars.size())))];
}

// On the last day listed in openDays, Friday for 1 to 5, the notice is set for 20:00 UTC; on other
// days, for the end of the run. List order decides, not the highest number.
std::optional<etc::DateTime> IceQuestConfig::CheckNotiEnd() const {
    if (!IsAvailable() || !(TimeLeft() > 0) || PersistentData::IceQuestLose().Value() ||
        PersistentData::IceQuestCollectedReward().Value())
        return std::nullopt;
    if (!openDays.empty() && EventDays::UtcWeekday(Now()) == openDays.back())
        return EventDays::Midnight(EventDays::UtcDate(Now())) + std::chrono::hours{20};
    return Now() + std::chrono::seconds{static_cast<int64_t>(TimeLeft())};
}

std::optional<etc::DateTime> IceQuestConfig::CheckNotiReward() const {
    if (!IsAvailable() || PersistentData::IceQuestLose().Value() || PersistentData::IceQuestCollectedReward().Value() ||
        Progress() != STEP)
        return std::nullopt;
    return Now() + std::chrono::seconds{30};
}

// The players figure is the saved number as it stands, while progress and winners are repaired
// first.
std::string IceQuestConfig::ReportLine() const {
    return "available=" + std::to_string(IsAvailable() ? 1 : 0) +
           " ready=" + std::to_string(IsEventResetable() ? 1 : 0) + " running=" + std::to_string(IsRunning() ? 1 : 0) +
           " progress=" + std::to_string(Progress()) +
           " lost=" + std::to_string(PersistentData::IceQuestLose().Value() ? 1 : 0) +
           " collected=" + std::to_string(PersistentData::IceQuestCollectedReward().Value() ? 1 : 0) +
           " players=" + std::to_string(PersistentData::IceQuestPlayerCurrent().Value()) +
           " winners=" + std::to_string(PlayerWin()) +
           " cooldown=" + std::to_string(static_cast<int>(GetTimeInterval()));
}

}  // namespace KRV::IceQuest
