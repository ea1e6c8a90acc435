#pragma once
// A colour box: one shaped slot per authored shape; it takes screws of its
// colour whose head shape matches a slot, and tells its queue once full.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/nGame/nController/PlayRules.h"

namespace nGame::nGameComponent {

class HoleSlotBox;
class Screw;

class BoxScrew : public engine::Component {
public:
    inline static const std::string TEMPLATE = "GameplayComponents/ScrewBox1";
    static constexpr float SLOT_SPACING = 1.0f;
    inline static const std::string CLOSE_CLIP = "CloseBox";
    static constexpr int LID_ORDER = 60;

    engine::Ref<engine::Transform> holeParent;
    std::vector<engine::Ref<HoleSlotBox>> slots;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderTop, renderBottom;
    int ScrewId = 0;
    bool isFullBox = false;
    bool closeStarted = false;  // the close routine ran (the animator is enabled)
    // The close clip (the lid drops on, its landing raises BoxAnimEvent), the lid, and the burst.
    engine::Ref<engine::Animation> _animator;
    engine::Ref<engine::SpriteRenderer> renderLid;
    engine::Ref<engine::ParticleSystem> fx_complete_box;
    std::function<void()> onBoxFull;

    void CreateBox(const std::vector<int>& shapes, int colorId);
    HoleSlotBox* GetMatchSlot(const Screw* screw) const;
    HoleSlotBox* GetMatchSlotForShape(int shape) const;
    HoleSlotBox* GetRemainSlot() const;
    HoleSlotBox* GetFreeSlot() const { return GetRemainSlot(); }
    int GetCountFreeSlot() const;
    bool IsFullBox() const;
    void OnScrewMoveDone() { CheckFullBox(); }
    void CheckFullBox();
    void PlayAnimCloseBox();

    // The box as the play rules see it; an empty view for none.
    static nController::BoxView ViewOf(const BoxScrew* box);

    static void RegisterTemplate();

private:
    static engine::Routine CoPlayAnimCloseBox(engine::Ref<BoxScrew> self);
};

}  // namespace nGame::nGameComponent
