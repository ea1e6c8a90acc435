#include "game/nUI/UIIngame.h"

#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIButtonBooster.h"

namespace nUI {

using nGame::nController::GameLogic;

void UIIngame::SetupLevel(const nGame::nLevel::Level& level) {
    isHardLevel = level.isLevelHard;
    isTimeCounterLevel = level.isTimeCounterLevel;
    if (isTimeCounterLevel) {
        timeCounter = level.timeLimit;
        timeLimit = level.timeLimit;
        fillTimeCounter = 1.0f;
    }
}

void UIIngame::StartTimeCounter() {
    if (!isTimeCounterLevel) return;
    // One chain at a time: a restart replaces a chain still waiting for its step.
    StopCoroutine(chain);
    chain = StartCoroutine(CountDown(this));
}

void UIIngame::ContinueTimeCounter() {
    StartTimeCounter();
}

void UIIngame::PauseTimeCounter() {
    StopCoroutine(chain);
    chain = {};
}

engine::Routine UIIngame::CountDown(engine::Ref<UIIngame> self) {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        if (!self) co_return;
        --self->timeCounter;
        self->fillTimeCounter = self->timeLimit > 0 ? static_cast<float>(self->timeCounter) / self->timeLimit : 0.0f;
        GameLogic* logic = GameLogic::gInstance();
        bool paused = logic && logic->isPause;
        if (self->timeCounter <= 0) {
            // Once the last box has left the level can only be won.
            auto* boxes = nGame::nGameComponent::BoxesParent::gInstance();
            bool won = boxes && boxes->isWaitingForWin;
            if (!paused && !won) PopupManager::ShowPopupLose(0);
            co_return;
        }
        if (paused) co_return;
    }
}

void UIIngame::OnClickCancelHammer() {
    if (auto* logic = GameLogic::gInstance()) logic->_state = GameLogic::State::Idle;
    if (!isHammerUsing) return;
    isHammerUsing = false;
    SetMask(false);
    ShowOtherBoosters(true);
    if (auto* close = btnCloseHammer.Get()) close->SetActive(false);
}

void UIIngame::OnClickBackToHome() {
    ::GameManager::isBackToHome = true;
    if (auto* live = nGame::nController::LiveController::gInstance()) live->DecreaseLive(false);
}

void UIIngame::ShowOtherBoosters(bool shown) {
    for (UIButtonBooster* b : {btnBoosterHole.Get(), btnBoosterMagnet.Get(), btnBoosterToolbox.Get()}) {
        if (!b) continue;
        b->GetGameObject()->SetActive(shown);
        b->GetTransform()->SetLocalScale(shown ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    }
}

void UIIngame::OnClickBoosterHammer() {
    auto* logic = GameLogic::gInstance();
    if (isHammerUsing || (logic && logic->hammerAnim)) return;
    UseHammer();
    ShowOtherBoosters(false);
    if (auto* close = btnCloseHammer.Get()) close->SetActive(true);
}

bool UIIngame::OnClickBoosterBonusHole(bool isFree) {
    if (isDrillUsing) return false;
    auto* row = nGame::nGameComponent::HoleSlotParent::gInstance();
    if (!row) return false;
    if (row->slots.size() > 8) {
        nGame::nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_FULL_SLOT"));
        return false;
    }
    isDrillUsing = true;
    StartCoroutine(IEDrill(this, isFree));
    return true;
}

engine::Routine UIIngame::IEDrill(engine::Ref<UIIngame> self, bool isFree) {
    co_await engine::WaitForSeconds{1.0f};
    if (!self) co_return;
    // Charged as the slot appears, so a drill cut short by the level's end costs nothing.
    self->UseDrill(isFree);
    co_await engine::WaitForSeconds{0.5f};
    if (self) self->isDrillUsing = false;
}

bool UIIngame::OnClickBoosterMagnet(bool isFree) {
    return UseMagnet(isFree);
}

bool UIIngame::OnClickBoosterExtraBox(bool isFree) {
    const bool used = UseExtraBox(isFree);
    nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::EXTRA_BOX);
    return used;
}

