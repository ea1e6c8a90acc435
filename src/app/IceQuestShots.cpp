/*
 * Defines the ice quest's shots as a table of entries, each with a name, an action that writes
 * saved state before the boot, an action for when home shows and, for some, extra seconds to play.
 * The saved-state actions come from one helper, which stages a returning player and may add a
 * quest in progress; the open actions mostly go through another that shows the quest as its icon
 * would. Both touch the panel's static player count, so the first resets it before the second may
 * set it.
 */
#include "app/IceQuestShots.h"

#include "app/StagedPlayer.h"

#include <optional>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nGame/nIceQuest/IceQuestPopups.h"
#include "game/nGame/nIceQuest/PanelIceQuest.h"

namespace app {

namespace {

using KRV::IceQuest::IceQuestManager;
using KRV::IceQuest::PanelIceQuest;
using nGame::nData::PersistentData;

// Filled by position in the table below: Run{4, false, false, 10, 61} is progress 4, neither lost
// nor collected, 10 winners and 61 players left, with the start at its default of 2 hours ago.
struct Run {
    int progress = 0;
    bool lost = false;
    bool collected = false;
    int winners = 10;
    int current = 100;
    int startedHoursAgo = 2;
};

// A named player at level 30 on `iso`'s date, in the given run (none: a fresh install's state).
std::function<void()> Player(const char* iso, std::optional<Run> run = std::nullopt) {
    // The closure keeps `iso` as a bare pointer, so callers must pass text that outlives it; the
    // table passes literals.
    return [iso, run] {
        StageReturningPlayer(iso, 29, "You", true);
        // These are statics and would carry over from a screen staged earlier in the same process,
        // as the layout audit does.
        PanelIceQuest::currentPlayer = -1;
        PanelIceQuest::IsFoundPlayer = true;
        if (!run) return;
        // Read after the staging, so the stamps lie on the staged date: with now at 10:00 the
        // quest started at 08:00 and the wait time is 09:55.
        const etc::DateTime now = etc::DateTimeText::UtcNow();
        PersistentData::IceQuestStartTime().SetValue(
            PersistentData::TimeText(now - std::chrono::hours{run->startedHoursAgo}));
        PersistentData::IceQuestWaitTime().SetValue(PersistentData::TimeText(now - std::chrono::minutes{5}));
        PersistentData::IceQuestProgress().SetValue(run->progress);
        PersistentData::IceQuestLose().SetValue(run->lost);
        PersistentData::IceQuestCollectedReward().SetValue(run->collected);
        PersistentData::IceQuestPlayerWin().SetValue(run->winners);
        PersistentData::IceQuestPlayerCurrent().SetValue(run->current);
    };
}

// The quest opened as its icon opens it.
void Open(bool step, int shownPlayers = -1) {
    IceQuestManager* m = IceQuestManager::Instance();
    if (!m) return;
    CloseAllOverHome();
    m->isOpenPopupInNextHome = step;
    // A negative count leaves the panel's value alone. The ice_quest_run shot passes 68 against a
    // saved 61, so the panel starts from a higher count than the save holds.
    if (shownPlayers >= 0) PanelIceQuest::currentPlayer = shownPlayers;
    m->ShowIceQuest();
}

const std::vector<RaceShot>& Shots() {
    // Wednesday is an open day, Saturday a closed one.
    static const std::vector<RaceShot> shots = {
        {"ice_quest_intro", Player("2025-03-12T10:00:00Z"), [] {}},
        {"ice_quest_find", Player("2025-03-12T10:00:00Z"),
         [] {
             if (auto* intro = KRV::IceQuest::PopupIceQuestIntro::gInstance()) intro->StartEvent();
         },
         3.5},
        {"ice_quest", Player("2025-03-12T10:00:00Z", Run{3, false, false, 10, 68}), [] { Open(false); }},
        {"ice_quest_run", Player("2025-03-12T10:00:00Z", Run{4, false, false, 10, 61}), [] { Open(true, 68); }, 2.0},
        {"ice_quest_out", Player("2025-03-15T10:00:00Z", Run{3, true, false, 10, 70}), [] { Open(false); }},
        {"ice_quest_reward", Player("2025-03-12T10:00:00Z", Run{9, false, false, 10, 10}),
         [] {
             CloseAllOverHome();
             if (IceQuestManager* m = IceQuestManager::Instance()) m->CollectReward();
         }},
        {"ice_quest_end", Player("2025-03-12T10:00:00Z", Run{9, false, true, 10, 10}), [] { Open(false); }},
    };
    return shots;
}

}  // namespace

const std::vector<RaceShot>& IceQuestShots() {
    return Shots();
}

// Null when no shot has that name. The pointer leads into a static table, so it stays valid for
// the rest of the run.
const RaceShot* FindIceQuestShot(const std::string& name) {
    for (const auto& s : Shots())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace app
