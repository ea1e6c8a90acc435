#pragma once
// One lane of the boat race panel: a boat that sails up from its start towards the
// finish as its racer scores, the points label riding beside it, the racer's name
// plate, a wake while sailing and a gentle bob while idle. A lost race draws the
// lane in its lose form, lifted clear of the banner.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace KRV {

class BoatRaceShip : public engine::Component {
public:
    float shipStart = 0.08f;  // fractions of the lane height at 0 points and at the target
    float shipEnd = 0.86f;
    float namePos = 0.02f;
    engine::Ref<engine::RectTransform> ship;
    engine::Ref<engine::Label> txtPoint;
    engine::Ref<engine::Transform> txtPos;
    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::GameObject> shipVFX;
    engine::Ref<engine::RectTransform> shipRect;
    float MOVE_TIME = 3.0f;
    int cachePoint = 0;
    int cacheMax = 1;
    float height = 1240;
    bool isShowOnLose = false;

    engine::Transform* txtPointConainer() const;
    // The banner shows unless ads were removed.
    static bool IsHavingBanner();
    static float Offset();

    void SetData(const std::string& name, int point, int maxPoint);
    // Sails from the shown points to `point` (at once when they are the same).
    void PlayMove(int point);
    void OnMoveComplete(int point);
    void SetLose();
    engine::Vector2 GetShipByPoint(int point);
    void ChangeTxtParent(engine::Transform* parent);
    void UpdateTxtPoint();

protected:
    void OnDisable() override;

private:
    engine::Routine IEPlayMove(int point);
    engine::Routine ShipIdle();
    void StartIdle();
    void StopIdle();
    engine::RoutineHandle shipIdle;
    engine::RoutineHandle moving;
};

}  // namespace KRV
