/*
 * Connects game events, the saved tournament and its screens. Wins add to a pending sum and losses
 * clear the streak, while opening the home screen renews the tournament, refreshes the icon and
 * queues the intro. The ranking is a cached, sorted list: it is rebuilt after an hour or once the
 * end has passed, and otherwise only the player's place in it is recomputed. Claims go through a
 * reward popup whose callbacks save them. A renewal comes back as a reset event, which drops the
 * cache and asks for the intro.
 */
#include "game/nGame/nTournament/TournamentManager.h"

#include <algorithm>
#include <sstream>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTournament/PanelTournament.h"
#include "game/nGame/nTournament/PopupTournamentIntro.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentHomeIcon.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::Tournament {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using EventsTrack = Analytics::AppEventTracker::EventsTrack;

namespace {
// Awake and OnDestroy must use the same key, or the report line would outlive its manager.
constexpr const char* REPORT_NAME = "tournament";

}  // namespace

TournamentConfig* TournamentManager::Config() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->Tournament() : nullptr;
}

TournamentManager* TournamentManager::Create(engine::GameObject* root) {
    // A second call returns the live manager whatever root it is given, so the listeners are not
    // registered twice.
    if (TournamentManager* live = Instance()) return live;
    return root->AddComponent<TournamentManager>();
}

void TournamentManager::Awake() {
    // A duplicate removes itself before it registers anything, leaving the first manager in
    // charge.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    ev::EventDispatcher::AddListener(this, &TournamentManager::OnHomeOpen);
    ev::EventDispatcher::AddListener(this, &TournamentManager::OnTournamentReset);
    ev::EventDispatcher::AddListener(this, &TournamentManager::OnWinGame);
    ev::EventDispatcher::AddListener(this, &TournamentManager::OnLoseGame);
    ev::EventDispatcher::AddListener(this, &TournamentManager::OnHidePanel);
    // The report callback holds a Ref, so it yields an empty line if it runs after the manager is
    // gone.
    engine::Ref<TournamentManager> self = this;
    etc::EventReport::Set(REPORT_NAME, [self] { return self ? self->ReportLine() : std::string(); });
}

void TournamentManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here. Without this test it would clear the
    // live manager's instance and report.
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &TournamentManager::OnHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &TournamentManager::OnTournamentReset);
    ev::EventDispatcher::RemoveListener(this, &TournamentManager::OnWinGame);
    ev::EventDispatcher::RemoveListener(this, &TournamentManager::OnLoseGame);
    ev::EventDispatcher::RemoveListener(this, &TournamentManager::OnHidePanel);
    etc::EventReport::Clear(REPORT_NAME);
}

// --- ranking ---------------------------------------------------------------------------------

int TournamentManager::PlayerRank() {
    UpdateTournamentRankingList();
    return playerRank;
}

void TournamentManager::UpdateTournamentRankingList() {
    TournamentConfig* config = Config();
    // Without saved data the cache and the last known rank stay as they are.
    if (!config) return;
    const double now = engine::Clock::WallNow();
    // Once the end has passed the scores are final: always read them, so a claim and the
    // league step see the rank the player ends on.
    if (!hasRanking || now - lastUpdateTime >= TournamentConfig::UPDATE_TIME || config->TimeLeft() <= 0.0f) {
        lastUpdateTime = now;
        int rank = 1;
        bots = config->GetBotsData(rank);
        // The later search needs the highest score first. The stable sort keeps bots with equal
        // scores in their saved order, so rows do not swap places between rebuilds.
        std::stable_sort(bots.begin(), bots.end(), [](const TournamentBotData& a, const TournamentBotData& b) {
            return a.maxPoint > b.maxPoint;
        });
        playerRank = rank;
        hasRanking = true;
        return;
    }
    // Between rebuilds the bots' scores stand still, but the player's points are read fresh. The
    // first bot not above the player marks the place, so a tie goes to the player: bots at 50, 40
    // and 30 with 40 points give index 1, rank 2. With 10 points no bot matches, the search stops
    // at the end and the rank is 4.
    const int point = PersistentData::TournamentPoint().Value();
    auto below =
        std::find_if(bots.begin(), bots.end(), [point](const TournamentBotData& b) { return b.maxPoint <= point; });
    playerRank = static_cast<int>(below - bots.begin()) + 1;
}

// --- screens ---------------------------------------------------------------------------------

