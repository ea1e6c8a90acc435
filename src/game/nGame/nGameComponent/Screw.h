#pragma once
// The piece the player taps: it pins one bar through a hole, has a colour and
// a head shape, and may carry blockers. Here: the cover test, the tap rule
// (refusals, box or holding slot, the move and what it sets off), the refusal
// shake and the authoring queries. The blockers' creation, ticks and removal
// live in ScrewBlockers.cpp.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/nGame/nGameComponent/IBarPin.h"
#include "game/nGame/nGameComponent/IClickable.h"

namespace nGame::nLevel {
class Level;
}

namespace nGame::nGameComponent {

class Bar;
class BarHole;
class BombController;
class ChainHolder;
class SwapController;
class GameLayer;
class HoleSlot;
class HoleSlotBox;

class Screw : public engine::Component, public IClickable, public IBarPin {
public:
    enum class eScrewState : int { InBar = 0, InHole = 1, InBox = 2 };
    static constexpr float BLOCK_RADIUS = 0.3f;
    static constexpr float CONTACT_RADIUS = 0.5f;

    int ScrewId = 0;
    float scale = 1.0f;
    int screwShape = 0;
    engine::Ref<engine::SpriteRenderer> renderPattern;
    engine::Ref<engine::SpriteRenderer> render;
    // The out/in clips; made on the first unscrew. They turn the "Head" child.
    engine::Ref<engine::Animation> _animator;
    // The unscrew clip, heard only while the saved Sound switch is on.
    std::string audio = "soundScrew";
    engine::Ref<Bar> _bar;
    engine::Ref<BarHole> _barHole;
    bool isIce = false;
    std::string iceAnim;  // the ice body's last state ("IceCrack1" ... "IceCrack3")
    engine::Ref<engine::GameObject> goIce;
    int iceCount = 0;
    bool isShutter = false;
    bool isShutterOpening = false;
    engine::Ref<engine::SpriteRenderer> shutterAnim;  // shows open or closed
    engine::Ref<engine::GameObject> goShutter;
    bool isBomb = false;
    int bombCounter = 0;
    engine::Ref<engine::GameObject> bomb;
    engine::Ref<Screw> linkScrew;
    bool isRopeMoving = false;
    std::vector<engine::Ref<Screw>> chainScrews;
    engine::Ref<Screw> chainScrewMaster;
    int chainCounter = 0;
    engine::Ref<ChainHolder> chainHolder;
    engine::Ref<Screw> keyScrew;
    engine::Ref<Screw> lockScrew;
    engine::Ref<engine::GameObject> goLock;
    engine::Ref<engine::GameObject> goKey;
    bool isLock = false;
    bool isHidden = false;
    engine::Ref<engine::GameObject> goFxHidden;
    bool isSwapWire = false;
    engine::Ref<Screw> swapScrew;
    engine::Ref<SwapController> swapWire;
    engine::Color colorScrew;
    int layer = -1;
    engine::Ref<GameLayer> _gameLayer;
    engine::Ref<nLevel::Level> _level;
    eScrewState currentState = eScrewState::InBar;
    std::function<void()> holeSlotBoxDone;
    bool _isOut = false;
    bool _isIn = false;
    bool shaking = false;
    // Run each time the screw is put into a slot (rope and chain ends listen).
    std::vector<std::function<void()>> onPlugToHole;

    void CheckPlug();
    bool IsBlocked();
    bool CheckPlugBox(bool isAction);
    // The tapped (or pulled) screw goes to a box slot or the first free holding slot; false when neither takes it.
    bool MoveToPlace();
    void PlugToHole(HoleSlot* slot, eScrewState state);
    void SetHoleSlotBoxDone(HoleSlotBox* slot);
    void CheckScrewBlocker(bool isUpdateScrews);
    void CheckUnAnchorBarHole();
    void AnchorToBarHole(BarHole* hole) override;
    void OnPlugToHole();
    void Shake();
    void UpdateFromData();
    void UpdateRenderer();
    void UpdateColor();
    void UpdateScrewColor(int color);
    void Rename();
    void PreUpdateLayer();
    int GetGameLayer() override;
    engine::GameObject* GetGameObject() const override { return Component::GetGameObject(); }
    void OnClick() override {}
    void AnimEventOutDone() { _isOut = true; }
    void AnimEventInDone() { _isIn = true; }
    // The screw animation's bool "IsIn": false unscrews (its end event comes with the
    // clip's end), true screws in (its event comes at once, on arrival; the clip plays on).
    void SetAnimIn(bool isIn);
    static constexpr float OUT_CLIP_SECONDS = 0.1f;
    // The no-free-slot check for this screw's move.
    void CheckLose();

    // Authoring: the bars overlapping the screw other than its own, and those above it.
    std::vector<Bar*> GetAllContactBar();
    std::vector<Bar*> GetAllBlockBar();
    int GetScrewLayerWithNewLogic();
    int GetTotalBarBlock();
    void SetLinkScrew(Screw* s) { linkScrew = s; }

    // Blockers: creation at level start, one tick each, removal, and the key and chain parts of a move.
    static constexpr float KEY_FLIGHT_SECONDS = 1.0f;
    void InitIce();
    void RemoveIce();
    void DeleteIce();
    void InitShutter();
    void ChangeShutterStatus();
    void DeleteShutter();
    void InitBomb(int counter);
    BombController* GetBombController();
    void BombFiring();
    void BombInactive();
    void DeleteBomb();
    void CreateRope();
    void CreateChain();
    void CheckBreakChain();
    void InitLockAndKey();
    void Unlock();
    void InitSwapWire();
    void SwapColor();
    // The hidden-screw look: a grey head until shown. Only the authoring tools call these.
    static constexpr float HIDDEN_SHOW_SECONDS = 0.4f;
    void InitHidden();
    void HiddenShow();

    // IBarPin
    engine::Component* GetPinComponent() override { return this; }
    bool IsInBar() const override { return currentState == eScrewState::InBar; }
    float GetScale() const override { return scale; }
    void SetBar(Bar* bar) override;

    // The move into a slot (started on the slot; `onDone` is the slot's done callback).
    static engine::Routine CorouMove(engine::Ref<Screw> self, std::function<void()> onDone);
    bool moveArrived = false;  // the move routine's arrival flag

protected:
    void Awake() override;

private:
    static engine::Routine DelayPlugLinkScrew(engine::Ref<Screw> self);
    bool IsShutterClosed() const { return isShutter && !isShutterOpening; }
};

}  // namespace nGame::nGameComponent
