#pragma once
// The short wait while the race's crew is found; the race panel follows it.
#include "engine/Routine.h"
#include "lib/qvm/PopupUI.h"

namespace KRV {

class PopupBoatRaceFindPlayer : public lib::qvm::PopupUI<PopupBoatRaceFindPlayer> {
public:
    static constexpr float WAIT = 3.0f;

    void SShow() override;

private:
    engine::Routine WaitAndShowRace();
};

}  // namespace KRV
