#include "game/nGame/nMissionControl/MissionControlHomeIcon.h"

#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionScreens.h"

namespace KRV::MissionControl {

void MissionControlHomeIcon::Awake() {
    engine::Ref<MissionControlHomeIcon> self(this);
    if (lib::qvm::UIButton* b = button.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

float MissionControlHomeIcon::TimeLeft() const {
    MissionControlDataHandler* data = MissionControlManager::DataHandler();
    return data ? data->TimeLeft() : -1;
}

std::function<void()> MissionControlHomeIcon::OnTimeEnd() const {
    engine::Ref<MissionControlHomeIcon> self(const_cast<MissionControlHomeIcon*>(this));
    return [self] {
        if (MissionControlHomeIcon* icon = self.Get()) icon->CheckVisible();
    };
}

void MissionControlHomeIcon::CheckVisible() {
    MissionControlDataHandler* data = MissionControlManager::DataHandler();
    if (!data || !data->IsActive()) {
        engine::Destroy(GetGameObject());
        return;
    }
    GetGameObject()->SetActive(true);
    MissionScreens::ShowBadge(noti.Get(), notiTxt.Get(), data->IsGrandChestCollectable(),
                              data->CountCompletableMission());
    if (const MissionControlChest* chest = data->GetCurrentChest(); chest && icon) icon->sprite = chest->pointIcon;
    StartTime();
}

void MissionControlHomeIcon::OnClick() {
    if (MissionControlManager* manager = MissionControlManager::Instance()) manager->ShowPopupMissionControl();
}

}  // namespace KRV::MissionControl
