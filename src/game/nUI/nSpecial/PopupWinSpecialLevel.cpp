/*
 * Pays out a won special level and returns to the home screen. Start fills in the amount and hooks
 * the end of the entrance animation, which sets off the claim button's scaling. A claim then pays
 * the coins, NextLevel moves the schedule on, and a coroutine reloads the active scene after a
 * delay.
 */
#include "game/nUI/nSpecial/PopupWinSpecialLevel.h"

#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSpecial/SpecialLevelValues.h"

namespace nUI::nSpecial {

using nGame::nData::PersistentData;

int PopupWinSpecialLevel::Coin() const {
    return SpecialLevelValues::COIN_REWARD;
}

PopupWinSpecialLevel* PopupWinSpecialLevel::Show() {
    auto* popup = nSetting::PopupWidgets::Obtain<PopupWinSpecialLevel>(TEMPLATE, &RegisterTemplate);
    if (popup) popup->SShow();
    return popup;
}

void PopupWinSpecialLevel::Start() {
    if (SpecialRewardWidget* r = reward.Get()) r->ShowCoins(Coin());
    // The hook holds a Ref and tests it, because the event could arrive when the popup is already
    // destroyed.
    if (engine::Animator* anim = showAnimation.Get())
        anim->AddEventHook(ANIM_COMPLETE_EVENT, [self = engine::Ref<PopupWinSpecialLevel>(this)] {
            if (self) self->OnAnimComplete();
        });
}

void PopupWinSpecialLevel::OnAnimComplete() {
    // The entrance is over at this point, so its animator is turned off before the button begins
    // to scale.
    if (engine::Animator* anim = showAnimation.Get()) anim->SetEnabled(false);
    if (lib::qvm::UIButtonScale* b = btnClaim.Get()) b->Scale();
}

void PopupWinSpecialLevel::OnClaimClick() {
    // The flag is set before anything is paid and this class never resets it. Presses during the
    // wait for the reload therefore neither pay again nor advance the schedule a second time.
    if (clicked) return;
    clicked = true;
    SpecialRewardWidget* r = reward.Get();
    if (r)
        engine::Tweens::Scale(r->GetTransform(), 0.0f, SpecialLevelValues::CLAIM_SHRINK_SECONDS)
            .SetEase(engine::Ease::InBack);
    auto* coins = nUI::nButtonCoin::CoinController::gInstance();
    if (coins && coins->btnCoin) {
        // The coins start from the reward's icon, or from the popup's own position when the widget
        // or its icon is missing.
        engine::Transform* from = r && r->icon ? r->icon->GetTransform() : GetTransform();
        coins->FlyCoinVfx(Coin(), from->Position(), SpecialLevelValues::COIN_PLACEMENT);
    } else {
        // Without a coin button to fly to, the balance is raised directly, and the earned coins
        // are reported to the missions here with the same amount.
        PersistentData::Coin().SetValue(PersistentData::Coin().Value() + Coin());
        nGame::nGameEvent::EventMissionProgress e;
        e.missionType = KRV::MissionType::EarnCoin;
        e.value = Coin();
        nGame::nGameEvent::EventDispatcher::Raise(e);
    }
    NextLevel();
}

// A win sets the interval back to one step, where a quit lengthens it. With a step of 10, slot 50
// and interval 30, a win gives slot 60 and interval 10, while quitting would give 80 and 40.
void PopupWinSpecialLevel::NextLevel() {
    PersistentData::SpecialLevelID().SetValue(PersistentData::SpecialLevelID().Value() + 1);
    PersistentData::SpecialLevelInterval().SetValue(SpecialLevelValues::INTERVAL_STEP);
    PersistentData::SpecialLevel().SetValue(PersistentData::SpecialLevel().Value() + SpecialLevelValues::INTERVAL_STEP);
    StartCoroutine(IENextLevel(this));
}

// Static, with a Ref in place of `this`, because the popup can be destroyed during the wait. The
// test after it then ends the routine without a reload.
engine::Routine PopupWinSpecialLevel::IENextLevel(engine::Ref<PopupWinSpecialLevel> self) {
    co_await engine::WaitForSeconds{SpecialLevelValues::NEXT_LEVEL_DELAY};
    if (!self) co_return;
    // Home, with the normal level of the same number loaded under it.
    ::GameManager::isBackToHome = true;
    // The flag above is static and so outlives the scene; it has to be set before the load for the
    // new scene to find it.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

}  // namespace nUI::nSpecial
