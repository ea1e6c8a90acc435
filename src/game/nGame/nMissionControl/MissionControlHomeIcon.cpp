/*
 * Feeds the home icon from the mission data handler, which is looked up anew on each call and may
 * be null. The countdown, the badge and the chest mark follow what the handler answers at that
 * moment, while a tap goes to the manager.
 */
#include "game/nGame/nMissionControl/MissionControlHomeIcon.h"

#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionScreens.h"

namespace KRV::MissionControl {

float MissionControlHomeIcon::TimeLeft() const {
    MissionControlDataHandler* data = MissionControlManager::DataHandler();
    // Without a handler the answer is -1, where the popups' own helper gives 0.
    return data ? data->TimeLeft() : -1;
}

bool MissionControlHomeIcon::IsFeatureActive() const {
    MissionControlDataHandler* data = MissionControlManager::DataHandler();
    return data && data->IsActive();
}

void MissionControlHomeIcon::Refresh() {
    MissionControlDataHandler* data = MissionControlManager::DataHandler();
    if (!data) return;
    MissionScreens::ShowBadge(noti.Get(), notiTxt.Get(), data->IsGrandChestCollectable(),
                              data->CountCompletableMission());
    // With no current chest the icon keeps the sprite it had.
    if (const MissionControlChest* chest = data->GetCurrentChest(); chest && icon) icon->sprite = chest->pointIcon;
}

void MissionControlHomeIcon::OnClick() {
    if (MissionControlManager* manager = MissionControlManager::Instance()) manager->ShowPopupMissionControl();
}

}  // namespace KRV::MissionControl