void UIIngame::FlyItem(nGame::nConfig::TypeBooster type, int amount, engine::Vector3 start,
                       std::function<void()> done) {
    engine::RectTransform* target = GetBoosterTransform(type);
    const engine::Vector3 to = target ? target->Position() : engine::Vector3{};
    engine::Transform* parent = tfItem ? tfItem.Get() : GetTransform();
    for (int k = 0; k < amount; ++k) {
        engine::GameObject* icon = engine::GameObject::CreateUI("FlyItem", parent->GetGameObject());
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = UIButtonBooster::IconOf(type);
        image->raycastTarget = false;
        icon->GetRectTransform()->sizeDelta = {110, 110};
        engine::Transform* tr = icon->GetTransform();
        tr->SetPosition(start);
        tr->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(tr, 2.0f, 0.3f).SetDelay(0.3f * k);
        engine::Ref<engine::GameObject> iconRef = icon;
        engine::Tweens::Scale(tr, engine::Vector3{1, 1, 0}, 0.7f)
            .SetDelay(0.3f * (k + 1))
            .SetEase(engine::Ease::InBack);
        engine::Tweens::Move(tr, to, 0.7f)
            .SetDelay(0.3f * (k + 1))
            .SetEase(engine::Ease::InBack)
            .OnComplete([iconRef, done] {
                if (done) done();
                if (iconRef) engine::Destroy(iconRef.Get());
            });
    }
}

engine::RectTransform* UIIngame::GetBoosterTransform(nGame::nConfig::TypeBooster type) const {
    using nGame::nConfig::TypeBooster;
    UIButtonBooster* b = nullptr;
    switch (type) {
        case TypeBooster::Drill:
            b = btnBoosterHole.Get();
            break;
        case TypeBooster::Magnet:
            b = btnBoosterMagnet.Get();
            break;
        case TypeBooster::Hammer:
            b = btnBoosterHammer.Get();
            break;
        case TypeBooster::ExtraBox:
            b = btnBoosterToolbox.Get();
            break;
        default:
            break;
    }
    return b ? b->GetGameObject()->GetRectTransform() : nullptr;
}

void UIIngame::SetMask(bool shown) {
    maskShown = shown;
    if (auto* m = goMask.Get()) m->SetActive(shown);
}

void UIIngame::UseHammer() {
    auto* logic = GameLogic::gInstance();
    if (!logic || logic->hammerAnim) return;
    isHammerUsing = true;
    SetMask(true);
    logic->UseHammer();
}

void UIIngame::UseDrill(bool isFree) {
    auto* row = nGame::nGameComponent::HoleSlotParent::gInstance();
    if (!row) return;
    size_t before = row->slots.size();
    row->InitNewSlot();
    if (row->slots.size() == before || isFree) return;
    auto& count = nGame::nData::PersistentData::CountBoosterDrill();
    count.SetValue(count.Value() - 1);
    if (auto* logic = GameLogic::gInstance()) ++logic->numBoosterDrill;
    GameLogic::LogBoosterUse("Drill");
}

bool UIIngame::UseExtraBox(bool isFree) {
    auto* boxes = nGame::nGameComponent::BoxesParent::gInstance();
    auto* logic = GameLogic::gInstance();
    if (!boxes || boxes->isBoxMoving) return false;
    if (logic && logic->isExtraBoxUsed) {
        boxes->OnMoveExtraBox();  // the "already used" toast
        return false;
    }
    if (!boxes->CanUseExtraBox()) return false;
    boxes->OnMoveExtraBox();
    if (!isFree) {
        auto& count = nGame::nData::PersistentData::CountBoosterExtraBox();
        count.SetValue(count.Value() - 1);
        if (logic) ++logic->numBoosterExtraBox;
    }
    GameLogic::LogBoosterUse("ExtraBox");
    return true;
}

bool UIIngame::UseMagnet(bool isFree) {
    auto* level = nGame::nLevel::Level::gInstance();
    if (!level) return false;
    if (level->countScrewInBar <= 0) {
        nGame::nController::GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_MAGNET_NO_USE"));
        return false;
    }
    return level->MoveScrewToBox(isFree);
}

}  // namespace nUI
