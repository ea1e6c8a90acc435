#pragma once
// The boat race around the home screen and the levels: it offers a race (the intro at
// priority 4), starts it, counts won levels as points, resets them on a lost, retried
// or left level, queues the race panel when a race ended, and settles the result (the
// chest of a won race, or the lost race acknowledged). It sits on the persistent
// manager root, so its flags survive the game scene's reload; its screens are made
// anew in each scene.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "lib/qvm/PanelUI.h"

namespace KRV {

class BoatRaceDataHandler;
struct BoatRaceData;
class BoatRaceHomeIcon;

class BoatRaceManager : public engine::Component {
public:
    static BoatRaceManager* Instance() { return instance.Get(); }

    static constexpr int PRIORITY = 4;
    static constexpr const char* INTRO_TEMPLATE = "Popups/PopupBoatRaceIntro";
    static constexpr const char* FIND_PLAYER_TEMPLATE = "Popups/PopupBoatRaceFindPlayer";
    static constexpr const char* PANEL_TEMPLATE = "Popups/PanelBoatRace";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/BoatRaceHomeIcon";
    static constexpr const char* REPORT_NAME = "boat_race";
    static constexpr const char* PLACEMENT = "boat_race";

    // Show the race panel at the next home visit.
    bool isOpenPopupInNextHome = false;
    // The points last shown per lane of the panel, lane 0 the player.
    std::vector<int> cacheProgress;

    static BoatRaceDataHandler* DataHandler();
    static BoatRaceData* Data();

    // The live screens, made on first use (nullptr without a game scene).
    lib::qvm::PanelUI* PopupBoatRaceIntro();
    lib::qvm::PanelUI* PopupBoatRaceFindPlayer();
    lib::qvm::PanelUI* PanelBoatRace();
    BoatRaceHomeIcon* HomeIcon();
    lib::qvm::PanelUI* FindPanel() const { return panel.Get(); }
    lib::qvm::PanelUI* FindIntro() const { return intro.Get(); }

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPlayerWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnEndStage(const nGame::nGameEvent::EventBoatRaceEndStage& e);
    void OnPanelHide(const nGame::nGameEvent::EventHidePanel& e);
    void OnLoseGame(const nGame::nGameEvent::EventLoseGame& e);

    void AddBoatRaceToQueue(bool isAdd);
    void RefreshHomeIcon();
    void OnClickStartRace();
    void ShowPanelBoatRace();
    // The won race's chest: the reward popup grants it, and the acknowledgement, the ladder's
    // step and the mission progress are written in the same batch at the claim.
    void CollectRewards();
    void LoseStage();
    void AddPoint();

    std::string ReportLine();

    static void RegisterTemplates();
    static BoatRaceManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    lib::qvm::PanelUI* Make(engine::Ref<lib::qvm::PanelUI>& slot, const char* name, bool hideCoins);
    engine::Ref<lib::qvm::PanelUI> intro;
    engine::Ref<lib::qvm::PanelUI> findPlayer;
    engine::Ref<lib::qvm::PanelUI> panel;
    engine::Ref<BoatRaceHomeIcon> homeIcon;
    static inline engine::Ref<BoatRaceManager> instance;
};

}  // namespace KRV
