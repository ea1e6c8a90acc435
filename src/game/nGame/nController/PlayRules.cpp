/*
 * Answers the play questions without holding any state: each function reads the views it is given
 * and returns a slot index, a verdict or a yes or no. The slot searches at the top feed the larger
 * rules, so PlaceOf goes through ChooseBoxSlot to MatchSlot and falls back to FirstFreeSlot. An
 * index of -1 stands for "no slot" throughout, and a box that does not exist never offers one.
 */
#include "game/nGame/nController/PlayRules.h"

#include <algorithm>

namespace nGame::nController {

// slotTaken is read at the same index as slotShapes with no check of its own, so it needs at least
// as many entries. With shapes {1, 2, 2} and taken {true, true, false}, shape 2 gives slot 2 and
// shape 1 gives -1.
int PlayRules::MatchSlot(const BoxView& box, int shape) {
    if (!box.exists) return -1;
    for (size_t i = 0; i < box.slotShapes.size(); ++i)
        if (!box.slotTaken[i] && box.slotShapes[i] == shape) return static_cast<int>(i);
    return -1;
}

int PlayRules::RemainSlot(const BoxView& box) {
    if (!box.exists) return -1;
    return FirstFreeSlot(box.slotTaken);
}

// A missing box is not full, although RemainSlot gives -1 for it as well; IsRowFullLoss relies on
// telling the two apart. An existing box with no slots counts as full.
bool PlayRules::IsFull(const BoxView& box) {
    return box.exists && FirstFreeSlot(box.slotTaken) < 0;
}

int PlayRules::FirstFreeSlot(const std::vector<bool>& taken) {
    for (size_t i = 0; i < taken.size(); ++i)
        if (!taken[i]) return static_cast<int>(i);
    return -1;
}

int PlayRules::CountFree(const std::vector<bool>& taken) {
    return static_cast<int>(std::count(taken.begin(), taken.end(), false));
}

PlayRules::BoxChoice PlayRules::ChooseBoxSlot(const BoxView& current, const BoxView& next, bool extraBoxActive,
                                              bool boxMoving, int color, int shape) {
    // A matching colour is not enough: when the current box has no free slot of the shape, the
    // search goes on to the next box, which may have the same colour.
    if (current.exists && current.color == color && !boxMoving) {
        int s = MatchSlot(current, shape);
        if (s >= 0) return {BoxTarget::Current, s};
    }
    if (extraBoxActive && next.exists && next.color == color) {
        int s = MatchSlot(next, shape);
        if (s >= 0) return {BoxTarget::Next, s};
    }
    return {};
}

PlayRules::TapVerdict PlayRules::CheckTap(const TapView& t) {
    // The order decides the answer when several facts hold: a screw both blocked and locked
    // reports Blocked. A pulled screw leaves first, so nothing below can refuse it.
    if (t.ropeMoving) return TapVerdict::Move;
    if (!t.inBar) return TapVerdict::NotInBar;
    if (t.blocked) return TapVerdict::Blocked;
    if (t.locked) return TapVerdict::Locked;
    if (t.hasRope) {
        // The pair needs two holding slots unless one of them can enter a box. With one free slot
        // and neither able to enter, the tap is refused; if either can, one slot will do.
        if (t.freeHoldingSlots <= 1 && !t.canEnterBox && !t.partnerCanEnterBox) return TapVerdict::RopeCannot;
        if (t.partnerBlocked || t.partnerIced || t.partnerShutterClosed) return TapVerdict::RopeShake;
    }
    if (t.chainMasterWaiting) return TapVerdict::ChainWaiting;
    return TapVerdict::Move;
}

bool PlayRules::HoleCanPlug(const std::vector<int>& heldColors, int color) {
    return std::find(heldColors.begin(), heldColors.end(), color) != heldColors.end();
}

bool PlayRules::IsRowFullLoss(const RowLossView& v) {
    if (v.freeHoldingSlots > 0) return false;
    // A change is coming once the box in use is full (without the extra box).
    if (v.current.isFullBoxFlag && !v.extraBoxActive) return false;
    // While the boxes move, a held screw that matches either box's colour can still free its
    // holding slot, so the verdict is not a loss yet.
    if (v.boxMoving && ((v.next.exists && HoleCanPlug(v.heldColors, v.next.color)) ||
                        (v.current.exists && HoleCanPlug(v.heldColors, v.current.color))))
        return false;
    // RemainSlot below 0 on an existing box means it is full, so without the extra box the last
    // lines would also answer "not lost". This case changes the result only when the extra box is
    // active and the next box is not full.
    if (v.movedHasRope && v.current.exists && (v.current.color == v.movedColor || v.current.color == v.partnerColor) &&
        RemainSlot(v.current) < 0 &&
        ((v.next.exists && HoleCanPlug(v.heldColors, v.next.color)) || HoleCanPlug(v.heldColors, v.current.color)))
        return false;
    // A full box is about to leave and make room, so only a box that is not full means a loss.
    // With the extra box active both must be full: current full and next with one free slot is
    // lost.
    bool full = IsFull(v.current);
    if (v.extraBoxActive && full) full = IsFull(v.next);
    return !full;
}

PlayRules::Place PlayRules::PlaceOf(const BoxView& current, const BoxView& next, bool extraBoxActive, bool boxMoving,
                                    int color, int shape, const std::vector<bool>& holdingTaken) {
    Place place;
    place.box = ChooseBoxSlot(current, next, extraBoxActive, boxMoving, color, shape);
    if (place.box.box == BoxTarget::None) place.holdingSlot = FirstFreeSlot(holdingTaken);
    return place;
}

PlayRules::Tick PlayRules::TickOf(const TickView& s) {
    Tick tick;
    bool ticks = s.inBar && !s.covered;
    tick.crackIce = ticks && s.iced;
    tick.turnShutter = ticks && s.shutter;
    tick.countBomb = ticks && s.bomb;
    tick.swapColors = s.swapWire && s.inBar && s.swapPartnerInBar;
    return tick;
}

PlayRules::TickLoss PlayRules::TickLossOf(const std::vector<BarScrewView>& screws, int countScrewInBar,
                                          bool bombWentOff) {
    // Screws that are both shut and iced report Shutter, even if a bomb went off in the same move.
    if (IsShutterLoss(screws, countScrewInBar)) return TickLoss::Shutter;
    if (IsIceLoss(screws, countScrewInBar)) return TickLoss::Ice;
    return bombWentOff ? TickLoss::Bomb : TickLoss::None;
}

namespace {
bool AllInBarAre(const std::vector<PlayRules::BarScrewView>& screws, int countScrewInBar,
                 bool PlayRules::BarScrewView::*flag) {
    // Without this guard a board with no screw left in a bar would pass the loop untouched and
    // count as lost. The count comes from the caller and has to agree with the inBar flags.
    if (countScrewInBar <= 0) return false;
    for (const auto& s : screws)
        if (s.inBar && !(s.*flag)) return false;
    return true;
}
}  // namespace

bool PlayRules::IsShutterLoss(const std::vector<BarScrewView>& screws, int countScrewInBar) {
    return AllInBarAre(screws, countScrewInBar, &BarScrewView::shutterClosed);
}

bool PlayRules::IsIceLoss(const std::vector<BarScrewView>& screws, int countScrewInBar) {
    return AllInBarAre(screws, countScrewInBar, &BarScrewView::iced);
}

}  // namespace nGame::nController
