/*
 * Runs the queue of colour boxes, from level data to the win. CreateBoxes stores the records,
 * TopUp turns a few into hidden boxes, and PrepareBox puts the first two on the board. Each full
 * box calls NextBox, which starts either the single change or, with the extra box in use, the
 * double one. The current box has been taken out of `boxes`, while the waiting one stays at its
 * front until its turn comes. When no successor is left, OutOfBox starts the wait that ends in the
 * win.
 */
#include "game/nGame/nGameComponent/BoxesParent.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/GameLog.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nLocalization/LocalizationController.h"

namespace nGame::nGameComponent {

using engine::Ease;
using engine::Ref;
using engine::Tweens::LocalMoveX;
using nController::GameLogic;

BoxScrew* BoxesParent::GetCurrentBox() const {
    return _currentBox.Get();
}

BoxScrew* BoxesParent::GetNextBox() const {
    return _nextBox.Get();
}

void BoxesParent::CreateBoxes(const std::vector<nLevel::ScrewBoxData>& boxData) {
    for (engine::Transform* child : std::vector<engine::Transform*>(GetTransform()->Children()))
        engine::Destroy(child->GetGameObject());
    boxes.clear();
    _currentBox = nullptr;
    _nextBox = nullptr;
    isBoxMoving = false;
    isWaitingForWin = false;
    // The records must be in place before TopUp, and TopUp must run before PrepareBox, which does
    // nothing when no box is built.
    pendingBoxes.assign(boxData.begin(), boxData.end());
    TopUp();
    PrepareBox();
}

void BoxesParent::TopUp() {
    BoxScrew::RegisterTemplate();
    // With ten records the first call builds three and leaves seven; each box taken from the front
    // later lets one more be built.
    while (boxes.size() < BUILT_AHEAD && !pendingBoxes.empty()) {
        const nLevel::ScrewBoxData record = std::move(pendingBoxes.front());
        pendingBoxes.pop_front();
        engine::GameObject* go = engine::Templates::Instantiate(BoxScrew::TEMPLATE, GetGameObject());
        // Boxes stay hidden until they become current or next.
        go->SetActive(false);
        auto* box = go->GetComponent<BoxScrew>();
        box->CreateBox(record.shapes, record.screwId);
        boxes.emplace_back(box);
    }
}

// Replaces the callback the box may have had while it was waiting, so a box has one fullness
// handler at a time.
void BoxesParent::SetCurrent(BoxScrew* box) {
    _currentBox = box;
    Ref<BoxesParent> self = this;
    box->onBoxFull = [self] {
        if (BoxesParent* b = self.Get()) b->OnCurrentBoxFull();
    };
}

void BoxesParent::SetNext(BoxScrew* box) {
    _nextBox = box;
    Ref<BoxesParent> self = this;
    box->onBoxFull = [self] {
        if (BoxesParent* b = self.Get()) b->OnNextBoxFull();
    };
}

void BoxesParent::PrepareBox() {
    if (boxes.empty()) return;
    BoxScrew* current = boxes.front().Get();
    // The current box leaves the queue here, but the next one is only looked at below and stays in
    // front. GetBoxesConut therefore counts the waiting box and not the current one.
    boxes.pop_front();
    TopUp();
    current->GetTransform()->SetLocalPosition({0, 0, 0});
    current->GetGameObject()->SetActive(true);
    SetCurrent(current);
    if (!boxes.empty()) {
        BoxScrew* next = boxes.front().Get();
        next->GetTransform()->SetLocalPosition({preparePos, 0, 0});
        next->GetGameObject()->SetActive(true);
        SetNext(next);
    }
}

// Called when either box fills up. Normally the current box is replaced at once; with the extra
// box in use nothing moves until both are full.
void BoxesParent::NextBox() {
    auto* logic = GameLogic::gInstance();
    bool extra = logic && logic->isExtraBoxUsed;
    if (!extra) {
        StartCoroutine(CorouNextBox(this));
        return;
    }
    BoxScrew* current = _currentBox.Get();
    BoxScrew* next = _nextBox.Get();
    // The first box to fill fails this test and the second passes it. The flag keeps a further
    // call from starting the double change twice.
    if (current && next && current->isFullBox && next->isFullBox && !nextBoxChangeStarted) {
        nextBoxChangeStarted = true;
        StartCoroutine(CorouNextBoxExtra(this));
    }
}

engine::Routine BoxesParent::CorouNextBox(Ref<BoxesParent> self) {
    self->isBoxMoving = true;
    // Kept in its own Ref, because _currentBox will point at the successor while this box is still
    // sliding out.
    Ref<BoxScrew> leaving = self->_currentBox;
    if (leaving) leaving->PlayAnimCloseBox();
    // Gives the close animation, which takes 0.8 s up to its sound, time to finish before the box
    // slides away.
    co_await engine::WaitForSeconds{0.9f};
    if (!self) co_return;
    if (leaving) LocalMoveX(leaving->GetTransform(), outPos, 0.6f).SetEase(Ease::OutBack);
    if (self->boxes.empty()) {
        self->OutOfBox();
        co_return;
    }
    BoxScrew* current = self->boxes.front().Get();
    self->boxes.pop_front();
    self->TopUp();
    current->GetGameObject()->SetActive(true);
    // The arriving box is current from the start of its slide; isBoxMoving stays true until it
    // lands, and only then do the listeners hear of it.
    self->SetCurrent(current);
    LocalMoveX(current->GetTransform(), 0.0f, 0.6f).SetEase(Ease::OutBack).OnComplete([self] {
        if (BoxesParent* b = self.Get()) {
            b->isBoxMoving = false;
            b->RunNewBoxAppear();
        }
    });
    if (!self->boxes.empty()) {
        BoxScrew* next = self->boxes.front().Get();
        next->GetGameObject()->SetActive(true);
        // The new waiting box starts further left, at -14, and slides to its waiting place at -7
        // while the current one moves from there to 0.
        next->GetTransform()->SetLocalPosition({-14, 0, 0});
        LocalMoveX(next->GetTransform(), preparePos, 0.6f).SetEase(Ease::OutBack);
        self->SetNext(next);
    }
    // With the queue now empty the next-box pointer stays on the box that just became current.
}

engine::Routine BoxesParent::CorouNextBoxExtra(Ref<BoxesParent> self) {
    Ref<BoxScrew> current = self->_currentBox;
    Ref<BoxScrew> next = self->_nextBox;
    if (current) current->PlayAnimCloseBox();
    if (next) next->PlayAnimCloseBox();
    co_await engine::WaitForSeconds{0.9f};
    if (!self) co_return;
    if (current) LocalMoveX(current->GetTransform(), outPos, 0.9f).SetEase(Ease::OutBack);
    if (next) LocalMoveX(next->GetTransform(), outPos, 0.9f).SetEase(Ease::OutBack);
    // The front entry is the waiting box, which is now full as well, so a successor needs a second
    // entry. With one entry left the queue is finished.
    if (self->boxes.size() < 2) {
        self->OutOfBox();
        co_return;
    }
    // Back to one active box: the next full box takes the single path again, and the booster can
    // be used again once a distinct box waits.
    if (auto* logic = GameLogic::gInstance()) logic->isExtraBoxUsed = false;
    self->boxes.pop_front();  // the box that was waiting
    BoxScrew* fresh = self->boxes.front().Get();
    self->boxes.pop_front();
    self->TopUp();
    fresh->GetGameObject()->SetActive(true);
    fresh->GetTransform()->SetLocalPosition({-10, 0, 0});
    Ref<BoxScrew> freshRef = fresh;
    // Until the new box arrives the old pair stays current; it is full, so nothing enters it.
    LocalMoveX(fresh->GetTransform(), 0.0f, 0.9f).SetEase(Ease::OutBack).OnComplete([self, freshRef] {
        BoxesParent* b = self.Get();
        if (!b || !freshRef) return;
        // Both the switch of current box and the release of the change flag wait for the landing,
        // unlike in the single change.
        b->SetCurrent(freshRef.Get());
        b->nextBoxChangeStarted = false;
        b->RunNewBoxAppear();
    });
    if (!self->boxes.empty()) {
        BoxScrew* n = self->boxes.front().Get();
        n->GetGameObject()->SetActive(true);
        n->GetTransform()->SetLocalPosition({-14, 0, 0});
        LocalMoveX(n->GetTransform(), preparePos, 0.9f).SetEase(Ease::OutBack);
        self->SetNext(n);
    } else {
        // No box waits behind the new one. Pointing both Refs at it makes CanUseExtraBox return
        // false once it is current.
        self->_nextBox = fresh;
    }
}

void BoxesParent::RunNewBoxAppear() {
    // Iterates over a copy, so a listener may add or remove entries without breaking the loop.
    auto listeners = onNewBoxAppear;
    for (auto& fn : listeners)
        if (fn) fn();
}

bool BoxesParent::CanUseExtraBox() const {
    auto* logic = GameLogic::gInstance();
    if (logic && logic->isExtraBoxUsed) return false;
    return _nextBox && _currentBox && _nextBox.Get() != _currentBox.Get() && !isWaitingForWin;
}

void BoxesParent::OnMoveExtraBox() {
    auto* logic = GameLogic::gInstance();
    if (logic && logic->isExtraBoxUsed) {
        nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_USED_TOOLBOX"));
        return;
    }
    // With no waiting box distinct from the current one there is nothing to slide in.
    if (!CanUseExtraBox()) return;
    // Set before the slide starts, so a second request during the slide gets the message instead
    // of moving the boxes again.
    if (logic) logic->isExtraBoxUsed = true;
    BoxScrew* current = _currentBox.Get();
    BoxScrew* next = _nextBox.Get();
    // From rest the current box goes from 0 to 3.5 and the waiting one from -7 to -3.5, which
    // places the pair evenly around the centre.
    LocalMoveX(current->GetTransform(), current->GetTransform()->LocalPosition().x + extraPos, 0.5f)
        .SetEase(Ease::OutBack);
    LocalMoveX(next->GetTransform(), next->GetTransform()->LocalPosition().x + extraPos, 0.5f)
        .SetEase(Ease::OutBack)
        .OnComplete([] {
            if (auto* row = HoleSlotParent::gInstance()) row->StartMoveExtraBox();
        });
}

void BoxesParent::ClearBoxes() {
    for (auto& r : boxes)
        if (BoxScrew* b = r.Get()) engine::Destroy(b->GetGameObject());
    boxes.clear();
    pendingBoxes.clear();
    // The current box is no longer in `boxes`, so the loop above does not reach it.
    if (_currentBox) engine::Destroy(_currentBox->GetGameObject());
    if (_nextBox) engine::Destroy(_nextBox->GetGameObject());
}

void BoxesParent::OutOfBox() {
    // Also blocks the extra box from here on, through CanUseExtraBox.
    isWaitingForWin = true;
    StartCoroutine(IEWaitForWin(this));
}

engine::Routine BoxesParent::IEWaitForWin(Ref<BoxesParent> self) {
    using nController::GameLogicHooks;
    if (GameLogicHooks::setHudMask) GameLogicHooks::setHudMask(true);
    // Checks once per frame until no bar is left; a missing level ends the wait too. The HUD mask
    // stays on meanwhile.
    while (self) {
        nLevel::Level* level = nLevel::Level::gInstance();
        if (!level || !level->IsStillHaveBar()) break;
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{0.2f};
    if (GameLogicHooks::setHudMask) GameLogicHooks::setHudMask(false);
    nController::GameLogic::WinLevel(nController::LevelManager::IsSpecialLevel(-1));
}

}  // namespace nGame::nGameComponent
