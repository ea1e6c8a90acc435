#pragma once
// The daily reward's icon in the home screen's left column: a badge with the
// gifts left to take now, a marker while one is ready, and the countdown to
// the free gift once the day's ad gifts are all taken (its strip hides when
// there is nothing to count). It removes itself once
// the feature is locked (for good, after a purchase).
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV::DailyReward {

class DailyRewardHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    static constexpr const char* TEMPLATE = "HomeIcons/DailyRewardHomeIcon";

    engine::Ref<engine::Label> txtTimeReward;
    engine::Ref<engine::GameObject> goTimeReward;  // the countdown's strip, shown only while it counts
    engine::Ref<engine::GameObject> goFreeReward;
    engine::Ref<engine::Label> txtRewardRemained;
    engine::Ref<engine::GameObject> goRewardRemained;

    void Refresh();
    void StartTime() override;
    void OnClickDailyReward();

    static void RegisterTemplate();

private:
    engine::Routine IEUpdateTimeDailyReward();
    engine::RoutineHandle routine;
};

}  // namespace KRV::DailyReward
