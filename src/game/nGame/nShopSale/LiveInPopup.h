#pragma once
// The lives widget inside a popup: the count and the time to the next life
// ("FULL" when the lives are full), or the infinity badge with the time left
// while lives are unlimited. Refreshed once a second of real time while shown.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace KRV::Sale {

class LiveInPopup : public engine::Component {
public:
    engine::Ref<engine::Label> textLives, textLiveDetail;
    engine::Ref<engine::GameObject> infinityLive;

    // One refresh, as the routine does every second.
    void UpdateLives();

protected:
    void OnEnable() override;

private:
    engine::Routine Tick();
    engine::RoutineHandle ticking;
};

}  // namespace KRV::Sale