PopupTournamentIntro* TournamentManager::GetIntro() {
    // The Ref empties when the scene takes the popup with it, and the next call then makes a new
    // one.
    if (PopupTournamentIntro* live = intro.Get()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return nullptr;
    PopupTournamentIntro::RegisterTemplate();
    // If the screen made is of another type, the cast leaves `intro` null and a later call tries
    // again.
    intro = dynamic_cast<PopupTournamentIntro*>(gui->Create(popupTournamentIntro, true));
    return intro.Get();
}

PanelTournament* TournamentManager::PreInitPanelTournament() {
    if (PanelTournament* live = panel.Get()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return nullptr;
    PanelTournament::RegisterTemplates();
    auto* made = dynamic_cast<PanelTournament*>(gui->Create(panelTournament, true));
    if (!made) return nullptr;
    // Stored before the ranking is filled, so a call that comes back here meanwhile finds this
    // panel instead of making a second one.
    panel = made;
    made->InitRanking();
    lastUpdateTime = engine::Clock::WallNow();
    if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(made);
    return made;
}

void TournamentManager::ShowPanelTournament() {
    if (PanelTournament* p = PreInitPanelTournament()) p->SShow();
}

TournamentHomeIcon* TournamentManager::GetHomeIcon() {
    if (TournamentHomeIcon* live = cacheHomeIcon.Get()) return live;
    // The icon lives on the home panel, so outside the home screen there is nothing to attach it
    // to and callers must accept nullptr.
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home) return nullptr;
    TournamentHomeIcon::RegisterTemplate();
    engine::GameObject* go = home->CreateHomeIcon(homeIcon, true, -1);
    cacheHomeIcon = go ? go->GetComponent<TournamentHomeIcon>() : nullptr;
    return cacheHomeIcon.Get();
}

// --- home flow -------------------------------------------------------------------------------

void TournamentManager::OnHomeOpen(const ev::EventHomeOpen&) {
    TournamentConfig* config = Config();
    if (!config || !config->IsUnlock()) return;
    // The order matters: a renewal sets `isShowIntro` through the reset event and changes the
    // points and end time. The icon and the intro step must run after it to show the new
    // tournament.
    CheckTournament();
    CheckHomeIcon();
    AddTournamentIntroToQueue(isShowIntro);
}

void TournamentManager::CheckTournament() {
    TournamentConfig* config = Config();
    if (!config) return;
    // 0 means the bar has no starting point yet, so it begins at the milestones already paid. With
    // segments of 10 and 20 and two paid, it starts at 30.
    if (lastShowPoint == 0)
        lastShowPoint = config->MilestonePoints(PersistentData::TournamentProgressMilestone().Value());
    const auto end = PersistentData::TournamentEndTime().Value();
    // With no end saved, no tournament has run yet. TryRenewEvent starts one only after the last
    // is collected, so the flag is set first to let the first one begin.
    if (!end || end->empty()) {
        PersistentData::TournamentCollectedRank().SetValue(true);
        config->TryRenewEvent();
    } else if (PersistentData::TournamentCollectedRank().Value()) {
        config->TryRenewEvent();
    }
}

void TournamentManager::CheckHomeIcon() {
    if (TournamentHomeIcon* icon = GetHomeIcon()) icon->CheckVisible();
}

void TournamentManager::OnTournamentReset(const ev::EventTournamentReset&) {
    isShowIntro = true;
    lastShowPoint = 0;
    // The cache goes before the panel is ranked again, otherwise a rank read during that step
    // could still come from the old league's bots.
    DropRankingCache();
    // A renewal into a league of another size needs new rows: the panel is ranked again.
    if (PanelTournament* p = panel.Get()) p->InitRanking();
    // When the home is not showing, only the flag is kept, and OnHomeOpen queues the intro at the
    // next visit.
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (home && home->IsShow())
        if (nUI::GUIManager* gui = nUI::GUIManager::Instance()) gui->PushPanelToQueue(GetIntro(), INTRO_PRIORITY);
}

void TournamentManager::AddTournamentIntroToQueue(bool isAdd) {
    isShowIntro = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (isAdd) {
        PreInitPanelTournament();
        if (gui) gui->PushPanelToQueue(GetIntro(), INTRO_PRIORITY);
    } else if (PopupTournamentIntro* live = intro.Get(); live && gui) {
        gui->RemoveFromQueue(live);
    }
}

void TournamentManager::OnHidePanel(const ev::EventHidePanel& e) {
    // Needed because an empty `panel` or `intro` also gives nullptr, and a null `lastPanel` would
    // then match it.
    if (!e.lastPanel) return;
    // The player may have claimed or renewed inside the panel, so the icon is refreshed when it
    // closes. Closing the intro clears the flag, which keeps it from being queued at the next home
    // visit.
    if (e.lastPanel == panel.Get())
        CheckHomeIcon();
    else if (e.lastPanel == intro.Get())
        AddTournamentIntroToQueue(false);
}

// --- points ----------------------------------------------------------------------------------

void TournamentManager::OnWinGame(const ev::EventWinGame&) {
    TournamentConfig* config = Config();
    if (!config || !config->IsUnlock()) return;
    ::GameManager::isBackToHome = true;
    // Wins after the end earn no points and leave the streak as it is, but the return to the home
    // screen requested above still applies.
    if (config->TimeLeft() <= 0.0f) return;
    engine::PlayerPrefs::WriteBatch batch;
    // The win counts toward its own multiplier: a saved streak of 2 is looked up as 3. If that
    // entry gives 4 points and 6 are pending, 10 are saved. They stay out of the ranking until the
    // home icon moves them over.
    const int streak = PersistentData::TournamentStreak().Value() + 1;
    int idx = 0;
    const int points = config->GetStreakMultiply(streak, idx).multiply;
    PersistentData::TournamentStreak().SetValue(streak);
    PersistentData::TournamentPointToAdd().SetValue(PersistentData::TournamentPointToAdd().Value() + points);
    batch.Commit();
}

void TournamentManager::OnLoseGame(const ev::EventLoseGame&) {
    // Only the streak is lost; points still pending from earlier wins are kept.
    PersistentData::TournamentStreak().SetValue(0);
}

// --- claims ----------------------------------------------------------------------------------

void TournamentManager::PayMilestones(int idxEnd, std::function<void()> onClosed) {
    TournamentConfig* config = Config();
    const int paid = PersistentData::TournamentProgressMilestone().Value();
    std::vector<nGame::nConfig::RewardDefinition> rewards;
    if (config)
        for (int i = std::max(paid, 0); i < idxEnd && i < static_cast<int>(config->progressRewards.size()); ++i)
            rewards.push_back(config->progressRewards[i].Reward());
    // With nothing to pay, the callback still runs, so a caller waiting for the popup to close can
    // go on.
    if (rewards.empty()) {
        if (onClosed) onClosed();
        return;
    }
    nUI::PopupManager::ShowPopupReward(-1, rewards, "tournament_Progress", std::move(onClosed),
                                       [idxEnd] { PersistentData::TournamentProgressMilestone().SetValue(idxEnd); });
    // `paid` was read before the popup could change the saved count, so the name carries the first
    // segment of this claim: paying segments 1 and 2 reports "milestone_1".
    Analytics::AppEventTracker::ClaimEventReward(EventsTrack::EVENT_NAME::bowling_rumble,
                                                 "milestone_" + std::to_string(paid),
                                                 PersistentData::TournamentPoint().Value());
}

bool TournamentManager::ClaimRankReward(std::function<void()> onClosed) {
    TournamentConfig* config = Config();
    if (!config || PersistentData::TournamentCollectedRank().Value()) return false;
    // Once the end has passed, PlayerRank recomputes instead of using the hourly cache, so the
    // reward follows the final scores.
    const int rank = PlayerRank();
    const TournamentRanking* band = config->GetRankReward(rank);
    // A rank without a reward leaves the tournament uncollected; ContinueFinished is the way on
    // from there.
    if (!band) return false;
    nUI::PopupManager::ShowPopupReward(
        static_cast<int>(band->typeChest), band->Reward(), "tournament_end",
        [onClosed = std::move(onClosed)] {
            // Renewal waits for the popup to close and relies on the collected flag, which the
            // grant callback below sets. The caller's callback runs last, so it already sees the
            // new tournament if one started.
            if (TournamentConfig* c = Config()) c->TryRenewEvent();
            if (onClosed) onClosed();
        },
        [] { PersistentData::TournamentCollectedRank().SetValue(true); });
    Analytics::AppEventTracker::ClaimEventReward(EventsTrack::EVENT_NAME::bowling_rumble,
                                                 "rank_" + std::to_string(rank),
                                                 PersistentData::TournamentPoint().Value());
    return true;
}

void TournamentManager::ContinueFinished() {
    // The flag must be set before the renewal, which refuses to start while the last tournament is
    // uncollected.
    PersistentData::TournamentCollectedRank().SetValue(true);
    if (TournamentConfig* config = Config()) config->TryRenewEvent();
}

// --- report ----------------------------------------------------------------------------------

std::string TournamentManager::ReportLine() const {
    TournamentConfig* config = Config();
    if (!config || !config->IsEnabled()) return "state=off";
    if (!config->IsUnlock()) return "state=locked";
    const bool collected = PersistentData::TournamentCollectedRank().Value();
    const float left = config->TimeLeft();
    // Time left decides first. With none left, a collected tournament is "idle" and an uncollected
    // one "finished".
    const char* state = left > 0.0f ? "running" : collected ? "idle" : "finished";
    // Read without saving anything, so printing never changes the run.
    int rank = 1;
    // Asks the config directly instead of PlayerRank, which leaves the cached ranking and its
    // timestamp untouched. Without saved bots the rank prints as 1.
    if (!PersistentData::TournamentBotsData().Value().empty()) config->GetBotsData(rank);
    std::ostringstream out;
    const auto end = config->EndTime();
    // The end prints as "none" when EndTime rejects it, which covers an unreadable date and one
    // more than a week ahead.
    out << "state=" << state << " end=" << (end ? PersistentData::TimeText(*end) : std::string("none"))
        << " points=" << PersistentData::TournamentPoint().Value()
        << " pending=" << PersistentData::TournamentPointToAdd().Value()
        << " streak=" << PersistentData::TournamentStreak().Value() << " rank=" << rank
        << " bots=" << PersistentData::TournamentBotsData().Value().size()
        << " milestone=" << PersistentData::TournamentProgressMilestone().Value()
        << " league=" << PersistentData::TournamentIdx().Value() << " claimed=" << (collected ? 1 : 0)
        << " free=" << (PersistentData::TournamentCollectedFree().Value() ? 1 : 0);
    return out.str();
}

}  // namespace KRV::Tournament
