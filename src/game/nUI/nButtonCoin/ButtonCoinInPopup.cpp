/*
 * Shows the coin balance inside a popup. UpdateCoinAmount writes the saved value, while
 * UpdateAnimCoin writes the running amount CoinController passes for each landed coin.
 */
#include "game/nUI/nButtonCoin/ButtonCoinInPopup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace nUI::nButtonCoin {

void ButtonCoinInPopup::UpdateCoinAmount() {
    if (engine::Label* label = txtValue.Get())
        label->SetText(std::to_string(nGame::nData::PersistentData::Coin().Value()));
    CoinController::ShowCoupon(coupon.Get(), txtMultiply.Get());
}

void ButtonCoinInPopup::UpdateAnimCoin(float amount) {
    if (engine::Label* label = txtValue.Get()) label->SetText(std::to_string(etc::Utility::RoundToInt(amount)));
    engine::Transform* target = icon.Get();
    if (!target) return;
    CoinController::SpawnEffect(coinCollectedFX, target->Position(), target->GetGameObject());
    // Coins land faster than a punch ends, so the old punch is dropped and the scale reset;
    // otherwise a new one would start from a half-punched size.
    engine::TweenManager::Kill(target);
    target->SetLocalScale(engine::Vector3::One());
    engine::Tweens::PunchScale(target, punchScale, 0.2f, 5, 1.0f);
}

}  // namespace nUI::nButtonCoin
