#pragma once
// The turbo race's home icon: the race's countdown, "Ready" or "Finished", a notice
// dot while a result waits, and the player's place. Its refresh moves the points won
// in levels into the ranking and flies them in.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV::TurboRace {

class TurboRaceHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    static constexpr const char* BUTTON = "BtnTurboRace";

    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Label> txtRank;

    float TimeLeft() const override;
    std::function<void()> OnTimeEnd() const override;
    void OnChangeLanguage() override;
    void OnClick();
    void CheckVisible();
    void OnCollectPoint();

private:
    void SetIdleText();
};

}  // namespace KRV::TurboRace
