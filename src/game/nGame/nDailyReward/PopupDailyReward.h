#pragma once
// The daily reward's popup: the hourly free gift with its countdown cover, and
// the day's four ad gifts in a row, each taken after a rewarded video, one
// after another. Only the next slot's button is live; taken slots show a
// check, the next one a highlight, and the bar under them fills by thirds.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::DailyReward {

class PopupDailyReward : public lib::qvm::PopupUI<PopupDailyReward> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupDailyReward";
    static constexpr float FILL_TIME = 0.3f;

    engine::Ref<engine::GameObject> goFreeCoin, btnCountdown;
    std::vector<engine::Ref<engine::GameObject>> arBtnFreeAds, arRewardLock, arRewardCurrent, arRewardDone;
    engine::Ref<engine::Image> fillProgress;
    engine::Ref<engine::Label> txtCountdown;
    bool isFreeCoinReady = true;

    void SShow() override;
    void CheckCountdown(bool isReady);
    void SetRewardStatus();
    void OnClickAdsFreeCoin();
    void OnClickGetReward(int id);
    // Marks every slot from the saved count (the building step; also after a day's reset).
    void BuildSlots();

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    engine::Routine CoFreeCoinCountdown();
    void RestartCountdown();
    void Paid(int id);
    engine::RoutineHandle countdown;
    bool built = false;
};

}  // namespace KRV::DailyReward
