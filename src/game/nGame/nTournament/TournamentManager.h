#pragma once
// The weekly tournament around the home screen: renews it at home visits, queues
// its intro, adds the points of won levels, keeps the ranking the screens show
// and makes the panel, the intro and the home icon on first use in each scene.
// It sits on the persistent manager root made at boot, so the ranking cache and
// the intro flag survive the game scene's reload after every level.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nTournament/PanelTournament.h"
#include "game/nGame/nTournament/PopupTournamentIntro.h"
#include "game/nGame/nTournament/TournamentBotData.h"
#include "game/nGame/nTournament/TournamentHomeIcon.h"

namespace KRV::Tournament {

class TournamentConfig;

class TournamentManager : public engine::Component {
public:
    static constexpr const char* INTRO_TEMPLATE = "Popups/PopupTournamentIntro";
    static constexpr const char* PANEL_TEMPLATE = "Popups/PanelTournament";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/TournamentHomeIcon";
    static constexpr int INTRO_PRIORITY = 5;
    // The analytics name of the event.
    static constexpr const char* EVENT_NAME = "bowling_rumble";

    // The live manager, or nullptr.
    static TournamentManager* Instance() { return instance.Get(); }
    // The tournament's data handler, or nullptr before the saved game is loaded.
    static TournamentConfig* Config();

    std::string popupTournamentIntro = INTRO_TEMPLATE;
    std::string panelTournament = PANEL_TEMPLATE;
    std::string homeIcon = ICON_TEMPLATE;
    engine::Ref<TournamentHomeIcon> cacheHomeIcon;
    int playerRank = 1;
    // Wall-clock seconds at which the ranking was last computed.
    double lastUpdateTime = 0;
    bool isShowIntro = false;
    // The point total the milestone bar last showed.
    int lastShowPoint = 0;
    // The cached ranking, highest score first; meaningful while hasRanking.
    std::vector<TournamentBotData> bots;
    bool hasRanking = false;

    // Refreshes the ranking and returns the player's place.
    int PlayerRank();
    void UpdateTournamentRankingList();
    // The next read computes the ranking afresh.
    void DropRankingCache() { hasRanking = false; }

    void ShowPanelTournament();
    // The scene's panel, made (and ranked) when missing; nullptr without a screen registry.
    PanelTournament* PreInitPanelTournament();
    // The scene's intro, made when missing.
    PopupTournamentIntro* GetIntro();
    PanelTournament* FindPanel() const { return panel.Get(); }
    PopupTournamentIntro* FindIntro() const { return intro.Get(); }
    // The scene's home icon, made on the home's left side when missing.
    TournamentHomeIcon* GetHomeIcon();

    void AddTournamentIntroToQueue(bool isAdd);
    void CheckTournament();
    void CheckHomeIcon();

    // The milestone segments the saved count has not paid up to `idxEnd`, granted with
    // the count in one write; the popup shows them. Nothing when none are due.
    void PayMilestones(int idxEnd, std::function<void()> onClosed);
    // The rank reward of the finished tournament, booked as collected with the grant.
    // False when it was collected already or the rank earns nothing.
    bool ClaimRankReward(std::function<void()> onClosed);
    // Dismisses a finished tournament without a reward and tries the next one.
    void ContinueFinished();

    void OnHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnTournamentReset(const nGame::nGameEvent::EventTournamentReset& e);
    void OnWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnLoseGame(const nGame::nGameEvent::EventLoseGame& e);
    void OnHidePanel(const nGame::nGameEvent::EventHidePanel& e);

    // The state the bots and logs print: state, end, points, rank, milestone, league ...
    std::string ReportLine() const;

    // Makes the root's manager (once per run).
    static TournamentManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<PanelTournament> panel;
    engine::Ref<PopupTournamentIntro> intro;
    static inline engine::Ref<TournamentManager> instance;
};

}  // namespace KRV::Tournament
