#pragma once
// The root of a level in play: its authored settings, its layers, bars and
// screws, the start order, the blocker ticks after every tapped move with the
// shutter and ice losses, the fall check on every tenth physics step, and the
// magnet booster.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nLevel/FallLine.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace nGame::nGameComponent {
class Bar;
class GameLayer;
class Screw;
}  // namespace nGame::nGameComponent

namespace nGame::nLevel {

class Level : public engine::Component {
public:
    static constexpr float DESTROY_Y = FallLine::NORMAL;
    static constexpr float FALL_FX_Y = -22.5f;
    static constexpr int FALL_CHECK_STEPS = 10;

    static Level* gInstance() { return Instance().Get(); }

    bool isLevelHard = false;
    bool isTimeCounterLevel = false;
    int timeLimit = 0;
    int slotCount = 5;
    std::vector<ScrewBoxData> _boxDatas;
    std::vector<engine::Ref<nGameComponent::GameLayer>> gameLayers;
    std::vector<engine::Ref<nGameComponent::Bar>> bars;
    std::vector<engine::Ref<nGameComponent::Screw>> screws;
    std::vector<engine::Ref<nGameComponent::Screw>> screwBombExploded;
    int countScrewInBar = 0;
    int totalScrews = 0, totalBars = 0;
    bool IsStarted = false;
    int _split = 0;

    virtual float DestroyCheck() const { return DESTROY_Y; }
    virtual void InitLevel();
    void StartGame();
    void UpdateScrews();
    bool CheckScrewShutterLose() const;
    bool CheckScrewIceLose() const;
    bool CheckScrewLose() const;
    // The magnet; false when it found nothing to move (and charged nothing).
    bool MoveScrewToBox(bool isFree);
    nGameComponent::Screw* GetPreferredScrew() const;
    bool MoveScrew();
    nGameComponent::Bar* GetRandomBarLayer0() const;
    bool IsStillHaveBar() const;
    // The first bar switched off the board while a screw still pins it, named by
    // its place in the level file ("layers[L].bars[B]"); empty when none. A
    // hammered bar is destroyed, not switched off, and never counts.
    std::string HeldBarOffBoard() const;
    int GetMaxLayer();
    const std::vector<engine::Ref<nGameComponent::Screw>>& GetScrew() const { return screws; }
    void RemoveBomb();

protected:
    // The shared set-up: collect the board, make the slots and boxes, set up
    // every screw's blockers and every bar. A special level keeps its screws'
    // authored layers and pins its bars through its groups instead.
    void InitBoard(bool special);
    void Start() override;
    void FixedUpdate() override;

private:
    static engine::Ref<Level>& Instance();
};

}  // namespace nGame::nLevel
