#pragma once
// The boat race panel: one lane per racer (the player's first), each boat sailing up
// from where it stood when the panel last showed to its racer's points, the leader
// marked, the race's chest, title and countdown; a won race offers its chest, a lost
// one its acknowledgement. Opened while a race may start, it shows the intro instead.
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "game/nGame/nBoatRace/BoatRaceShip.h"
#include "game/nUI/nToolTip/ChestToolTip.h"
#include "lib/qvm/PopupUI.h"

namespace KRV {

class PanelBoatRace : public lib::qvm::PopupUI<PanelBoatRace>, public engine::IPointerClickHandler {
public:
    static constexpr float SEA_MARGIN = 680;  // the canvas height the header and footer keep

    engine::Ref<engine::RectTransform> rectSea;
    engine::Ref<engine::RectTransform> rectTopContainer;
    engine::Ref<engine::RectTransform> rectForeground;
    engine::Ref<engine::Image> chest;
    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Label> txtTime;
    engine::Ref<engine::Label> txtDescription;
    std::vector<engine::Ref<BoatRaceShip>> shipList;
    std::vector<engine::Ref<engine::RectTransform>> lineList;
    engine::Ref<engine::RectTransform> topShip;
    engine::Ref<nUI::nToolTip::ChestToolTip> chestToolTip;
    engine::Ref<engine::GameObject> goWin;
    engine::Ref<engine::Image> winChest;
    engine::Ref<engine::GameObject> goLose;

    void SShow() override;
    void HHide() override;
    void Refresh();
    void SetupShips();
    void MoveShips();
    void OnClickWin();
    void OnClickLose();
    // The chest's button: what the race's chest holds (the collection's rewards while it runs).
    void ShowTooltip();
    // A tap anywhere in the panel that no button takes hides the tooltip.
    void OnPointerClick(engine::PointerEventData& e) override;

    // The popup canvas's size (the reference size without one).
    static engine::Vector2 CanvasSize();
    // Lane i's horizontal centre and separator i's position for n lanes across `width`.
    static float LaneX(float width, int lanes, int i) { return width / lanes * 0.5f + width / lanes * i; }
    static float LineX(float width, int lanes, int i) { return width / lanes + width / lanes * i; }
    // Writes the period's time left into `label` on the clock's steps; onEnd once it is over.
    static engine::Routine PeriodCountDown(engine::Ref<engine::Label> label, std::function<void()> onEnd);
    // The leading lane: strictly more points than every earlier one; the player's on ties.
    static int LeaderLane(const std::vector<int>& points);

protected:
    void Start() override;

private:
    engine::RoutineHandle countDown;
};

}  // namespace KRV
