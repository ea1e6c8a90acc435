#pragma once
// The battle pass around the home screen: it hears wins (a pending point, maybe a return home), home openings (the
// season check, the icon, the panel queued on a new season), the season reset, the paid pass's delivery and the
// panel's hide. It sits on the persistent manager root made at boot, so its flag survives the game scene's reload
// after every level; the panel, the offer popup and the home icon are made anew in each scene, on first use.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace engine {
class Transform;
}

namespace KRV::BattlePass {

class BattlePassConfigDatabase;
class BattlePassHomeIcon;
class PanelBattlePass;
class PopupBuyBattlePass;

class BattlePassManager : public engine::Component {
public:
    static BattlePassManager* Instance() { return instance.Get(); }

    static constexpr int PRIORITY = 5;
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/BattlePassHomeIcon";
    // The store's grant kinds of the two offers.
    static constexpr const char* GRANT_GOLD = "battle_pass_gold";
    static constexpr const char* GRANT_ULTIMATE = "battle_pass_ultimate";

    // Show the panel at the next home visit (kept over the scene reloads, not saved).
    bool isOpenPopupInNextHome = false;

    static BattlePassConfigDatabase* DataHandler();
    // The live screens, made on first use (null without a home screen or a GUI).
    BattlePassHomeIcon* HomeIcon();
    PanelBattlePass* GetPanelBattlePass();
    PopupBuyBattlePass* GetPopupBuyBattlePass();

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPlayerWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnResetBattlePass(const nGame::nGameEvent::EventResetBattlePass& e);
    void OnBuyGoldPass(const nGame::nGameEvent::EventBuyBattlePassSuccess& e);
    void OnPanelHide(const nGame::nGameEvent::EventHidePanel& e);

    void AddBattlePassToQueue(bool isAdd);
    void ShowPopupBattlePass();
    void ShowPopupBuyGoldPass();
    // The home icon's check, or without an icon the points alone.
    void CheckHomeIcon();
    // The pending points fly into `endPoint` (when given) and join the track at once; pending goes to 0, and
    // without a running season they are dropped. The flight's end runs `onFlown`.
    void TakePendingPoints(engine::Transform* endPoint, std::function<void()> onFlown);
    // Sells the gold (or ultimate) pass through the store; refused while no season runs or the pass is owned.
    bool BuyGoldPass(bool isUltimate);

    // "active=0|1 end=... milestone=u progress=p pending=n gold=0|1 claimable=c": the state the bots print.
    static std::string ReportLine();

    // Makes the root's manager (once per run).
    static BattlePassManager* Create(engine::GameObject* root);
    static void RegisterGrants();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<BattlePassHomeIcon> cacheHomeIcon;
    engine::Ref<PanelBattlePass> panel;
    engine::Ref<PopupBuyBattlePass> popupBuy;
    static inline engine::Ref<BattlePassManager> instance;
};

}  // namespace KRV::BattlePass
