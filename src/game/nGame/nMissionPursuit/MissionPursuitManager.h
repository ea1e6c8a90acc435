#pragma once
// Mission pursuit around the game: as mission control's manager on its own handler, and it also turns wins and
// losses into the first-time-win and win-streak counters, whether or not a period runs (a period start clears
// them). It sits on the persistent manager root made at boot. A chest is opened through it: marked opened in
// memory at once, its reward popup 100 ms later, and booked in that popup's claim with the grant, so closing a
// screen in between cannot lose it and a kill leaves it to open again.
#include <deque>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nTween/TweenMissionNotification.h"

namespace KRV::MissionPursuit {

class MissionPursuitDataHandler;
class MissionPursuitHomeIcon;
class PopupMissionPursuit;
class PopupMissionPursuitIntro;

class MissionPursuitManager : public engine::Component {
public:
    static constexpr double CHEST_POPUP_DELAY = 0.1;
    static constexpr const char* POPUP_TEMPLATE = "Popups/PopupMissionPursuit";
    static constexpr const char* INTRO_TEMPLATE = "Popups/PopupMissionPursuitIntro";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/MissionPursuitHomeIcon";
    // The intro comes after every other popup queued at home.
    static constexpr int INTRO_PRIORITY = -1;

    static MissionPursuitManager* Instance() { return instance.Get(); }
    static MissionPursuitManager* Create(engine::GameObject* root);
    static MissionPursuitDataHandler* DataHandler();
    // The popups', rows' and icon's templates, registered once.
    static void RegisterTemplates();

    bool isShowIntroInNextHome = false;
    std::deque<nUI::nTween::MissionNotificationData> notifications;

    // A row's claim, paying the points of its tracked position. False when the handler refuses it.
    bool ClaimMission(int stageIdx, int missionIdx);
    // Opens a claimable chest (its reward popup follows); false when there is nothing to open.
    bool OpenChest(int chestId);
    // Opened in memory or in the saved state.
    bool IsChestOpened(int chestId) const;

    void ShowPopupMissionPursuit();
    void ClosePopupMissionPursuit();
    // A claim's `point` points fly from `from` (world) to the bar; `stageIdx` is the claimed row's stage.
    void PlayAnimCollect(int point, engine::Vector3 from, int stageIdx);
    // The live screens, each made on first use (the icon only on the home screen).
    PopupMissionPursuit* GetPopupMissionPursuit();
    PopupMissionPursuitIntro* GetPopupMissionPursuitIntro();
    MissionPursuitHomeIcon* GetHomeIcon();
    void CheckHomeIcon();

    void OnHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnHidePanel(const nGame::nGameEvent::EventHidePanel& e);
    void OnMissionProgress(const nGame::nGameEvent::EventMissionProgress& e);
    void OnWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnLoseGame(const nGame::nGameEvent::EventLoseGame& e);
    void OnMissionPursuitReset(const nGame::nGameEvent::EventMissionPursuitReset& e);
    void OnMissionPursuitNoti(const nGame::nGameEvent::EventMissionPursuitNoti& e);
    void PassNotifications();

    // "end=... counters=5:3 points=p best=b chests=0,1": the state the bots print.
    static std::string ReportLine();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void QueueIntro();
    void ShowChestReward(int chestId);
    engine::Ref<MissionPursuitHomeIcon> cacheHomeIcon;
    std::set<int> pendingChests;
    static inline engine::Ref<MissionPursuitManager> instance;
};

}  // namespace KRV::MissionPursuit
