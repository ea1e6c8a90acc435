/*
 * Ties the race's rules to the game: it listens for home visits, wins and closing panels, creates
 * the race's screens when first needed, and saves the steps of accepting and settling. A won level
 * adds pending points; the next home visit has the icon move them into the score and may queue the
 * intro. Accepting starts the race through TurboRaceConfig, and claiming or continuing settles it,
 * which lets a later date offer another. One live instance owns the listeners and hooks, so they
 * are set in Awake and removed in OnDestroy by that instance alone.
 */
#include "game/nGame/nTurboRace/TurboRaceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/DateTime.h"
#include "game/etc/EventDays.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTurboRace/PanelTurboRace.h"
#include "game/nGame/nTurboRace/PopupTurboRaceIntro.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceHomeIcon.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/UILoseEvent.h"

namespace KRV::TurboRace {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using EventsTrack = Analytics::AppEventTracker::EventsTrack;

TurboRaceManager* TurboRaceManager::Create(engine::GameObject* root) {
    if (TurboRaceManager* live = Instance()) return live;
    return root->AddComponent<TurboRaceManager>();
}

// Null while there is no UserDataManager, so callers check the result before use.
TurboRaceConfig* TurboRaceManager::Config() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->TurboRace() : nullptr;
}

void TurboRaceManager::Awake() {
    // A second component removes itself before it registers anything, so events are not handled
    // twice.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    RegisterTemplates();
    ev::EventDispatcher::AddListener(this, &TurboRaceManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &TurboRaceManager::OnWinGame);
    ev::EventDispatcher::AddListener(this, &TurboRaceManager::OnPanelHide);
    // A loss costs the race nothing but the level's bars; the lose popup says so while it runs.
    etc::EventReport::Set(REPORT_NAME, [] {
        TurboRaceManager* self = Instance();
        return self ? self->ReportLine() : std::string{};
    });
    // The hook looks up the config on each call and captures nothing, so it holds no pointer to
    // this manager.
    nUI::nIngame::UILoseEvent::tests.turboRaceTimeLeft = [] {
        TurboRaceConfig* config = Config();
        return config && config->IsOpenable() && config->TimeLeft() > 0.0f;
    };
}

void TurboRaceManager::OnDestroy() {
    // A duplicate destroyed by Awake also arrives here; without this check it would clear the live
    // manager's hooks.
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &TurboRaceManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &TurboRaceManager::OnWinGame);
    ev::EventDispatcher::RemoveListener(this, &TurboRaceManager::OnPanelHide);
    nUI::nIngame::UILoseEvent::tests.turboRaceTimeLeft = {};
    etc::EventReport::Clear(REPORT_NAME);
}

// --- ranking -------------------------------------------------------------------------------

void TurboRaceManager::UpdateRankingList() {
    TurboRaceConfig* config = Config();
    if (!config) return;
    int rank = 1;
    // Besides reading, this advances the bots to the present and saves them, so the list and the
    // rank come from the same moment.
    bots = config->GetBotsData(rank);
    // The stable sort leaves bots with equal scores in saved order, so rows don't swap between
    // refreshes. The rank was counted separately: with 50 points against bots at 80, 50 and 20,
    // the player is second.
    std::stable_sort(bots.begin(), bots.end(),
                     [](const TurboRaceBotData& a, const TurboRaceBotData& b) { return a.maxPoint > b.maxPoint; });
    playerRank = rank;
}

// Refreshes first, so the answer fits the present scores and bots is sorted anew as a side effect.
int TurboRaceManager::PlayerRank() {
    UpdateRankingList();
    return playerRank;
}

// --- screens -------------------------------------------------------------------------------

