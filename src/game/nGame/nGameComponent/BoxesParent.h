#pragma once
// The colour-box queue: the current box, and the next one waiting to its
// left. A full box closes and slides out, the next slides in, and once the
// queue is empty the level waits for its last bars to fall before the win.
// The extra-box booster lets the waiting box take screws too.
#include <deque>
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/nGame/nLevel/LevelDef.h"
#include "lib/qvm/sSingleton.h"

namespace nGame::nGameComponent {

class BoxScrew;

class BoxesParent : public lib::qvm::sSingleton<BoxesParent> {
public:
    static constexpr float preparePos = -7.0f;
    static constexpr float outPos = 15.0f;
    static constexpr float extraPos = 3.5f;

    // The waiting boxes built so far, in queue order (the next box first).
    std::deque<engine::Ref<BoxScrew>> boxes;
    engine::Ref<BoxScrew> _currentBox;
    engine::Ref<BoxScrew> _nextBox;
    bool isBoxMoving = false;
    int currentBoxID = 0, nextBoxID = 0;
    std::vector<std::function<void()>> onNewBoxAppear;
    // The last box has begun to leave: the level can only be won from here.
    bool isWaitingForWin = false;

    void CreateBoxes(const std::vector<nLevel::ScrewBoxData>& boxData);
    void PrepareBox();
    void NextBox();
    void OnCurrentBoxFull() { NextBox(); }
    void OnNextBoxFull() { NextBox(); }
    void OnMoveExtraBox();
    BoxScrew* GetCurrentBox() const;
    BoxScrew* GetNextBox() const;
    int GetBoxesConut() const { return static_cast<int>(boxes.size() + pendingBoxes.size()); }
    void ClearBoxes();
    void OutOfBox();
    // The extra box can be used: not active and a next box distinct from the current one waits.
    bool CanUseExtraBox() const;

private:
    static engine::Routine CorouNextBox(engine::Ref<BoxesParent> self);
    static engine::Routine CorouNextBoxExtra(engine::Ref<BoxesParent> self);
    static engine::Routine IEWaitForWin(engine::Ref<BoxesParent> self);
    void RunNewBoxAppear();
    void SetCurrent(BoxScrew* box);
    void SetNext(BoxScrew* box);
    // Builds boxes from the records behind until BUILT_AHEAD wait built (or none is left).
    void TopUp();
    bool nextBoxChangeStarted = false;  // a double change is under way
    // A level can queue a hundred boxes, but only the two in sight and the one
    // behind them are ever needed: the rest are built when their turn nears,
    // so a long queue costs nothing at the level's start.
    static constexpr size_t BUILT_AHEAD = 3;
    std::deque<nLevel::ScrewBoxData> pendingBoxes;
};

}  // namespace nGame::nGameComponent
