#pragma once
// The turbo race around the home screen: on each home visit it offers a new race
// (the intro at priority 4), refreshes the home icon, and keeps the ranking; a won
// level during a race adds its bar count to the points waiting for the icon. It
// accepts the race (free lives, the race's start) and settles its result (the
// first-place chest or continue). It sits on the persistent manager root, so its
// flags survive the game scene's reload; its screens are made anew in each scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nTurboRace/TurboRaceBotData.h"
#include "lib/qvm/PanelUI.h"

namespace KRV::TurboRace {

class TurboRaceConfig;
class TurboRaceHomeIcon;

class TurboRaceManager : public engine::Component {
public:
    static TurboRaceManager* Instance() { return instance.Get(); }

    static constexpr int PRIORITY_INTRO = 4;
    static constexpr int AUTO_SHOW_EVERY = 5;
    static constexpr const char* PANEL_TEMPLATE = "Popups/PanelTurboRace";
    static constexpr const char* INTRO_TEMPLATE = "Popups/PopupTurboRaceIntro";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/TurboRaceHomeIcon";
    static constexpr const char* REPORT_NAME = "turbo_race";
    static constexpr const char* CLAIM_PLACEMENT = "treasure_hunt_end";

    int playerRank = 1;
    // The PlayingLevel at which the intro last showed.
    int lastAutoShowLevel = 0;
    // The intro is to be queued at the home screen.
    bool isOpenPopupInNextHome = false;
    // The ranking: the bots at their current scores, highest first.
    std::vector<TurboRaceBotData> bots;

    static TurboRaceConfig* Config();

    // Refreshes the ranking and returns the player's place.
    int PlayerRank();
    void UpdateRankingList();

    void ShowPanelTurboRace();
    void ShowPopupTurboRaceIntro();
    // The live screens, made on first use (nullptr without a game scene).
    lib::qvm::PanelUI* GetPanel();
    lib::qvm::PanelUI* GetIntro();
    TurboRaceHomeIcon* GetHomeIcon();
    lib::qvm::PanelUI* FindPanel() const { return panel.Get(); }
    lib::qvm::PanelUI* FindIntro() const { return intro.Get(); }

    void CheckTurboRace();
    void CheckHomeIcon();
    void AddTurboRaceIntroToQueue(bool isAdd);

    // The intro's accept: the offer taken, the race started now and its free lives granted, in one write.
    void AcceptRace();
    // First place's chest: the reward popup grants it and marks the result settled in the same write.
    // Nothing when the result is settled already. onClosed runs when the reward popup closes.
    void ClaimRankReward(std::function<void()> onClosed);
    // Settles the result without a reward; analytics only when this settles it.
    void ContinueRace();

    // The autoplay's line: "k=v ..." of the race's state.
    std::string ReportLine();

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnPanelHide(const nGame::nGameEvent::EventHidePanel& e);

    // Registers the race's screen templates (once).
    static void RegisterTemplates();
    // Makes the root's manager (once per run).
    static TurboRaceManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<lib::qvm::PanelUI> panel;
    engine::Ref<lib::qvm::PanelUI> intro;
    engine::Ref<TurboRaceHomeIcon> homeIcon;
    static inline engine::Ref<TurboRaceManager> instance;
};

}  // namespace KRV::TurboRace
