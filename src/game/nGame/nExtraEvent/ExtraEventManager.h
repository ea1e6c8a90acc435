#pragma once
// The hub of three small features: the lucky wheel, the daily reward and the
// welcome-back gift. It counts won levels towards the next spin, sends the
// player home when a spin is ready, decides which of the three popups join the
// home popup queue at a home visit (welcome back 1, daily reward 2, wheel 7),
// and makes the popups and the two left-hand home icons on first use. It sits
// on the persistent manager root, so its flags outlive the game scene's
// reloads; the popups and icons are made anew in each scene.
//
// Welcome back is checked when the manager starts and again at every resume,
// against the last-active instant of the pause; the chosen gift stays saved
// until collected. The daily reward's own showing is decided once per run.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nExtraEvent/WellcomeBackConfig.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace lib::qvm {
class PanelUI;
}
namespace KRV::ExtraEvent::LuckyWheel {
class LuckyWheelConfig;
class LuckyWheelHomeIcon;
class PopupLuckyWheel;
}  // namespace KRV::ExtraEvent::LuckyWheel
namespace KRV::DailyReward {
class DailyRewardDataHandler;
class DailyRewardHomeIcon;
class PopupDailyReward;
}  // namespace KRV::DailyReward

namespace KRV::ExtraEvent {

namespace WellcomeBack {
class PopupWellcomeBack;
}

class ExtraEventManager : public engine::Component {
public:
    static ExtraEventManager* Instance() { return instance.Get(); }

    static constexpr int PRIORITY_WELLCOME_BACK = 1;
    static constexpr int PRIORITY_DAILY_REWARD = 2;
    static constexpr int PRIORITY_LUCKY_WHEEL = 7;

    // Templates of the popups and icons.
    std::string popupLuckyWheel = "Popups/PopupLuckyWheel";
    std::string luckyWheelHomeIcon = "HomeIcons/LuckyWheelHomeIcon";
    std::string popupDailyReward = "Popups/PopupDailyReward";
    std::string dailyRewardHomeIcon = "HomeIcons/DailyRewardHomeIcon";
    std::string popupWellcomeBack = "Popups/PopupWellcomeBack";

    bool isAutoShowLuckyWheel = false;
    bool isAutoShowDailyReward = false;
    // The gift tables (normal and card collection) and the chosen gift.
    std::vector<WellcomeBack::WellcomeBackConfig> configs, configsColection;
    std::optional<WellcomeBack::WellcomeBackGift> wellcomeBackconfig;
    bool isCheckWellcomBackInThisSession = false;
    bool isShowWellcomeBackInNextHome = false;

    static LuckyWheel::LuckyWheelConfig* LuckyWheelDataHandler();
    static DailyReward::DailyRewardDataHandler* DailyRewardDataHandler();
    const std::vector<WellcomeBack::WellcomeBackConfig>& Configs() const;
    const WellcomeBack::WellcomeBackConfig* TryGetConfig(int dayOffset) const;

    // Lazy getters: the live one, made when missing (null when the scene cannot hold it).
    LuckyWheel::LuckyWheelHomeIcon* LuckyWheelHomeIcon();
    DailyReward::DailyRewardHomeIcon* DailyRewardHomeIcon();
    LuckyWheel::PopupLuckyWheel* PopupLuckyWheel();
    DailyReward::PopupDailyReward* PopupDailyReward();
    WellcomeBack::PopupWellcomeBack* PopupWellcomeBack();

    // Picks the gift of the days since `lastActive` (a saved, uncollected one first), once
    // per check; a resume checks again.
    void CheckWellcomeBack(const std::optional<std::string>& lastActive);
    void CheckWellcomeBack();
    void CheckAutoShowDailyReward();
    // The days away of the last check.
    int DaysAway() const { return daysAway; }

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPlayerWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnIAPComplete(const nGame::nGameEvent::EventIAPComplete& e);
    void OnPanelHide(const nGame::nGameEvent::EventHidePanel& e);
    void OnOpenHomeLuckyWheel();
    void OnOpenHomeDailyReward();
    void OnOpenHomeWellcomeBack();
    void OnWinGameLuckyWheel();
    void OnPanelLuckyWheelHide();
    void OnPanelDailyRewardHide();
    void OnPanelWellcombackHide();

    void AddLuckyWheelToQueue(bool isAdd);
    void AddDailyRewardToQueue(bool isAdd);
    void AddWellcombackToQueue(bool isAdd);

    // The icons' clicks: the popup shows at once.
    void ShowPopupLuckyWheel();
    void ShowDailyReward();
    // Shows the welcome-back popup with the saved gift (or `gift`), for the shots and tests.
    void ShowWellcomeBack(const WellcomeBack::WellcomeBackGift& gift);
    // The gift was collected: nothing is pending any longer.
    void OnWellcomeBackClaimed();

    // Makes the root's manager (once per run).
    static ExtraEventManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void RefreshDailyRewardIcon();
    void CheckLuckyWheelIcon();
    lib::qvm::PanelUI* MakePopup(const std::string& name);
    // The live popup of type P, cached, or one made from its template.
    template <typename P>
    P* Lazy(engine::Ref<P>& cache, const std::string& name);
    void SetReportLines();

    bool subscribed = false;
    bool decidedDailyRewardThisRun = false;
    int daysAway = 0;
    engine::Ref<LuckyWheel::LuckyWheelHomeIcon> cacheLuckyWheelHomeIcon;
    engine::Ref<DailyReward::DailyRewardHomeIcon> cacheDailyRewardHomeIcon;
    engine::Ref<LuckyWheel::PopupLuckyWheel> cachePopupLuckyWheel;
    engine::Ref<DailyReward::PopupDailyReward> cachePopupDailyReward;
    engine::Ref<WellcomeBack::PopupWellcomeBack> cachePopupWellcomeBack;
    static inline engine::Ref<ExtraEventManager> instance;
};

}  // namespace KRV::ExtraEvent
