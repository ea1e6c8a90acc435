#pragma once
// The holding row: a short row of plain slots that take any screw. It grows
// by one slot per drill (never past nine) and hands its screws to a new box
// as the box arrives; a new box that takes nothing from a full row loses.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "lib/qvm/sSingleton.h"

namespace nGame::nGameComponent {

class BoxesParent;
class HoleSlot;

class HoleSlotParent : public lib::qvm::sSingleton<HoleSlotParent> {
public:
    static constexpr float SLOT_SPACING = 1.5f;
    static constexpr int MAX_SLOTS_BEFORE_ADD = 8;  // a slot is added only while the row has at most this many

    engine::Ref<BoxesParent> _boxesParent;
    std::vector<engine::Ref<HoleSlot>> slots;

    void InitSlots(int slotCount);
    HoleSlot* GetFreeSlot() const;
    int GetCountFreeSlot() const;
    bool CheckHoleCanPlug(int screwID) const;
    void InitNewSlot();
    void Reposition();
    void ClearSlot();
    void OnNewBoxAppear();
    // Held screws' colours, in row order (empty slots skipped).
    std::vector<int> HeldColors() const;
    std::vector<bool> TakenView() const;
    // Held screws into the arrived extra box (after its slide).
    void StartMoveExtraBox();

protected:
    void Start() override;

private:
    static engine::Routine CorouMoveToNewBox(engine::Ref<HoleSlotParent> self, bool needCurrentBox);
    bool subscribed = false;
};

}  // namespace nGame::nGameComponent
