/*
 * Feeds the home icon from the mission pursuit data handler, looked up anew on each call, and
 * opens the popup through the manager on a tap.
 */
#include "game/nGame/nMissionPursuit/MissionPursuitHomeIcon.h"

#include "game/nGame/nMissionControl/MissionScreens.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"

namespace KRV::MissionPursuit {

float MissionPursuitHomeIcon::TimeLeft() const {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    // With no handler the time left reads as -1, below any real countdown.
    return data ? data->TimeLeft() : -1;
}

bool MissionPursuitHomeIcon::IsFeatureActive() const {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    return data && data->IsActive();
}

void MissionPursuitHomeIcon::Refresh() {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    if (!data) return;
    // Both values are computed afresh, so the badge follows claims and opened chests at the next
    // Refresh.
    MissionScreens::ShowBadge(noti.Get(), notiTxt.Get(), !data->GetColletableChest().empty(),
                              data->CountCompletableMission());
}

void MissionPursuitHomeIcon::OnClick() {
    if (MissionPursuitManager* manager = MissionPursuitManager::Instance()) manager->ShowPopupMissionPursuit();
}

}  // namespace KRV::MissionPursuit
