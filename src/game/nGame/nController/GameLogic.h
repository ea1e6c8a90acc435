#pragma once
// The play controller of the game scene: turns a touch into a world position,
// hit-tests screws (bars in hammer mode) with a fixed radius and order, hands
// the chosen screw to the tap rule, runs the hammer, and holds the play flags
// and per-level booster counters the HUD and the popups read.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "lib/qvm/sSingleton.h"

namespace nGame::nGameComponent {
class Bar;
class BoxesParent;
class HoleSlotParent;
class IClickable;
class Screw;
class ScrewVfxHelper;
}  // namespace nGame::nGameComponent

namespace nGame::nController {

class GameLogic : public lib::qvm::sSingleton<GameLogic> {
public:
    enum class State : int { Idle = 0, Hammer = 1 };
    static constexpr uint32_t SCREW_LAYER_MASK = 0x80000000u;
    static constexpr uint32_t ALLBAR_LAYER_MASK = 0x7FFFFFC0u;
    static constexpr int VFX_POOL_SIZE = 8;

    // Screw-out effects, used round-robin.
    std::vector<engine::Ref<nGameComponent::ScrewVfxHelper>> screwOutVfx;
    engine::Ref<nGameComponent::HoleSlotParent> _holeSlotParent;
    engine::Ref<nGameComponent::BoxesParent> _boxesParent;
    engine::Ref<engine::Transform> keyTransform;
    bool isExtraBoxUsed = false;
    bool isPause = false;
    bool isLoseShow = false;
    bool isLose = false;
    bool isStart = false;
    int countPopupShow = 0;
    engine::Ref<engine::GameObject> goDrill;
    engine::Ref<engine::GameObject> goHammer;
    // Fall effects are spawned from these templates; created per bar, not tracked.
    std::string goBarExplodeFx = "GameplayComponents/BarExplodeFx";
    std::string goBarWoodExplodeFx = "GameplayComponents/BarWoodExplodeFx";
    // How long the hammer is up before its head strikes and the bar breaks.
    static constexpr float HAMMER_STRIKE_SECONDS = 0.8f;
    engine::Ref<engine::Transform> destroyPointSpecial;
    int numBoosterDrill = 0, numBoosterHammer = 0, numBoosterExtraBox = 0, numBoosterMagnet = 0;
    bool hammerAnim = false;
    int currentIndexVfx = 0;
    State _state = State::Idle;
    engine::Vector2 lastMousePosition;

    void Init() override;

    // A press at a screen position that the UI did not take.
    void OnPointerDown(engine::Vector2 screenPosition, bool overUI = false);
    // The same from a world position (bots and tests, where no camera is needed).
    void TapWorld(engine::Vector2 world, bool overUI = false);

    nGameComponent::IClickable* CheckClick(uint32_t layerMask);
    void CheckClickScrew();
    void CheckClickBar();
    void TryMoveScrew(nGameComponent::Screw* screw);
    void UseHammer() { _state = State::Hammer; }
    void HammerBreakBar(nGameComponent::Bar* bar, bool isFree);
    void PlayScrewOutVfx(engine::Transform* pos, engine::Color color);
    void SpawnBarExplodeFx(float x, float y);
    void HideVfx();

    // The booster analytics event, sent for paid and free uses alike.
    static void LogBoosterUse(const std::string& boosterType);

    // Whether any hammer, move or box change is still under way (bots wait for rest).
    bool IsHammerRunning() const { return hammerAnim; }

protected:
    void OnDestroy() override;

private:
    static engine::Routine CoHammer(engine::Ref<GameLogic> self, engine::Ref<nGameComponent::Bar> bar);
};

}  // namespace nGame::nController
