/*
 * Ties a home icon's tap and the end of its countdown to callbacks that first check the icon is
 * still alive, so one firing late does nothing.
 */
#include "game/nGame/nMissionControl/MissionHomeIcon.h"

#include "engine/Runtime.h"

namespace KRV::MissionScreens {

void MissionHomeIcon::Awake() {
    engine::Ref<MissionHomeIcon> self(this);
    if (lib::qvm::UIButton* b = button.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

std::function<void()> MissionHomeIcon::OnTimeEnd() const {
    engine::Ref<MissionHomeIcon> self(const_cast<MissionHomeIcon*>(this));
    return [self] {
        if (MissionHomeIcon* icon = self.Get()) icon->CheckVisible();
    };
}

void MissionHomeIcon::CheckVisible() {
    if (!IsFeatureActive()) {
        // Nothing may follow this: Refresh is for an active feature, and a destroyed icon needs no
        // countdown.
        engine::Destroy(GetGameObject());
        return;
    }
    GetGameObject()->SetActive(true);
    Refresh();
    StartTime();
}

}  // namespace KRV::MissionScreens
