#pragma once
// The endless sale: the week's chain of packs on a road, six at a time and one
// spare. Only the first pack can be taken; free packs grant at once, paid ones
// through the store. Taking one slides the road along (the shift routine),
// during which input is blocked so only one pack is taken at a time.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShopSale/UIEndlessSaleItem.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Sale {

class PopupEndlessSale : public lib::qvm::PopupUI<PopupEndlessSale> {
public:
    static constexpr int PACK_SHOW = 6;
    static constexpr const char* ROAD_CLIP = "road";  // looping while the road moves
    static constexpr const char* ROAD_ONCE_CLIP = "road_once";

    engine::Ref<engine::Label> txtTime;
    std::vector<engine::Ref<UIEndlessSaleItem>> sales;  // six slots and the spare
    engine::Ref<engine::GameObject> lockBreak;
    engine::Ref<engine::Animation> roadAnim;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Each item's place on the road, recorded at the first show of the run.
    static inline std::vector<engine::Vector2> positions;

    void SShow() override;
    void HHide() override;
    void Refresh();
    void ShiftPacks();
    bool IsShifting() const { return static_cast<bool>(shiftRoutine); }

private:
    void SetInput(bool on);
    void StopRoad();
    engine::Routine Countdown();
    engine::Routine Shift();
    engine::RoutineHandle countdownRoutine, shiftRoutine;
};

}  // namespace KRV::Sale
