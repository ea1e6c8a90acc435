#pragma once
// The battle pass's home icon: the season countdown, the progress bar towards the next milestone, a badge with the
// claimable count (or "!" for a fresh season whose panel is not about to open), the lock below the unlock level,
// and the fly-in of the points won since the last home visit.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV::BattlePass {

class BattlePassConfigDatabase;
class BattlePassManager;

class BattlePassHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::GameObject> claimGO;
    engine::Ref<engine::GameObject> notificationGO;
    engine::Ref<engine::Label> txtRewardCount;
    engine::Ref<engine::GameObject> goBattlePassLock;
    std::vector<engine::Ref<engine::Image>> interactGO;
    bool interactable = true;

    float TimeLeft() const override;
    static BattlePassConfigDatabase* DataHandler();
    static BattlePassManager* Manager();

    // Visibility, lock, badge, countdown and the pending points.
    void CheckBattlePass();
    void CheckBattlePassNotice();
    void RefreshProgressBar(bool isAnim);
    bool IsNewBattlePass() const;
    void OnClickScrewPass();
};

}  // namespace KRV::BattlePass
