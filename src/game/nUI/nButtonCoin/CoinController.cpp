#include "game/nUI/nButtonCoin/CoinController.h"

#include "engine/GameObject.h"
#include "game/nGame/nData/PersistentData.h"

namespace nUI::nButtonCoin {

void CoinController::Awake() {
    // The first live instance stays; later copies remove themselves.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void CoinController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void CoinController::UpdateCoinAmount() {
    txtCoinAmount = std::to_string(nGame::nData::PersistentData::Coin().Value());
}

}  // namespace nUI::nButtonCoin
