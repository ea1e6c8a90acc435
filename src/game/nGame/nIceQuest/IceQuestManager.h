#pragma once
// The ice quest on the screens: listens to the level events, queues the panel at home (priority 3) when a new
// run is allowed or a win or loss has a step to show, and routes every opening of the quest (the icon, the
// queue) to the screen its state calls for. It sits on the persistent manager root, so its "show at the next
// home visit" flag outlives the game scene's reload after a level; the screens are made anew with each scene.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nIceQuest/IceQuestConfig.h"

namespace KRV::IceQuest {

class PanelIceQuest;
class PopupIceQuestIntro;
class PopupIceQuestEnd;
class PopupIceQuestReward;
class IceQuestHomeIcon;

class IceQuestManager : public engine::Component {
public:
    static constexpr int PANEL_PRIORITY = 3;
    static constexpr const char* PANEL_TEMPLATE = "Popups/PanelIceQuest";
    static constexpr const char* INTRO_TEMPLATE = "Popups/PopupIceQuestIntro";
    static constexpr const char* END_TEMPLATE = "Popups/PopupIceQuestEnd";
    static constexpr const char* REWARD_TEMPLATE = "Popups/PopupIceQuestReward";
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/IceQuestHomeIcon";
    static constexpr const char* PLACEMENT = "ice_quest";

    static IceQuestManager* Instance() { return instance.Get(); }
    static IceQuestManager* Create(engine::GameObject* root);
    // The handler in force, or nullptr before the saved state is loaded.
    static IceQuestConfig* DataHandler();

    bool isOpenPopupInNextHome = false;

    void ShowIceQuest();
    void StartEvent();
    void CollectReward();
    void CheckHomeIcon();
    void AddIceQuestToQueue(bool isAdd);
    void CheckNewEventAvaiable();
    void ShowAnim();
    bool IsShowAnim() const { return isOpenPopupInNextHome; }

    // The live screens, each made on first use.
    PanelIceQuest* GetPanelIceQuest();
    PopupIceQuestIntro* GetPopupIceQuestIntro();
    PopupIceQuestEnd* GetPopupIceQuestEnd();
    PopupIceQuestReward* GetPopupIceQuestReward();
    IceQuestHomeIcon* GetHomeIcon();

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPlayerWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnLoseGame(const nGame::nGameEvent::EventLoseGame& e);
    void OnHidePanel(const nGame::nGameEvent::EventHidePanel& e);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPanelNamed();
    engine::Ref<PanelIceQuest> panel;
    engine::Ref<IceQuestHomeIcon> cacheHomeIcon;
    static inline engine::Ref<IceQuestManager> instance;
};

}  // namespace KRV::IceQuest
