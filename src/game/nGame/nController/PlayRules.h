#pragma once
// The play decisions as plain functions over a view of the board: where a
// tapped screw goes, whether a tap is refused, what a move sets off (ticks,
// the swap, the rope's pull) and whether it loses the level.
// The components build the views from their state and act on the answers; the
// level studio's solver builds the same views from its own model.
#include <vector>

namespace nGame::nController {

// One colour box as the rules see it; slots in slot order.
struct BoxView {
    bool exists = false;
    int color = -1;
    std::vector<int> slotShapes;
    std::vector<bool> slotTaken;
    bool isFullBoxFlag = false;  // the box's own flag, set when its full check passed
};

class PlayRules {
public:
    // The first empty slot whose shape equals `shape` (exact match), or -1.
    static int MatchSlot(const BoxView& box, int shape);
    // The first empty slot whatever its shape, or -1.
    static int RemainSlot(const BoxView& box);
    static bool IsFull(const BoxView& box);
    static int FirstFreeSlot(const std::vector<bool>& taken);
    static int CountFree(const std::vector<bool>& taken);

    enum class BoxTarget { None, Current, Next };
    struct BoxChoice {
        BoxTarget box = BoxTarget::None;
        int slot = -1;
    };
    // The box slot a screw of this colour and shape goes into: the current box
    // unless a normal box change is moving, then the waiting box while the
    // extra box is active (whose own movement is not consulted).
    static BoxChoice ChooseBoxSlot(const BoxView& current, const BoxView& next, bool extraBoxActive, bool boxMoving,
                                   int color, int shape);

    // The screw facts the tap rule reads; `partner*` only with a rope partner.
    struct TapView {
        bool inBar = true;
        bool blocked = false;
        bool locked = false;
        bool hasRope = false;
        bool ropeMoving = false;  // pulled along by its partner: every check is skipped
        int freeHoldingSlots = 0;
        bool canEnterBox = false;
        bool partnerCanEnterBox = false;
        bool partnerBlocked = false;
        bool partnerIced = false;
        bool partnerShutterClosed = false;
        bool chainMasterWaiting = false;  // a chain master with chained screws still in bars
    };
    enum class TapVerdict { Move, NotInBar, Blocked, Locked, RopeCannot, RopeShake, ChainWaiting };
    // The refusals of an ordinary tap, in the order they are checked.
    static TapVerdict CheckTap(const TapView& tap);

    // The state right after a move, as the no-free-slot check reads it.
    struct RowLossView {
        int freeHoldingSlots = 0;
        BoxView current;
        BoxView next;
        bool extraBoxActive = false;
        bool boxMoving = false;
        std::vector<int> heldColors;  // colours of the held screws
        bool movedHasRope = false;
        int movedColor = -1;
        int partnerColor = -1;
    };
    // Whether the move leaves the level lost for want of a holding slot.
    static bool IsRowFullLoss(const RowLossView& v);
    // Whether some held screw has that colour.
    static bool HoleCanPlug(const std::vector<int>& heldColors, int color);

    // After a new box arrived and took what it could: lost when no holding slot is free.
    static bool IsNewBoxLoss(int freeHoldingSlots) { return freeHoldingSlots == 0; }

    // A screw still in its bar as the shutter and ice losses see it.
    struct BarScrewView {
        bool inBar = true;
        bool shutterClosed = false;  // shuttered with the shutter closed
        bool iced = false;
    };
    // Lost when some screw is in a bar and every screw in a bar is shut (or iced).
    static bool IsShutterLoss(const std::vector<BarScrewView>& screws, int countScrewInBar);
    static bool IsIceLoss(const std::vector<BarScrewView>& screws, int countScrewInBar);

    // --- a tap, step by step ----------------------------------------------
    // The hit picks a screw and HitPasses lets it through; CheckTap may still
    // refuse it. A moving screw goes where PlaceOf says. After a tapped move
    // (FollowUpOf): every screw ticks as TickOf says, walked in level order,
    // against the bars as they stood when the tap came; the losses of the
    // ticks come in TickLossOf's order; the rope partner still in its bar is
    // pulled along, past every refusal, to where PlaceOf says (nothing taking
    // it, it stays and can be tapped again); the row check (IsRowFullLoss)
    // reads the board once the pair has moved; then full boxes leave and each
    // new one takes what the row holds for it (IsNewBoxLoss).

    // The hit's own gate, before the tap rule: a shuttered screw answers only
    // while its shutter is open, any other only while it is not iced.
    static bool HitPasses(bool shutter, bool shutterOpen, bool iced) { return shutter ? shutterOpen : !iced; }

    // Where a moving screw goes: the box slot ChooseBoxSlot names, else the
    // first free holding slot; neither, and it stays in its bar.
    struct Place {
        BoxChoice box;
        int holdingSlot = -1;
        bool Moves() const { return box.box != BoxTarget::None || holdingSlot >= 0; }
    };
    static Place PlaceOf(const BoxView& current, const BoxView& next, bool extraBoxActive, bool boxMoving, int color,
                         int shape, const std::vector<bool>& holdingTaken);

    // What follows a screw's move: a tapped move ticks the board and pulls its
    // rope partner; a partner pulled along does neither.
    struct FollowUp {
        bool ticks = false;
        bool pullsPartner = false;
    };
    static FollowUp FollowUpOf(bool pulledAlong, bool hasPartner) { return {!pulledAlong, !pulledAlong && hasPartner}; }

    // One screw as the ticks of a tapped move read it. A screw keeps its
    // blockers only while in its bar; `swapWire` on the wire's authored end.
    struct TickView {
        bool inBar = true;
        bool covered = false;
        bool iced = false;  // ice not yet gone
        bool shutter = false;
        bool bomb = false;
        bool swapWire = false;
        bool swapPartnerInBar = false;
    };
    struct Tick {
        bool crackIce = false;
        bool turnShutter = false;
        bool countBomb = false;
        bool swapColors = false;  // the wire's two ends trade colours
    };
    // A screw still in its bar and not covered cracks its ice, turns its
    // shutter and counts its bomb down; a wire whose two ends are both still
    // in bars trades their colours, covered or not.
    static Tick TickOf(const TickView& s);

    // The losses a tapped move's ticks can leave, in the order they are
    // raised: every screw left shut, else every one iced, at once; a bomb that
    // went off last, as its loss waits for the blast.
    enum class TickLoss { None, Shutter, Ice, Bomb };
    static TickLoss TickLossOf(const std::vector<BarScrewView>& screws, int countScrewInBar, bool bombWentOff);

    // The blocker ticks themselves.
    static constexpr int ICE_CRACKS = 3;  // cracks until the ice is gone
    static int IceAfterTick(int iceCount) { return iceCount + 1; }
    static bool IceGone(int iceCount) { return iceCount >= ICE_CRACKS; }
    static bool ShutterAfterTick(bool open) { return !open; }
    static int BombAfterTick(int counter) { return counter - 1; }
    static bool BombExplodes(int counter) { return counter <= 0; }
};

}  // namespace nGame::nController
