#pragma once
// The boat race's home icon: the period's countdown (or "Finished"), a notice dot
// while a race may start or a result waits, and the player's place.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV {

class BoatRaceHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    static constexpr const char* BUTTON = "BtnBoatRace";

    engine::Ref<engine::GameObject> notification;
    engine::Ref<engine::GameObject> rankGO;
    engine::Ref<engine::Label> txtRank;

    float TimeLeft() const override;
    std::function<void()> OnTimeEnd() const override;
    // Removed while the race is locked; otherwise its time, dot and place.
    void CheckVisible();
    void OnClick();
};

}  // namespace KRV
