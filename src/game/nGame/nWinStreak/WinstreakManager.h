#pragma once
// The win streak on the screens: counts wins and losses into the handler, queues the milestone popup at home
// (priority 3) once a day and after the first counted win, keeps the home icon, claims a milestone's chest, and
// hands out the chests an ended period left. It sits on the persistent manager root, so the streaks the popup
// last animated to and its "open at the next home visit" flag survive the game scene's reload after a level.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nWinStreak/WinStreakConfig.h"

namespace KRV::Winstreak {

class PopupWinStreak;
class WinStreakHomeIcon;

class WinstreakManager : public engine::Component {
public:
    static constexpr int POPUP_PRIORITY = 3;
    static constexpr const char* POPUP_TEMPLATE = "Popups/PopupWinStreak";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/WinStreakHomeIcon";
    static constexpr const char* PLACEMENT = "win_streak";

    static WinstreakManager* Instance() { return instance.Get(); }
    // Makes the root's manager (once per run).
    static WinstreakManager* Create(engine::GameObject* root);
    // The handler in force, or nullptr before the saved state is loaded.
    static WinStreakConfig* DataHandler();

    int prevWinStreak = 0;
    int prevMaxWinStreak = 0;
    bool isOpenPopupInNextHome = false;

    // The live popup, made (and its coin button hiding registered) on first use.
    PopupWinStreak* GetPopupWinStreak();
    // The live icon, made in the home's left column on first use.
    WinStreakHomeIcon* GetHomeIcon();

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPlayerWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnWinStreakReset(const nGame::nGameEvent::EventWinStreakReset& e);
    void OnLoseGame(const nGame::nGameEvent::EventLoseGame& e);
    void OnHidePanel(const nGame::nGameEvent::EventHidePanel& e);

    void AddWinstreakToQueue(bool isAdd);
    // The chests an ended period left, through the reward popup; booked as collected at the claim.
    void QuickCollectRewardEndEvent();
    void UpdateHomeIcon();
    void ShowPopupWinStreak();
    void HidePopupWinStreak();
    // A milestone's chest through the reward popup; its bit is set inside the grant. False when nothing is paid
    // (claimed already, or another grant is on screen).
    bool ClaimMilestone(const WinStreakConfig::Data& milestone);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<PopupWinStreak> popup;
    engine::Ref<WinStreakHomeIcon> cacheHomeIcon;
    static inline engine::Ref<WinstreakManager> instance;
};

}  // namespace KRV::Winstreak
