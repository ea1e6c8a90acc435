#pragma once
// The boat race's offer: the ladder's chests (those of won races open), the current
// race's chest and the period's countdown; Play starts the race.
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV {

class PopupBoatRaceIntro : public lib::qvm::PopupUI<PopupBoatRaceIntro> {
public:
    engine::Ref<engine::Image> imageChestMain;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::GameObject> chestsParent;  // one ChestUI per race of the ladder, made on show
    std::vector<engine::Ref<engine::GameObject>> chests;
    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::GameObject> btnPlay;
    engine::Ref<engine::RectTransform> fxChest;
    float barWidth = 642;

    void SShow() override;
    void HHide() override;
    void OnClick();

private:
    void BuildChests();
    engine::RoutineHandle countDown;
};

}  // namespace KRV