lib::qvm::PanelUI* TurboRaceManager::GetPanel() {
    if (lib::qvm::PanelUI* live = panel.Get()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return nullptr;
    // The cast fails when the template carries another kind of panel; nothing is remembered then,
    // and the next call tries again.
    auto* created = dynamic_cast<PanelTurboRace*>(gui->Create(PANEL_TEMPLATE, true));
    if (!created) return nullptr;
    panel = created;
    // Runs once for each created panel, since later calls return the live one above.
    created->InitRanking();
    if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(created);
    return created;
}

lib::qvm::PanelUI* TurboRaceManager::GetIntro() {
    if (lib::qvm::PanelUI* live = intro.Get()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return nullptr;
    intro = gui->Create(INTRO_TEMPLATE, true);
    return intro.Get();
}

// The icon belongs to the home panel, so there is none before that panel exists. A Ref emptied by
// its destruction leads to a new icon here.
TurboRaceHomeIcon* TurboRaceManager::GetHomeIcon() {
    if (TurboRaceHomeIcon* live = homeIcon.Get()) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(ICON_TEMPLATE, true, -1);
    homeIcon = go ? go->GetComponent<TurboRaceHomeIcon>() : nullptr;
    return homeIcon.Get();
}

void TurboRaceManager::ShowPanelTurboRace() {
    if (lib::qvm::PanelUI* p = GetPanel()) p->SShow();
}

void TurboRaceManager::ShowPopupTurboRaceIntro() {
    if (lib::qvm::PanelUI* p = GetIntro()) p->SShow();
}

// --- home visit ----------------------------------------------------------------------------

void TurboRaceManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    TurboRaceConfig* config = Config();
    // Uses the icon that exists and doesn't call GetHomeIcon, which would build one just to hide
    // it.
    if (!config || !config->IsOpenable()) {
        // Settled today, or off its days: the icon goes until the race may show again.
        if (TurboRaceHomeIcon* icon = homeIcon.Get()) icon->CheckVisible();
        return;
    }
    // The order matters: CheckTurboRace may raise isOpenPopupInNextHome, which the last call reads
    // to queue the intro.
    CheckTurboRace();
    CheckHomeIcon();
    AddTurboRaceIntroToQueue(isOpenPopupInNextHome);
}

void TurboRaceManager::CheckTurboRace() {
    TurboRaceConfig* config = Config();
    if (!config || !config->TryRenewEvent()) return;
    // Spaces the automatic offers by levels: an intro last shown at level 30 is not raised again
    // before level 30 + AUTO_SHOW_EVERY.
    if (PersistentData::PlayingLevel().Value() < lastAutoShowLevel + AUTO_SHOW_EVERY) return;
    // Reopens the offer; while this flag is true the intro refuses to show and AcceptRace does
    // nothing.
    PersistentData::TurboRaceCollectedFree().SetValue(false);
    isOpenPopupInNextHome = true;
}

void TurboRaceManager::CheckHomeIcon() {
    if (TurboRaceHomeIcon* icon = GetHomeIcon()) icon->CheckVisible();
}

void TurboRaceManager::AddTurboRaceIntroToQueue(bool isAdd) {
    // The flag stays up until the intro closes, so an intro that was queued but not shown is
    // queued again on the next home visit.
    isOpenPopupInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        // Removing looks at the existing intro alone, while adding may create it.
        if (lib::qvm::PanelUI* p = GetIntro()) gui->PushPanelToQueue(p, PRIORITY_INTRO);
    } else if (lib::qvm::PanelUI* p = intro.Get()) {
        gui->RemoveFromQueue(p);
    }
}

void TurboRaceManager::OnPanelHide(const ev::EventHidePanel& e) {
    // An intro or panel not yet created also reads as null, so without this check a null lastPanel
    // would match both comparisons.
    if (!e.lastPanel) return;
    if (e.lastPanel == intro.Get()) AddTurboRaceIntroToQueue(false);
    // The panel may have settled the race, which changes the icon's text, dot or visibility.
    if (e.lastPanel == panel.Get()) CheckHomeIcon();
}

void TurboRaceManager::OnWinGame(const ev::EventWinGame& e) {
    TurboRaceConfig* config = Config();
    if (!config || !config->IsEnabled()) return;
    // The bars go to the pending count, and TurboRaceHomeIcon::CheckVisible adds them to the score
    // at home. A win after the time is up adds nothing.
    if (config->TimeLeft() > 0.0f) {
        GameManager::isBackToHome = true;
        PersistentData::TurboRacePointToAdd().SetValue(PersistentData::TurboRacePointToAdd().Value() + e.barCount);
    } else if (TurboRaceConfig::LevelUnlock() == PersistentData::PlayingLevel().Value() + 1) {
        GameManager::isBackToHome = true;  // the race just unlocked waits at home
    }
}

// --- accept and settle ---------------------------------------------------------------------

