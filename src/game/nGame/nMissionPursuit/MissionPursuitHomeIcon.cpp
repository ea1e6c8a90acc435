#include "game/nGame/nMissionPursuit/MissionPursuitHomeIcon.h"

#include "engine/Runtime.h"
#include "game/nGame/nMissionControl/MissionScreens.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"

namespace KRV::MissionPursuit {

void MissionPursuitHomeIcon::Awake() {
    engine::Ref<MissionPursuitHomeIcon> self(this);
    if (lib::qvm::UIButton* b = button.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

float MissionPursuitHomeIcon::TimeLeft() const {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    return data ? data->TimeLeft() : -1;
}

std::function<void()> MissionPursuitHomeIcon::OnTimeEnd() const {
    engine::Ref<MissionPursuitHomeIcon> self(const_cast<MissionPursuitHomeIcon*>(this));
    return [self] {
        if (MissionPursuitHomeIcon* icon = self.Get()) icon->CheckVisible();
    };
}

void MissionPursuitHomeIcon::CheckVisible() {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    if (!data || !data->IsActive()) {
        engine::Destroy(GetGameObject());
        return;
    }
    GetGameObject()->SetActive(true);
    MissionScreens::ShowBadge(noti.Get(), notiTxt.Get(), !data->GetColletableChest().empty(),
                              data->CountCompletableMission());
    StartTime();
}

void MissionPursuitHomeIcon::OnClick() {
    if (MissionPursuitManager* manager = MissionPursuitManager::Instance()) manager->ShowPopupMissionPursuit();
}

}  // namespace KRV::MissionPursuit
