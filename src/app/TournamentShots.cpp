/*
 * Puts the tournament screens into a fixed state for a shot: a manual calendar supplies the date
 * and the saved player data supplies the points. The calendar is installed before boot, staging
 * then works on the booted manager and may move that same calendar, and the end call takes it off
 * the clock again.
 */
#include "app/TournamentShots.h"

#include "engine/Clock.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nUI/GUIManager.h"

namespace app {

using KRV::Tournament::TournamentManager;
using nGame::nData::PersistentData;

namespace {

engine::ManualCalendar calendar;

// A text that doesn't parse leaves the calendar at its previous time.
void At(const char* iso) {
    if (auto t = etc::DateTimeText::Parse(iso)) calendar.Set(engine::UtcTime{t->time_since_epoch()});
}

// Points that put the player third, between the second and third bots.
int ThirdPlace(TournamentManager& manager) {
    manager.DropRankingCache();
    manager.UpdateTournamentRankingList();
    const auto& bots = manager.bots;
    if (bots.size() < 3) return 40;
    // Halfway between the two: bots with 80 and 60 points give the player 70.
    return (bots[1].maxPoint + bots[2].maxPoint) / 2;
}

void SetPoints(TournamentManager& manager, int points) {
    KRV::Tournament::TournamentConfig* config = TournamentManager::Config();
    int idx = 0, completed = 0;
    // Without a config the milestone stays 0.
    if (config) config->GetProgressReward(points, idx, completed);
    PersistentData::TournamentPoint().SetValue(points);
    PersistentData::TournamentProgressMilestone().SetValue(idx);
    PersistentData::TournamentStreak().SetValue(3);
    PersistentData::TournamentCollectedFree().SetValue(true);
    manager.lastShowPoint = points;
    // ThirdPlace built the ranking with the old points, so it is dropped once more.
    manager.DropRankingCache();
}

}  // namespace

bool IsTournamentShot(const std::string& screen) {
    return screen == "tournament" || screen == "tournament_finished" || screen == "tournament_intro";
}

void PrepareTournamentShot() {
    At("2025-03-05T14:25:00Z");  // Wednesday afternoon of a Monday-Thursday week
    engine::Clock::SetCalendar(&calendar);
}

void StageTournamentShot(const std::string& screen, const std::function<void(int frames)>& settle) {
    TournamentManager* manager = TournamentManager::Instance();
    if (!manager) return;
    // Only ever raises the level: 10 becomes 24, 30 stays 30.
    PersistentData::PlayingLevel().SetValue(std::max(PersistentData::PlayingLevel().Value(), 24));
    const auto name = PersistentData::UserName().Value();
    if (!name || name->empty()) PersistentData::UserName().SetValue("Sam");
    // The home visit of a player who has reached the tournament: it renews and queues the intro.
    manager->OnHomeOpen({});
    if (screen == "tournament_intro") {
        settle(120);
        return;
    }
    manager->AddTournamentIntroToQueue(false);
    // Moved only after OnHomeOpen has run on the Wednesday, so the visit falls within the running
    // week.
    if (screen == "tournament_finished") At("2025-03-07T09:10:00Z");  // the Friday after
    SetPoints(*manager, ThirdPlace(*manager));
    manager->CheckHomeIcon();
    manager->ShowPanelTournament();
    settle(90);
}

void EndTournamentShot() {
    engine::Clock::SetCalendar(nullptr);
}

}  // namespace app