void TurboRaceManager::AcceptRace() {
    TurboRaceConfig* config = Config();
    if (!config || PersistentData::TurboRaceCollectedFree().Value()) return;
    // Lives, the taken offer and the new race land together: a kill between them neither
    // starts a race without its lives nor grants the lives twice.
    engine::PlayerPrefs::WriteBatch batch;
    // Set before the grant and tested on entry, so a repeated call pays nothing.
    PersistentData::TurboRaceCollectedFree().SetValue(true);
    // RenewEvent opens a batch of its own, which joins this one.
    config->RenewEvent();
    // The amount is the race length, so the free lives last as long as the race.
    PersistentData::CollectRewards(
        std::vector<RewardDefinition>{{nGame::nConfig::TypeReward::heart_unlimited, TurboRaceConfig::EventTime()}}, "");
    batch.Commit();
}

// Pays RankRewards whatever the rank is, so the caller decides who may claim. The race is not
// settled here: the flag is set by the callback handed to the reward popup, and until then a
// second call passes the check.
void TurboRaceManager::ClaimRankReward(std::function<void()> onClosed) {
    TurboRaceConfig* config = Config();
    if (!config || PersistentData::TurboRaceCollectedRank().Value()) return;
    const int rank = PlayerRank();
    const int point = PersistentData::TurboRacePoint().Value();
    nUI::PopupManager::ShowPopupReward(static_cast<int>(nGame::nConfig::TypeChest::RED_PRENIUM), config->RankRewards(),
                                       CLAIM_PLACEMENT, std::move(onClosed),
                                       [] { PersistentData::TurboRaceCollectedRank().SetValue(true); });
    Analytics::AppEventTracker::ClaimEventReward(EventsTrack::EVENT_NAME::treasure_hunt, std::to_string(rank), point);
}

// Settles without a reward and reports the same event as a claim. The flag is set at once, so a
// repeated call reports nothing more.
void TurboRaceManager::ContinueRace() {
    if (PersistentData::TurboRaceCollectedRank().Value()) return;
    const int rank = PlayerRank();
    PersistentData::TurboRaceCollectedRank().SetValue(true);
    Analytics::AppEventTracker::ClaimEventReward(EventsTrack::EVENT_NAME::treasure_hunt, std::to_string(rank),
                                                 PersistentData::TurboRacePoint().Value());
}

// --- report --------------------------------------------------------------------------------

std::string TurboRaceManager::ReportLine() {
    // Builds one line of key=value pairs, such as "active=1 state=racing offered=0 points=40
    // pending=5 rank=2 league=0 left=600 settled=0".
    TurboRaceConfig* config = Config();
    if (!config || !config->IsEnabled()) return "active=0";
    const bool openable = config->IsOpenable();
    const float left = config->TimeLeft();
    const bool settled = PersistentData::TurboRaceCollectedRank().Value();
    // The first match wins: a race that may not show is hidden even with time left, and settled
    // matters only once the time is up.
    const char* state = !openable ? "hidden" : left > 0.0f ? "racing" : settled ? "ready" : "finished";
    std::string line = std::string("active=") + (openable ? "1" : "0") + " state=" + state;
    line += " offered=" + std::to_string(PersistentData::TurboRaceCollectedFree().Value() ? 0 : 1);
    line += " points=" + std::to_string(PersistentData::TurboRacePoint().Value());
    line += " pending=" + std::to_string(PersistentData::TurboRacePointToAdd().Value());
    // No race yet: nothing to rank against (reading the bots would draw a league).
    const bool raced = !PersistentData::TurboRaceBotsData().Value().empty();
    // PlayerRank advances and saves the bots, so a report during a race is not a pure read.
    line += " rank=" + std::to_string(raced ? PlayerRank() : 1);
    // Prints the saved number as it is, without the repair that LeagueIndex would make.
    line += " league=" + std::to_string(PersistentData::TurboRaceIdx().Value());
    // The -1 of an ended race prints as 0.
    line += " left=" + std::to_string(std::max(0, static_cast<int>(std::nearbyint(left))));
    line += " settled=" + std::to_string(settled ? 1 : 0);
    // Off the race days, or once today's race is settled: the day the next race can be offered.
    if (!openable || settled) {
        // The search starts tomorrow because a date holds at most one race. When no day is found,
        // the line simply has no next entry.
        const auto today = etc::EventDays::UtcDate(etc::DateTimeText::UtcNow());
        if (auto day = etc::EventDays::NextDay(today + std::chrono::days{1}, config->activeDays))
            line += " next=" + etc::DateTimeText::Format(etc::EventDays::Midnight(*day)).substr(0, 10);
    }
    return line;
}

}  // namespace KRV::TurboRace
