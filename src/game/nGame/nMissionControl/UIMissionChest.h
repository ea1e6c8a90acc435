#pragma once
// Mission control's chest bar: one chest per stage with its row of mark slots, and the grand chest with its
// claim button. A chest is paid at the claim that fills it; its opened look and reward pop-ups come when the
// flying mark lands. A tap on a chest shows its tooltip (its rewards, or "claimed").
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nUI/nToolTip/UIChestToolTip.h"

namespace KRV::MissionControl {

class UIMissionChest : public engine::Component {
public:
    engine::Ref<engine::GameObject> close, open;
    engine::Ref<engine::GameObject> fxCollect, fxSpark;
    std::vector<engine::Ref<engine::Image>> energies;  // the mark slots, in fill order
    engine::Ref<engine::GameObject> energiesRoot;      // the object holding them
    int Id = 0;
    MissionControlChest config;

    void SetData(int pointId);
    void Refresh();
    // Where the next landing mark goes: the slot it lights and its world position; slot -1 (the chest itself)
    // when the chest has no marks yet or every slot is lit already.
    std::pair<int, engine::Vector3> CollectPoint() const;
    void ShowCollectPoint(int slot, engine::GameObject* parent);
    void OnTap();

private:
    void PlayFx(engine::GameObject* fx, engine::Vector3 at);
};

class UIMissionChestController : public engine::Component {
public:
    static constexpr float CLAIM_SHOW_TIME = 0.25f;

    engine::Ref<engine::GameObject> grandPrize;
    std::vector<engine::Ref<UIMissionChest>> missionChests;
    engine::Ref<UIChestToolTip> chestToolTip;
    engine::Ref<engine::Graphic> claimArea;
    engine::Ref<engine::Transform> claimBtn;

    void SetupData();
    void Refresh();
    void ShowClaimBtn();
    // chestId -1 is the grand chest.
    void ShowTooltip(engine::Vector3 position, int chestId);
    void OnTapGrandPrize();
    void OnClaimGrandPrize();
    UIMissionChest* Chest(int pointId) const;

    void OnShowToolTip(const nGame::nGameEvent::EventShowToolTipMissionControl& e);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool listening = false;
};

}  // namespace KRV::MissionControl
