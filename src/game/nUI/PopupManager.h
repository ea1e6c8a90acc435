#pragma once
// The one place through which the game opens its own popups. The launcher is a
// scene component holding the template of each popup; a popup is made from its
// template on first use through the screen registry, and each popup type's own
// instance is the popup from then on. The show operations are static so the
// screens can call them from anywhere; with no launcher in the scene they open
// nothing. The board never calls them: it ends a level through GameLogic, whose
// EventLevelEnded the live launcher turns into the win or lose popup.
//
// An observer is told what opened, so tests can follow the popups.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nReward/PopupReward.h"

namespace lib::qvm {
class PanelUI;
}
namespace nRateSystem {
class RateGameController;
}
namespace nGame::nData {
class UserDataManager;
}
namespace nUI::nSetting {
class PopupSetting;
class PopupChangeLanguage;
}  // namespace nUI::nSetting

namespace nUI {

namespace nBooster {
class PopupRename;
class PopupLoading;
class PopupNewFeature;
class PopupBuyBooster;
class PopupUnlockBooster;
}  // namespace nBooster
namespace nTutorial {
class PanelTutorial;
}
namespace nSpecial {
class PopupPlaySpecialLevel;
class PopupQuitSpecialLevel;
class PopupWinSpecialLevel;
}  // namespace nSpecial

namespace nPopup {
class PopupWin;
class PopupLose;
class PopupOutLive;
class PopupLeave;
class PopupCheat;
}  // namespace nPopup

class PopupManager : public engine::Component {
public:
    // The live launcher of the game scene, or nullptr (a destroyed copy counts as none).
    static PopupManager* Instance() { return instance.Get(); }

    // One template per popup. The popups other screens bring are named here so
    // the scene can hold them all; those without a type in the game yet are
    // opened by their own screens.
    std::string popupSetting = "PopupSetting";
    std::string popupCheat = "Popups/PopupCheat";
    std::string popupReward = nReward::PopupReward::TEMPLATE;
    std::string popupRename = "Popups/PopupRename";
    std::string popupLoading = "Popups/PopupLoading";
    std::string rateGameController = "RateGameController";
    std::string popupChangeLanguage = "PopupChangeLanguage";
    std::string popupNewFeature = "Popups/PopupNewFeature";
    std::string popupBuyBooster = "Popups/PopupBuyBooster";
    std::string popupUnlockBooster = "Popups/PopupUnlockBooster";
    std::string popupWin = "Popups/PopupWin";
    std::string popupOutLive = "Popups/PopupOutLive";
    std::string popupLose = "Popups/PopupLose";
    std::string popupLeave = "Popups/PopupLeave";
    std::string panelTutorial = "Popups/PanelTutorial";
    std::string popupPlaySpecialLevel = "Popups/PopupPlaySpecialLevel";
    std::string popupQuitSpecialLevel = "Popups/PopupQuitSpecialLevel";
    std::string popupWinSpecialLevel = "Popups/PopupWinSpecialLevel";
    // The coins of a won special level.
    int specialLevelCoinReward = 30;
    // The saved game's data handlers.
    static nGame::nData::UserDataManager* DataManager();

    // Lazy getters: the popup's live instance, made from its template when there is none.
    nSetting::PopupSetting* PopupSetting();
    nPopup::PopupCheat* PopupCheat();
    nReward::PopupReward* PopupReward();
    nRateSystem::RateGameController* RateGameController();
    nSetting::PopupChangeLanguage* PopupChangeLanguage();
    nPopup::PopupWin* PopupWin();
    nPopup::PopupOutLive* PopupOutLive();
    nPopup::PopupLose* PopupLose();
    nPopup::PopupLeave* PopupLeave();
    nBooster::PopupRename* PopupRename();
    // Also the ad layer's loading screen before an interstitial.
    nBooster::PopupLoading* PopupLoading();
    nBooster::PopupNewFeature* PopupNewFeature();
    nBooster::PopupBuyBooster* PopupBuyBooster();
    nBooster::PopupUnlockBooster* PopupUnlockBooster();
    nTutorial::PanelTutorial* PanelTutorial();
    nSpecial::PopupPlaySpecialLevel* PopupPlaySpecialLevel();
    nSpecial::PopupQuitSpecialLevel* PopupQuitSpecialLevel();
    nSpecial::PopupWinSpecialLevel* PopupWinSpecialLevel();

    // Show operations.
    static void ShowPopupWin();
    static void ShowPopupWinSpecialLevel();
    // loseId: 0 no free holding slot or the time ran out, 1 bomb, 2 shutter, 3 ice,
    // 4 retry pressed while a live event would lose its progress.
    static void ShowPopupLose(int loseId);
    static void ShowPopupOutOfLive();
    static void ShowPopupLeave();
    // type: a TypeChest value, or -1 for no chest. onComplete runs as the popup begins to close;
    // onClaim runs once, at the claim, inside the write batch that grants the rewards (a feature
    // books its own state there, so a reward is never paid twice nor booked unpaid).
    static void ShowPopupReward(int type, const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                const std::string& position, std::function<void()> onComplete,
                                std::function<void()> onClaim = {});
    // The reward popup over rewards that were already granted (a delivered purchase): it grants nothing.
    static void ShowPopupRewardGranted(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                       const std::string& position);
    static void ShowPopupSetting();
    static void ShowPopupChangeLanguage();
    static void ShowRateGame();
    static void ShowPopupCheat();
    // Opened by their own screens; for now these only tell the observer
    // ("tutorial", "rename", "new_feature" with the feature, "buy_booster" with
    // the booster, "unlock_booster", "play_special", "click_play_special", "quit_special").
    static void ShowPanelTutorial();
    static void ShowPopupRename(lib::qvm::PanelUI* panelUI, std::function<void()> onComplete);
    static void ShowPopupNewFeature(int typeFeature);
    static void ShowPopupBuyBooster(nGame::nConfig::TypeBooster booster);
    static void ShowPopupUnlockBooster();
    // The special level's offer; onPlay is the HUD's inner play step.
    static void ShowPopupPlaySpecialLevel(std::function<void()> onPlay = {});
    static void OnClickPlaySpecialLevel();
    static void ShowPopupQuitSpecialLevel();

    // Queries; none of them creates its popup.
    static bool IsShowTutorial();
    static bool IsShowOutOfLive();
    static bool IsPopupPlaySpecialLevelShow();

    // The reward popup's layout for `count` items, or nullptr.
    static const nReward::PopupReward::RewardSpawn* GetSpawnConfigOfReward(int count);

    // Told "lose" with the reason, "win", "win_special", "out_of_live", "leave",
    // "shop" with the page (when no shop is installed) and the names above.
    using Observer = std::function<void(const std::string& popup, int arg)>;
    static void SetObserver(Observer observer);
    static void Notify(const std::string& popup, int arg);

    // The popups' templates (idempotent).
    static void RegisterTemplates();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The HUD's banner placeholder and the home screen's banner room follow whether ads are on.
    static void ShowBannerPlaceholder(bool visible);
    void OnWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e);
    static inline engine::Ref<PopupManager> instance;
    bool subscribed = false;
};

}  // namespace nUI
