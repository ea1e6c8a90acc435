#pragma once
// Mission control around the game: it hears mission progress (passed to the handler while a period runs), the
// period's start, its handler's announcements and home openings (a new period is started there, and the
// announcements gathered during a level go to the progress banner). It sits on the persistent manager root made
// at boot, so its queue and intro flag survive the scene reload after every level, not a restart. Claims go
// through it: a mission's claim and the chest it fills are written together, and the grand chest is booked in
// the reward popup's claim, in the batch that grants it.
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionConfig.h"
#include "game/nUI/nTween/TweenMissionNotification.h"

namespace KRV::MissionControl {

class MissionControlDataHandler;
class MissionControlHomeIcon;
class PopupMissionControl;
class PopupMissionControlIntro;

class MissionControlManager : public engine::Component {
public:
    static constexpr const char* POPUP_TEMPLATE = "Popups/PopupMissionControl";
    static constexpr const char* INTRO_TEMPLATE = "Popups/PopupMissionControlIntro";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/MissionControlHomeIcon";
    static constexpr const char* FLY_TEMPLATE = "Missions/FlyPoint";
    // The intro comes after every other popup queued at home.
    static constexpr int INTRO_PRIORITY = -1;

    static MissionControlManager* Instance() { return instance.Get(); }
    static MissionControlManager* Create(engine::GameObject* root);
    static MissionControlDataHandler* DataHandler();
    // The popups', rows' and icon's templates, registered once.
    static void RegisterTemplates();

    // Set by a period start, cleared when the intro hides; not saved.
    bool isShowIntroInNextHome = false;
    std::deque<nUI::nTween::MissionNotificationData> notifications;

    // A row's claim: the mission and the chest it fills, in one write. False when the handler refuses it.
    bool ClaimMission(int stageIdx, int missionIdx);
    // The grand chest's reward popup; booked when the player claims it. False when there is nothing to claim
    // (or its popup is already open).
    bool ClaimGrandChest();

    void ShowPopupMissionControl();
    void ClosePopupMissionControl();
    // The claimed mission's mark flies from `from` (world) to its chest.
    void PlayAnimCollect(int pointId, engine::Vector3 from);
    // The live screens, each made on first use (the icon only on the home screen).
    PopupMissionControl* GetPopupMissionControl();
    PopupMissionControlIntro* GetPopupMissionControlIntro();
    MissionControlHomeIcon* GetHomeIcon();
    void CheckHomeIcon();

    void OnHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnHidePanel(const nGame::nGameEvent::EventHidePanel& e);
    void OnMissionProgress(const nGame::nGameEvent::EventMissionProgress& e);
    void OnMissionControlReset(const nGame::nGameEvent::EventMissionControlReset& e);
    void OnMissionControlNoti(const nGame::nGameEvent::EventMissionControlNoti& e);
    // Hands every queued announcement to the progress banner.
    void PassNotifications();

    // "end=... counters=5:3,7:1 claimed=n chests=0,1 grand=0|1": the state the bots print.
    static std::string ReportLine();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void QueueIntro();
    bool grandPending = false;
    engine::Ref<MissionControlHomeIcon> cacheHomeIcon;
    static inline engine::Ref<MissionControlManager> instance;
};

// The banner entry of an announcement: the type's icon and text with {0} = the goal.
nUI::nTween::MissionNotificationData MakeMissionNotification(const MissionConfig* config, int require);
// The banner is on screen only while home shows.
bool IsHomeShowing();
void PassMissionNotifications(std::deque<nUI::nTween::MissionNotificationData>& queue);

}  // namespace KRV::MissionControl
