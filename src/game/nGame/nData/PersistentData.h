#pragma once
// The game's saved-state model: one static registry of named persisted values
// that every part of the game reads and writes directly. There is no save step:
// a feature that changes its state writes the entry at once, and the preference
// store keeps it. Nothing caches an entry; read its Value() when you need it.
//
// Init creates the entries (and runs the daily reset) before anything reads
// saved state; an entry read before Init is a programming error and throws.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/etc/Utility.h"
#include "game/nGame/nBoatRace/BoatRaceBot.h"
#include "game/nGame/nCollection/CollectionCardLog.h"
#include "game/nGame/nCollection/CollectionSchedule.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/PersistentDataEntries.h"
#include "game/nGame/nTournament/TournamentBotData.h"
#include "game/nGame/nTurboRace/TurboRaceBotData.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

namespace nGame::nData {

using lib::qvm::PersistentDataObject::PlayerPrefsValue;
using Text = etc::Text;
using IntPair = std::pair<int, int>;
using IntList = std::vector<int>;
using RewardTypeList = std::vector<nConfig::TypeReward>;
using TournamentBotList = std::vector<KRV::Tournament::TournamentBotData>;
using TurboRaceBotList = std::vector<KRV::TurboRace::TurboRaceBotData>;
using BoatRaceBotList = std::optional<std::vector<KRV::BoatRaceBot>>;
using CardLogList = std::vector<KRV::Collection::CollectionCardLog>;
using OptionalSchedule = std::optional<KRV::Collection::CollectionSchedule>;

class PersistentData {
public:
#define SCREW_PERSISTENT_DATA_DECLARE(T, name, key, def) static PlayerPrefsValue<T>& name();
    PERSISTENT_DATA_ENTRIES(SCREW_PERSISTENT_DATA_DECLARE)
#undef SCREW_PERSISTENT_DATA_DECLARE

    static constexpr int ENTRY_COUNT = 116;
    // The end of what a saved level position may hold (any other reads as its
    // default): a million levels is past any a player plays.
    static constexpr int MAX_LEVEL_POSITION = 1'000'000;

    // Creates every entry with its key and default (writing nothing), then runs the
    // daily reset and logs the first active time. Once per run; calling it again
    // starts over on the store now installed.
    static void Init();
    static bool IsInitialized();
    // LastActiveTime as Init found it, before anything of this run stamped it.
    static Text LastActiveAtInit() {
        return lastActiveAtInit;
    }

    // The daily reset: once per start, when the UTC date of the last pause differs
    // from today's. Called by Init.
    static void CheckDayActive();

    // The instant of a time text; now for an empty or unreadable one.
    static etc::DateTime GetTime(const Text& time);
    // The instant of a time entry; 0001-01-01 for an empty or unreadable one.
    static etc::DateTime ToDateTime(const PlayerPrefsValue<Text>& entry);
    // The invariant text an instant is saved as.
    static std::string TimeText(etc::DateTime t) {
        return etc::DateTimeText::Format(t);
    }

    static bool IsLiveUnlimited();
    static bool IsSpecialOfferInProgress();
    static bool IsBattlePassInProgress();
    // Never bought, or bought at least 4 days ago.
    static bool IsPiggyBankActive();
    // Midnight of the first Monday strictly after fromDate's date.
    static etc::DateTime GetNextMonday(etc::DateTime fromDate);
    // Owned count of an in-game booster; the pre-level boosters give 0.
    static int GetItemCount(nConfig::TypeBooster booster);

    // Grants every reward in order, writing each entry before its event and its
    // analytics record. `price` travels with the booster record only.
    static void CollectRewards(std::span<const nConfig::RewardDefinition> rewards, const std::string& placement,
                               int price = 0);
    static void CollectRewards(const std::vector<nConfig::RewardDefinition>& rewards, const std::string& placement,
                               int price = 0) {
        CollectRewards(std::span<const nConfig::RewardDefinition>(rewards), placement, price);
    }

private:
    struct Entries;
    static Entries& Get();
    static void SetValidRanges();
    static std::unique_ptr<Entries> entries;
    static inline Text lastActiveAtInit;
};

}  // namespace nGame::nData
