#pragma once
// One chest on mission pursuit's point bar: the chest itself (closed, or opened once the player has opened it),
// the points it needs, and the claim button that pops in when the points are there. A tap on the chest asks
// the bar for its tooltip; the claim opens it through the manager, whose short wait brings the reward popup.
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nUI/nReward/ChestUI.h"
#include "lib/qvm/UIButton.h"

namespace KRV::MissionPursuit {

class UIMissionChest : public engine::Component {
public:
    static constexpr float CLAIM_POP_TIME = 0.5f;

    engine::Ref<ChestUI> chest;
    engine::Ref<engine::Transform> chestPos;  // where the chest's look is made, by the chest's type
    engine::Ref<engine::GameObject> collected;
    engine::Ref<lib::qvm::UIButton> buttonClaim;
    engine::Ref<lib::qvm::UIButton> buttonChest;  // the tap on the chest
    engine::Ref<engine::Label> txtPointRequire;   // its parent is the points-needed tag
    int Id = 0;
    std::optional<MissionPursuitChest> config;

    void SetData(int chestId);
    // The chest's look and its buttons.
    void Refresh();
    void RefreshLook();
    void RefreshButtons();
    // Whether the points-needed tag is still up, that is the chest is neither claimable nor opened.
    bool IsTagShowing() const;
    int PointRequire() const { return config ? config->pointRequire : 0; }
    void Open();
    void ShowToolTip();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void InitChest();
    engine::GameObject* Tag() const;
};

}  // namespace KRV::MissionPursuit
