/*
 * Builds the registry of saved values by expanding the entries table several times: as members, as
 * accessors and as constructor arguments. Init creates the entries, limits their ranges and then
 * runs the daily reset, in that order, because the reset already reads through the accessors. The
 * remaining methods answer questions about time and counts by reading the entries afresh on each
 * call.
 */
#include "game/nGame/nData/PersistentData.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "game/GameLog.h"
#include "lib/qvm/L.h"

namespace nGame::nData {
namespace {
void WarnThroughGameLog(const std::string& message) {
    GameLog::LogWarning(message);
}

// Levels above Error also go out as errors, and those below Warning become plain log lines.
void LibraryLineThroughGameLog(engine::LogLevel level, const std::string& message) {
    if (level >= engine::LogLevel::Error)
        GameLog::LogError(message);
    else if (level == engine::LogLevel::Warning)
        GameLog::LogWarning(message);
    else
        GameLog::Log(message);
}

// Null and empty text both mean "never set", so callers test them together.
bool IsEmpty(const Text& t) {
    return !t || t->empty();
}
}  // namespace

struct PersistentData::Entries {
#define SCREW_PERSISTENT_DATA_FIELD(T, name, key, def) PlayerPrefsValue<T> name;
    PERSISTENT_DATA_ENTRIES(SCREW_PERSISTENT_DATA_FIELD)
#undef SCREW_PERSISTENT_DATA_FIELD
};

std::unique_ptr<PersistentData::Entries> PersistentData::entries;

// Each accessor goes through Get, so reading an entry before Init throws instead of touching a
// null registry.
#define SCREW_PERSISTENT_DATA_ACCESSOR(T, name, key, def) \
    PlayerPrefsValue<T>& PersistentData::name() {         \
        return Get().name;                                \
    }
PERSISTENT_DATA_ENTRIES(SCREW_PERSISTENT_DATA_ACCESSOR)
#undef SCREW_PERSISTENT_DATA_ACCESSOR

PersistentData::Entries& PersistentData::Get() {
    if (!entries) throw std::logic_error("PersistentData read before PersistentData::Init");
    return *entries;
}

bool PersistentData::IsInitialized() {
    return entries != nullptr;
}

void PersistentData::Init() {
    // Unreadable entries warn through the game's log, and so reach the crash reporter.
    lib::qvm::PersistentDataObject::SetPrefsWarningHandler(&WarnThroughGameLog);
    // So do the library's own lines (refused clicks, tasks, safe areas).
    lib::qvm::L::SetSink(&LibraryLineThroughGameLog);
    // The table's defaults refer to this variable by name, so it must be called `now` and stand
    // before the expansion. Entries that default to it share one instant.
    const Text now = TimeText(etc::DateTimeText::UtcNow());
#define SCREW_PERSISTENT_DATA_INIT(T, name, key, def) PlayerPrefsValue<T>{key, def},
    // The initialisers follow the table's order, which is also the member order. A second Init
    // destroys the earlier entries, so references taken from accessors before it must not be used
    // after it.
    entries.reset(new Entries{PERSISTENT_DATA_ENTRIES(SCREW_PERSISTENT_DATA_INIT)});
#undef SCREW_PERSISTENT_DATA_INIT
    // Ranges come before the daily reset, which reads PlayingLevel and may copy it to
    // LevelOver343.
    SetValidRanges();
    lastActiveAtInit = LastActiveTime().Value();
    CheckDayActive();
    GameLog::Log(fmt::format("FirstActiveTime {}", FirstActiveTime().Value().value_or("")));
}

void PersistentData::SetValidRanges() {
    // Level positions index the level tables and lists and get one added for
    // display: never below the first, never near int's end. (Counts keep their
    // whole range: their sums saturate, and a debt of boosters or coins is a
    // state the game allows.)
    for (PlayerPrefsValue<int>* level :
         {&entries->PlayingLevel, &entries->TutorialLevel, &entries->LevelOver343, &entries->LevelFrom344,
          &entries->SpecialLevelID, &entries->SpecialLevel, &entries->SpecialLevelInterval})
        level->SetValidRange(0, MAX_LEVEL_POSITION);
    // Event progress never goes below zero; the screw collection has 25 milestones.
    for (PlayerPrefsValue<int>* count :
         {&entries->CurBattlePassUnlock, &entries->CurBattlePassProgress, &entries->FlyBattlePassItem,
          &entries->CurScrewCollectionProgress, &entries->ScrewCollected, &entries->ScrewCollectedTotal})
        count->SetValidRange(0, std::numeric_limits<int>::max());
    entries->CurScrewCollectionUnlock.SetValidRange(0, 25);
}

void PersistentData::CheckDayActive() {
    using std::chrono::days;
    using std::chrono::floor;
    Text lastText = LastActiveTime().Value();
    // With no saved time the entry gives its default, the instant Init has just taken, so a first
    // run normally sees the same day and resets nothing.
    if (!IsEmpty(lastText)) {
        etc::DateTime last = GetTime(lastText);
        etc::DateTime now = etc::DateTimeText::UtcNow();
        // Full UTC dates: the same day of the year in another year is another day.
        if (floor<days>(last) != floor<days>(now)) {
            // Counts days of play, not days elapsed: coming back after a week adds one.
            DayActive().SetValue(DayActive().Value() + 1);
            CountRewardHeartDaily().SetValue(0);
            CountRewardWinDaily().SetValue(0);
            CountRewardBoosterDaily().SetValue(0);
            CountRewardCoinShopDaily().SetValue(0);
            CountRewardBoosterOfferDaily().SetValue(0);
            CountDailyReward().SetValue(0);
            ShowWinStreakToday().SetValue(true);
        }
    }
    GameLog::Log(fmt::format("DayActive {}", DayActive().Value()));
    // Runs once per saved state, guarded by its own flag. A position of 342 saves false and 343
    // saves true; later progress does not alter the result here.
    if (!CheckPass343Level().Value()) {
        int level = PlayingLevel().Value();
        IsPass343Level().SetValue(level > 342);
        LevelOver343().SetValue(level);
        CheckPass343Level().SetValue(true);
    }
    // Outside the day check, so the saved flag is brought up to date at every start, even on the
    // same day.
    IsSpecialOfferActive().SetValue(IsSpecialOfferInProgress());
}

etc::DateTime PersistentData::GetTime(const Text& time) {
    return etc::Utility::GetTime(time);
}

etc::DateTime PersistentData::ToDateTime(const PlayerPrefsValue<Text>& entry) {
    Text t = entry.Value();
    // Falls back to the earliest date, unlike GetTime, so a caller can tell a missing time from
    // the present one.
    if (IsEmpty(t)) return etc::DATE_TIME_MIN;
    return etc::DateTimeText::Parse(*t).value_or(etc::DATE_TIME_MIN);
}

bool PersistentData::IsLiveUnlimited() {
    Text end = LiveUnlimitedEnd().Value();
    // A missing end must be caught here, since GetTime would turn it into the current instant.
    if (IsEmpty(end)) return false;
    return GetTime(end) > etc::DateTimeText::UtcNow();
}

bool PersistentData::IsSpecialOfferInProgress() {
    return GetTime(SpecialOfferEnd().Value()) > etc::DateTimeText::UtcNow();
}

bool PersistentData::IsBattlePassInProgress() {
    return GetTime(BattlePassEnd().Value()) > etc::DateTimeText::UtcNow();
}

bool PersistentData::IsPiggyBankActive() {
    Text bought = LastPiggyBankPurchaseTime().Value();
    if (IsEmpty(bought)) return true;
    auto t = etc::DateTimeText::Parse(*bought);
    // An unreadable purchase time must not lock the piggy bank away for good.
    if (!t) return true;
    // Fractional days, so the wait is a full 96 hours whatever the time of purchase: after 95
    // hours this is about 3.96 and still too early.
    double days = etc::DateTimeText::SecondsBetween(*t, etc::DateTimeText::UtcNow()) / 86400.0;
    return days >= 4.0;
}

etc::DateTime PersistentData::GetNextMonday(etc::DateTime fromDate) {
    using namespace std::chrono;
    sys_days date = floor<days>(fromDate);
    unsigned weekday = std::chrono::weekday{date}.c_encoding();  // Sunday 0 .. Saturday 6
    // Sunday (0) gives 8 % 7 = 1 and Saturday (6) gives 2. Monday (1) gives 0, which the next line
    // turns into a full week. The weekday is at most 6, so the unsigned subtraction cannot wrap.
    unsigned add = (8 - weekday) % 7;
    if (add == 0) add = 7;
    return etc::DateTime{date + days{add}};
}

int PersistentData::GetItemCount(nConfig::TypeBooster booster) {
    using nConfig::TypeBooster;
    switch (booster) {
        case TypeBooster::Drill:
            return CountBoosterDrill().Value();
        case TypeBooster::Magnet:
            return CountBoosterMagnet().Value();
        case TypeBooster::Hammer:
            return CountBoosterHammer().Value();
        case TypeBooster::ExtraBox:
            return CountBoosterExtraBox().Value();
        // Boosters without a saved count here read as none owned.
        default:
            return 0;
    }
}

}  // namespace nGame::nData
