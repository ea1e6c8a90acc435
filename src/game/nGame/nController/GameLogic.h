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

// What the play controller asks of the screens. Board code never includes the
// UI: the play scene fills these when it builds its controllers; unset, the
// controller simply goes without (a bare board in a test).
struct GameLogicHooks {
    static inline std::function<void()> onFirstTap;    // the HUD starts a timed level's countdown
    static inline std::function<void()> onHammerUsed;  // the HUD leaves hammer mode
    static inline std::function<bool()> isTutorialShowing;
    static inline std::function<void(bool)> setHudMask;  // the HUD's buttons masked while the last bars leave
};

class GameLogic : public lib::qvm::sSingleton<GameLogic> {
public:
    enum class State : int { Idle = 0, Hammer = 1 };
    // Why a level was lost; the numbers are the lose popup's and the analytics'.
    enum class LoseReason : int { FullRow = 0, Bomb = 1, Shutter = 2, Ice = 3, EventAtStake = 4 };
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
    // What a tap at `world` picks: of everything on `layerMask` within the tap's reach, the
    // nearest on the highest game layer. A screw next to a higher one may need an aimed tap.
    static nGameComponent::IClickable* ClickableAt(engine::Vector2 world, uint32_t layerMask);
    static constexpr float TAP_REACH = 0.5f;
    void CheckClickScrew();
    void CheckClickBar();
    void TryMoveScrew(nGameComponent::Screw* screw);
    void UseHammer() { _state = State::Hammer; }
    void HammerBreakBar(nGameComponent::Bar* bar, bool isFree);
    void PlayScrewOutVfx(engine::Transform* pos, engine::Color color);
    void SpawnBarExplodeFx(float x, float y);
    void HideVfx();

    // The one way the board ends a level: sets the play flags and raises
    // EventLevelEnded. A win after a shown loss, or a loss while one shows,
    // changes nothing (the first decision stands). FullRow covers a time-out too;
    // EventAtStake is the retry press of a level with a live event's progress at
    // stake, which asks first and marks no loss.
    static void WinLevel(bool special);
    static void LoseLevel(LoseReason reason);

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
